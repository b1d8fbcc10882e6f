#pragma once
// STARTSET "データ領域設定": choose the current data area, create a new empty
// one, or delete one.  OK stores the chosen folder in d2019b6.ini, reloads the
// area's settings and returns to MainMenu.
//
// On this host a data-area path is an absolute path ("/…") where it used to
// begin with a drive ("C:\…"); the characters no folder path of the program
// may hold are "*", "?", "\" (where "/" used to be) and, in the area's own
// folder name, "-".
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/drive_folder.h"
#include "platform/ui/form.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"

namespace shell {

class STARTSET : public ui::Form {
public:
    STARTSET();

    ui::Label Label2, Label3, Label4, Label1;
    ui::ImText imText1;
    ui::DriveList Drive1;
    ui::FolderList Dir1;
    ui::CommandButton Command1;  // ＯＫ
    ui::CommandButton Command2;  // 領域削除
    ui::CommandButton Command3;  // 参照
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& HELP;

protected:
    void Form_Load() override;
    void Form_Reset() override;

private:
    void imText1_KeyPress(int16_t& keyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void cancel_Click();
    // Folder list path := path; file errors through the file-error box.
    // False when the step failed and the caller should stop.
    bool setFolderPath(const std::string& path);
    void showDriveOf(const std::string& path);
    // Removes the area folder; true when it is gone.
    bool removeArea(const std::string& folder);
    // MainMenu again on the area the program has open, once it holds it.
    void backToMainMenu(const char* command);
};

}  // namespace shell

#pragma once
// backup "現在の領域データのバックアップ" and backupDb, its twin for the text
// database: the data area (or the text-database file) saved into a chosen
// folder as a dated LHA archive or as a plain copy (maint/backup.h). Opened
// from the job registration, which it disables; closing by any means gives
// it back. Both share the target remembered in Backup.ini.
#include "maint/forms/area_chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/opt_list.h"

namespace maint {

class BackupForm : public ui::Form {
public:
    BackupForm(bool textDatabase);

    AreaChooser chooser;
    ui::Label Label3, Label4, Label5;
    ui::OptList CSOpt1;
    ui::CommandButton Command1;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& HELP;

    void CSOpt1_Click(int16_t position);
    void Command1_Click();

protected:
    void Form_Load() override;

private:
    std::string source() const;
    bool db_;
};

class backup : public BackupForm {
public:
    backup() : BackupForm(false) {}
};

class backupDb : public BackupForm {
public:
    backupDb() : BackupForm(true) {}
};

}  // namespace maint

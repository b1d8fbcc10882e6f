#pragma once
// The area chooser: drive list, folder list, path box and browse button with
// which the copy, backup and archive forms name a folder. The three views of
// the folder are kept in step; Enter in the box confirms a typed folder and
// moves the focus to the owner's OK button; the browse button picks a folder
// through the open-file dialog (only the folder part counts). When its OK is
// pressed the owner takes the folder the box shows, confirmed by Enter or not
// (takeShown), and runs checkChosenFolder (maint/area_checks.h).
#include <functional>
#include <initializer_list>
#include <string>

#include <QVBoxLayout>
#include <QWidget>

#include "maint/area_checks.h"
#include "platform/ui/controls.h"
#include "platform/ui/drive_folder.h"
#include "platform/ui/gauge_panel.h"
#include "platform/ui/im_text.h"
#include "platform/ui/opt_list.h"

namespace maint {

// Which of the job copy's two choosers this is; every other form has one
// chooser, which names its target.
enum class ChooserSide { Target, Source };

class AreaChooser : public QWidget {
public:
    AreaChooser(ChooserForm form, QWidget* parent = nullptr) : AreaChooser(form, ChooserSide::Target, parent) {}
    AreaChooser(ChooserForm form, ChooserSide side, QWidget* parent = nullptr);

    ui::Label Label1;  // folder label
    ui::Label Label2;  // drive label
    ui::ImText imText1;
    ui::DriveList Drive1;
    ui::FolderList Dir1;
    ui::CommandButton Command3;  // 参照 (not in the archive form)

    // The button Enter moves the focus to.
    void setOkButton(QWidget* ok) { ok_ = ok; }
    // Called after every change of the folder list (the job copy's source
    // side follows it with the current area).
    std::function<void()> onFolderChanged;

    // Empties the box and sets the chooser to its starting folder: the
    // folder list first, then the drive list (a network path hides it where
    // the form does so).
    void start(const std::string& folder);

    std::string text() const { return imText1.text(); }
    std::string folder() const { return Dir1.path(); }
    // The folder with its closing separator.
    std::string targetFolder() const;

    // The OK checks of the owner (checkChosenFolder) on what the chooser
    // holds, once the folder the box shows is taken (takeShown); a refusal
    // that concerns the typed path gives the box the focus. True when the
    // folder is accepted.
    bool okAccepted(const std::function<bool()>& rangeCheck = {});

    // What the box shows is what the owner's command uses: a folder typed
    // and not yet confirmed by Enter is taken as Enter takes it (a missing
    // one said, or for a backup made after a question), without moving the
    // focus. False when it could not be taken (said, or a beep); an empty
    // box, or one holding a character no folder text may hold, is left to
    // the owner's checks.
    bool takeShown();

    // The handlers (tests call them as the controls do).
    void pressEnter();
    void browse();

private:
    // Folder list := path under the file-error box; false when the step
    // failed and the handler should end (error 76 is raised to the caller).
    bool setFolderPath(const std::string& path);
    void showDriveOf(const std::string& path);
    // Enter's step: the folder list set to the typed folder; false when it
    // was refused (said, or a beep).
    bool takeTyped();
    void confirm();

    ChooserForm form_;
    ChooserSide side_;
    QWidget* ok_ = nullptr;
};

// The head every copy form shares: its menu bar, "現在のデータ領域" with the
// current area beside it, and the chooser below; the form's own controls go
// into the layout returned.
QVBoxLayout* AreaFormLayout(QWidget& form, QWidget& menuBar, ui::Label& caption, ui::Label& current,
                            AreaChooser& chooser);
// At load: the chooser started at the current data area, which the label
// beside "現在のデータ領域" shows.
void StartAtCurrentArea(AreaChooser& chooser, ui::Label& current);
// The progress gauge of a copy form: a bar in QBColor 1.
void StyleCopyGauge(ui::GaugePanel& gauge);
// A copy form's list of modes filled anew under `title`, each entry at its
// position, the first one chosen.
void FillCopyModes(ui::OptList& list, const char* title, std::initializer_list<const char*> modes);

}  // namespace maint

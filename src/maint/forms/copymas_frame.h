#pragma once
// The frame the three master-copy windows share: copymas (the basic unit
// prices with their detail sheets), copymas2 (the other masters) and copymas3
// (the classification master). Each takes the main menu's place. Its head is
// "現在のデータ領域" with the current area and the area chooser that names the
// target; its foot the progress gauge and OK; its menu bar begins with 戻る,
// which gives the place back (as the close box does), and ends with ヘルプ.
// The close box and Alt+Q do what 戻る does, and nothing while a run has 戻る
// hidden. A window adds its own controls between head and foot, its own menus
// between 戻る and ヘルプ, and its OK handler.
#include <cstdint>
#include <string>

#include <QVBoxLayout>

#include "maint/forms/area_chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gauge_panel.h"
#include "platform/ui/menus.h"
#include "platform/ui/opt_list.h"

namespace maint {

// The help topic of copymas and copymas2 (copymas3 has none).
inline constexpr int kMasterCopyHelpContext = 7002;

// What tells the three frames apart.
struct CopymasFrameData {
    const char* name;     // the form's name
    ChooserForm chooser;  // whose checks the chooser runs
    const char* caption;
    int helpContext;  // 0: ヘルプ opens the help file's contents
};

class CopymasFrame : public ui::Form {
public:
    AreaChooser chooser;
    ui::Label Label3, Label4;
    ui::GaugePanel SSPanel1;
    ui::CommandButton Command1;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& HELP;

    virtual void Command1_Click() = 0;
    virtual void cancel_Click() { backToMainMenu("cancel"); }

protected:
    explicit CopymasFrame(const CopymasFrameData& data);

    // The head laid out; the window's own controls go into the layout
    // returned, then layoutFoot puts the gauge and OK under them.
    QVBoxLayout* layoutHead();
    void layoutFoot(QVBoxLayout* layout, int width, int height);

    // At load, after the window is placed and before it shows: the window's
    // own controls set to how a new copy starts.
    virtual void resetControls() {}
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancelUnload, int mode) override;

    // A run under way: OK disabled, as the run yields to the window and one
    // run is enough, and 戻る hidden where the window asks; both back and the
    // window's own caption again when the run ends, however it ends.
    class Running {
    public:
        Running(CopymasFrame& frame, bool hideBack);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        CopymasFrame& frame_;
        bool hideBack_;
    };

    // The run's progress shown on the gauge and in the caption (empty: the
    // window's own caption; a text beginning " : " follows it; any other
    // text replaces it).
    template <class Hooks>
    void showProgress(Hooks& hooks) {
        hooks.gauge = [this](int percent) { SSPanel1.setPercent(percent); };
        hooks.caption = [this](const std::string& text) { showRunCaption(text); };
    }
    void showRunCaption(const std::string& text);
    // What a finished run did, told under the window's own caption.
    void reportRun(const std::string& text);
    // Back to the main menu, as command `command` of this window goes there.
    void backToMainMenu(const char* command);

    // The copy mode chosen in a mode list: the digit its entry begins with
    // (0 when no entry is chosen).
    static int chosenMode(const ui::OptList& modes);

    const std::string ownCaption_;
};

}  // namespace maint

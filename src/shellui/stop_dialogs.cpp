/*
 * Builds the windows that let a user break off a running operation. ShowStopDialog fetches the
 * named form from the registry, hands it the operation's token and loads it if needed; Form_Load
 * then places the window and shows it, or keeps it hidden for print jobs. A click on Command1, or
 * Esc, calls askStop, which only puts the request to the token: the operation has to look there
 * and end itself. registerStopDialogs ties each name to its class for that registry.
 */
#include "shellui/stop_dialogs.h"

#include <QFont>
#include <QGridLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/ui/form_registry.h"
#include "platform/ui/screen.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace shell {

namespace {

// The 中止 button is the form's cancel button: Esc presses it.
void makeCancelButton(ui::Form& form, ui::CommandButton& button, const char* caption) {
    button.setCaption(caption);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &form);
    // The button is the connection's context, so the captured reference cannot outlive it: as a
    // member of the form it is destroyed before the form deletes its child shortcut.
    QObject::connect(esc, &QShortcut::activated, &button, [&button] {
        // The shortcut belongs to the form and fires whatever the button's state, so a disabled or
        // hidden button is ruled out here.
        if (button.isEnabled() && button.isVisible()) button.setValue(true);
    });
}

QFont gothic() {
    QFont f(QStringLiteral("ＭＳ ゴシック"));
    f.setStyleHint(QFont::Monospace);
    return f;
}

}  // namespace

StopDialog& ShowStopDialog(const char* name, const StopToken& stop) {
    auto& dialog = ui::forms().get<StopDialog>(name);
    // The token goes in before Load, because Form_Load may show the window and a click must then
    // reach this operation.
    dialog.watch(stop);
    if (!dialog.isLoaded()) dialog.Load();
    return dialog;
}

// --- kenstop -----------------------------------------------------------------

kenstop::kenstop() : StopDialog(shell::form::kenstop), Command1(this) {
    setCaption("処理中．．．");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&Command1);
    makeCancelButton(*this, Command1, "中止");
    resize(240, 80);
    Command1.onClick = [this] {
        askStop();
        // The window stays loaded after a click; only the wait cursor goes, without waiting for
        // the operation to end.
        hourglass_.reset();
    };
}

void kenstop::Form_Load() {
    // The factors share out the free space: with a screen 20000 twips wide and a form 4000 wide,
    // the left edge lies at 16000 * 0.12 = 1920.
    placeBy([this] { Move((ui::screenWidthTwips() - Width()) * 0.12, (ui::screenHeightTwips() - Height()) * 0.4); });
    Show();
    hourglass_.emplace();
}

void kenstop::Form_QueryUnload(int16_t&, int) { hourglass_.reset(); }

// --- prstop ------------------------------------------------------------------

prstop::prstop() : StopDialog(shell::form::prstop), Command1(this), Label1(this), Label2(this) {
    setCaption("印 刷 中  . . .");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&Label1);
    layout->addWidget(&Label2);
    layout->addWidget(&Command1);
    makeCancelButton(*this, Command1, "中止 (Esc)");
    resize(320, 120);
    Command1.onClick = [this] {
        askStop();
        Unload();
    };
}

void prstop::Form_Load() {
    const State& s = state();
    placeBy([this] { Move((ui::screenWidthTwips() - Width()) / 4.0, (ui::screenHeightTwips() - Height()) / 4.0); });
    QFont f = Label1.font();
    f.setFamily(QString::fromStdString(s.PrintFontName));
    f.setBold(s.PrintFontBold != 0);
    f.setItalic(s.PrintFontItalic != 0);
    Label1.setFont(f);
    Hide();
}

void prstop::Form_Reset() {
    Label1.setCaption("");
    Label2.setCaption("");
}

// --- CASTOP, CASTOP2 ---------------------------------------------------------

RecalcStopForm::RecalcStopForm(const std::string& name, const std::string& caption, bool bottomLeft)
    : StopDialog(name), Command1(this), Label(this), bottomLeft_(bottomLeft) {
    setCaption(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&Command1);
    Label.setFont(gothic());
    Label.setWordWrap(true);
    layout->addWidget(&Label);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 9; ++i) {
        // The array builds its labels without a parent, so each gets the form here; index 5 lands
        // in row 1, column 2.
        Label1[i].setParent(this);
        grid->addWidget(&Label1[i], i / 3, i % 3);
    }
    layout->addLayout(grid);
    makeCancelButton(*this, Command1, "中止 (Esc)");
    resize(560, 200);
    Command1.onClick = [this] { askStop(); };
}

void RecalcStopForm::appendNotice(const std::string& line) {
    std::string text = Label.caption();
    if (!text.empty()) text += "\n";
    Label.setCaption(text + line);
}

void RecalcStopForm::Form_Load() {
    // The top edge for the bottom corner is the screen height less the form's own height.
    placeBy([this] { Move(0, bottomLeft_ ? ui::screenHeightTwips() - Height() : 0); });
    Show();
}

void RecalcStopForm::Form_Reset() {
    Label.setCaption("");
    for (auto& l : Label1) l.setCaption("");
}

CASTOP::CASTOP() : RecalcStopForm(shell::form::CASTOP, "基本単価代価表再計算", true) {}

CASTOP2::CASTOP2() : RecalcStopForm(shell::form::CASTOP2, "再計算", false) {}

void registerStopDialogs() {
    ui::forms().add<kenstop>(shell::form::kenstop);
    ui::forms().add<prstop>(shell::form::prstop);
    ui::forms().add<CASTOP>(shell::form::CASTOP);
    ui::forms().add<CASTOP2>(shell::form::CASTOP2);
}

}  // namespace shell

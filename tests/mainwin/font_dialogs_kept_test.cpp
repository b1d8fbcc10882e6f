// Every font dialog of the program, confirmed without a change, leaves the
// setting it opened on as it was stored: the print font (the breakdown's
// フォント command, written to the program folder's font files) and the
// font of each company line (自社の登録, the company record). The real
// dialog is shown: it lists a font under the desktop's name for it, has no
// style or size entry for some stored settings and opens on what it has.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "editor/uchi_window_fixture.h"
#include "job/company_record.h"
#include "job/forms/jisha.h"
#include "mainwin/fontset.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/form_names.h"
#include "shell/startup_settings.h"
#include "shell/state.h"

namespace font_dialogs_kept_test {

class FontDialogsKept : public editortest::UchiWindow {
protected:
    void SetUp() override {
        UchiWindow::SetUp();
        ui::forms().add<shell::fontset>(shell::form::fontset);
    }

    // Runs `open`, which shows a font dialog, and presses its OK without
    // touching anything; false when no font dialog showed.
    static bool confirmUnchanged(const std::function<void()>& open) {
        bool shown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
                shown = true;
                d->accept();
            }
        });
        watch.start(5);
        open();
        return shown;
    }
    std::string fontFiles() {
        return program.readText("defont.ini") + "|" + program.readText("defonts.ini") + "|" +
               program.readText("defontb.ini");
    }
};

TEST_F(FontDialogsKept, ConfirmingUnchangedWritesTheStoredSettingBack) {
    ui::QtDialogProvider qt;
    const ui::ScopedDialogProvider real(qt);
    editor::uchi& u = openBreakdown("1");

    // The print font as stored, in its plain and in a bold, odd-sized form.
    struct PrintFont {
        const char* name;
        double size;
        int16_t bold, italic;
    } printFonts[] = {{"ＭＳ 明朝", 11, 0, 0}, {"ＭＳ ゴシック", 10.5, -1, 0}, {"ＭＳ Ｐ明朝", 9, 0, -1}};
    for (const PrintFont& f : printFonts) {
        SCOPED_TRACE(std::string("print font ") + f.name);
        shell::State& s = shell::state();
        s.PrintFontName = f.name;
        s.PrintFontSize = f.size;
        s.PrintFontBold = f.bold;
        s.PrintFontItalic = f.italic;
        shell::WritePrintFontSettings();
        const std::string before = fontFiles();
        EXPECT_TRUE(confirmUnchanged([&] { u.FONT.click(); }));
        EXPECT_EQ(fontFiles(), before);
        EXPECT_EQ(s.PrintFontName, f.name);
        EXPECT_EQ(s.PrintFontSize, f.size);
        EXPECT_EQ(s.PrintFontBold, f.bold);
        EXPECT_EQ(s.PrintFontItalic, f.italic);
    }

    // The company lines, each in a font of its own.
    job::CompanyRecord& c = job::state().CompanyBuffer;
    const struct {
        const char* name;
        float size;
        int16_t bold, italic;
    } lineFonts[] = {{"ＭＳ 明朝", 16, -1, 0},
                     {"ＭＳ ゴシック", 12, 0, 0},
                     {"ＭＳ Ｐゴシック", 10.5f, 0, -1},
                     {"ＭＳ Ｐ明朝", 9, -1, -1},
                     {"IPAGothic", 14, 0, 0}};
    job::LoadCompanyRecord();
    u.JISYA.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::JISHA));
    auto& j = ui::forms().get<job::JISHA>(shell::form::JISHA);
    for (int i = 0; i < static_cast<int>(j.ComFONT.size()); ++i) {
        c.CompanyLineFont[i] = lineFonts[i].name;
        c.CompanyLineSize[i] = lineFonts[i].size;
        c.CompanyLineBold[i] = lineFonts[i].bold;
        c.CompanyLineItalic[i] = lineFonts[i].italic;
    }
    const std::string before = c.encode();
    for (int i = 0; i < static_cast<int>(j.ComFONT.size()); ++i) {
        SCOPED_TRACE(std::string("company line ") + std::to_string(i + 1) + " " + lineFonts[i].name);
        EXPECT_TRUE(confirmUnchanged([&] { j.ComFONT[i].click(); }));
        EXPECT_EQ(c.encode(), before);
    }
}

}  // namespace font_dialogs_kept_test

// Qt's own texts in Japanese: the test main installs the translation the way
// the program's main does, so what Qt shows here is what the user sees.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/dialogs.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/translations.h"

namespace translations_test {

TEST(JapaneseQtTexts, TranslatorIsInstalledOnce) {
    ASSERT_FALSE(ui::japaneseQtTextsFile().empty()) << "qtbase_ja could not be loaded";
    EXPECT_NE(ui::japaneseQtTextsFile().find("qtbase_ja"), std::string::npos);
    // A second call keeps the one translator.
    const std::string file = ui::japaneseQtTextsFile();
    EXPECT_TRUE(ui::installJapaneseQtTexts());
    EXPECT_EQ(ui::japaneseQtTextsFile(), file);
}

TEST(JapaneseQtTexts, StandardButtonsSpeakJapanese) {
    const struct {
        QDialogButtonBox::StandardButton button;
        const char* text;
    } cases[] = {
        {QDialogButtonBox::Ok, "OK"},
        {QDialogButtonBox::Cancel, "キャンセル"},
        {QDialogButtonBox::Yes, "はい(&Y)"},
        {QDialogButtonBox::No, "いいえ(&N)"},
    };
    for (const auto& c : cases) {
        QDialogButtonBox box(c.button);
        EXPECT_EQ(box.button(c.button)->text().toStdString(), c.text);
    }
}

TEST(JapaneseQtTexts, FileAndPrintDialogsSpeakJapanese) {
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    std::vector<std::string> english;
    for (QLabel* l : files.findChildren<QLabel*>())
        for (const char* word : {"Look in", "File name", "Files of type"})
            if (l->text().contains(QLatin1String(word))) english.push_back(l->text().toStdString());
    EXPECT_TRUE(english.empty()) << english.front();

    // The print dialog's own texts (its library is not linked here).
    for (const char* source : {"Print", "Print to File (PDF)"}) {
        const QString t = QCoreApplication::translate("QPrintDialog", source);
        EXPECT_NE(t.toStdString(), source);
        EXPECT_FALSE(t.isEmpty()) << source;
    }
}

// Not a test: pictures of the save and print dialogs as the program shows
// them, for a person to read. Disabled in the test runs;
// scripts/window_shots.sh runs it under a virtual X server.
TEST(StandardDialogShots, DISABLED_SaveAndPrint) {
    const char* dir = std::getenv("WINDOW_SHOTS_DIR");
    // Once the dialog is up: the whole screen, then the dialog is cancelled.
    auto shootThenCancel = [dir](const char* name) {
        QTimer::singleShot(1500, [dir, name] {
            const QString path = QDir(QString::fromLocal8Bit(dir ? dir : ".")).filePath(QString::fromLatin1(name));
            EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path)) << path.toStdString();
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
        });
    };
    ui::QtDialogProvider qt;
    ui::FileDialogRequest save;
    save.Filter = "PDFファイル (*.pdf)|*.pdf";
    save.InitDir = QDir::tempPath().toStdString();
    save.FileName = "見積書.pdf";
    shootThenCancel("save_dialog.png");
    EXPECT_FALSE(qt.fileDialog(save, true).has_value());
    ui::PrintRequest print;
    shootThenCancel("print_dialog.png");
    EXPECT_FALSE(qt.printDialog(print));
}

}  // namespace

// Qt's own texts in Japanese: the test main installs the translation the way
// the program's main does, so what Qt shows here is what the user sees.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/translations.h"
#include "support/eventually.h"
#include "support/scratch.h"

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

// ---- what Qt's dialogs show -------------------------------------------------------------

// A text shown in English: Latin words (two letters or more) and no kana or
// kanji. "OK" is the Japanese button's own text; a mnemonic's "&" and a
// shortcut after the tab are not words of the text.
bool shownInEnglish(QString text) {
    text = text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    if (text == QLatin1String("OK")) return false;
    bool japanese = false, word = false;
    int letters = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF66 && u <= 0xFF9F))
            japanese = true;
        letters = (u < 0x80 && c.isLetter()) ? letters + 1 : 0;
        if (letters >= 2) word = true;
    }
    return word && !japanese;
}

// Every text `dialog` shows or can show: labels, buttons, group and tab
// titles, the entries of its lists, tool tips and its actions (a context
// menu's entries), those whose object name is in `system` left out (names
// the system gives: printers, their places, file paths).
std::vector<std::string> englishTextsOf(QWidget& dialog, const std::set<QString>& system = {}) {
    std::vector<std::string> english;
    const auto look = [&](QObject* o, const QString& t) {
        if (shownInEnglish(t)) english.push_back(o->metaObject()->className() + std::string(" ") + t.toStdString());
    };
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (system.count(w->objectName())) continue;
        look(w, w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w)) look(w, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) look(w, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) look(w, g->title());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) look(w, t->tabText(i));
        if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable())
            for (int i = 0; i < c->count(); ++i) look(w, c->itemText(i));
    }
    for (QAction* a : dialog.findChildren<QAction*>()) look(a, a->text());
    return english;
}

// The file dialog as the program shows it, on a folder holding a folder and
// a file: its type column calls the folder 「フォルダ」 (it said 「Folder」),
// the root 「ドライブ」, and no label, button, tool tip, column heading or
// entry of its context menu is English.
TEST(JapaneseQtTexts, TheFileDialogShowsNoEnglish) {
    testsupport::ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "工事");
    dir.writeText("a.txt", "x");
    QFileDialog files(nullptr, QStringLiteral("開く"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setViewMode(QFileDialog::Detail);
    files.setDirectory(QString::fromStdString(dir.path().string()));
    files.show();
    auto* model = files.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex folder = model->index(QString::fromStdString((dir.path() / "工事").string()));
    testsupport::eventually([&] { EXPECT_EQ(model->type(folder).toStdString(), "フォルダ"); });
    EXPECT_EQ(model->type(model->index(QStringLiteral("/"))).toStdString(), "ドライブ");
    std::vector<std::string> english = englishTextsOf(files, {QStringLiteral("lookInCombo")});
    for (int c = 0; c < model->columnCount(); ++c)
        if (const QString h = model->headerData(c, Qt::Horizontal).toString(); shownInEnglish(h))
            english.push_back("column " + h.toStdString());
    EXPECT_EQ(english, std::vector<std::string>{});
}

// The print dialog as the program opens it: none of its texts is English,
// the page ranges and duplex settings among them, nor the message that
// refuses a page range it cannot read.
TEST(JapaneseQtTexts, ThePrintDialogShowsNoEnglish) {
    std::vector<std::string> english;
    std::string refusal;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return ADD_FAILURE() << "no print dialog";
        // The printers, their places and types are the system's names.
        english = englishTextsOf(*dialog, {QStringLiteral("printers"), QStringLiteral("location"),
                                           QStringLiteral("type"), QStringLiteral("filename")});
        auto* pages = dialog->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
        auto* range = dialog->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
        if (!pages || !range) {
            dialog->reject();
            return ADD_FAILURE() << "the print dialog has no page ranges";
        }
        pages->setChecked(true);
        range->setText(QStringLiteral("3--"));
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            refusal = box->windowTitle().toStdString();
            for (QLabel* l : box->findChildren<QLabel*>()) refusal += " " + l->text().toStdString();
            for (const std::string& t : englishTextsOf(*box)) english.push_back("refusal: " + t);
            if (shownInEnglish(box->windowTitle())) english.push_back("refusal: " + box->windowTitle().toStdString());
            box->reject();
        });
        dialog->accept();  // refused: the range cannot be read
        dialog->reject();
    });
    ui::QtDialogProvider qt;
    ui::PrintRequest print;
    EXPECT_FALSE(qt.printDialog(print));
    EXPECT_NE(refusal.find("3--"), std::string::npos) << "no refusal of the page range: " << refusal;
    EXPECT_EQ(english, std::vector<std::string>{});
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

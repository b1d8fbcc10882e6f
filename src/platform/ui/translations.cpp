#include "platform/ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

namespace {

QTranslator*& installed() {
    static QTranslator* translator = nullptr;
    return translator;
}

// Qt's texts that its dialogs show and qtbase_ja does not hold: it was made
// for an older Qt, and the texts Qt 6 renamed or moved (the type of a
// folder in the file dialog, the print dialog's page ranges and duplex
// settings) would show in English. Looked up by Qt's context and source text.
struct QtText {
    const char* context;
    const char* source;
    const char* japanese;
};
constexpr QtText kQtTextsLacking[] = {
    // The file dialog's type column (and the folder and drive lists).
    {"QAbstractFileIconProvider", "Folder", "フォルダ"},
    {"QAbstractFileIconProvider", "Drive", "ドライブ"},
    {"QAbstractFileIconProvider", "Shortcut", "ショートカット"},
    {"QAbstractFileIconProvider", "Unknown", "不明"},
    // The print dialog's options.
    {"QPrintSettingsOutput", "Pages", "ページ指定"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "印刷するページまたは範囲をカンマで区切って指定します。範囲は2つのページ番号をハイフンでつなぎます。"
     "例: 3,5-7,9 でページ 3、5、6、7、9 を印刷します。"},
    {"QPrintSettingsOutput", "Double Sided Printing", "両面印刷"},
    {"QPrintSettingsOutput", "Off", "しない"},
    {"QPrintSettingsOutput", "Long side binding", "長辺綴じ"},
    {"QPrintSettingsOutput", "Short side binding", "短辺綴じ"},
    {"QPrintPropertiesWidget", "Advanced", "詳細設定"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "一部のオプションが矛盾しています。修正してください。"},
    // Its refusals.
    {"QPrintDialog", "Invalid Pages Definition", "ページ指定が正しくありません"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges "
     "and make sure ranges do not intersect with each other.",
     "%1 は正しい書式ではありません。ページと範囲は「,」で区切り、範囲は2つのページ番号を「-」でつなぎ、"
     "範囲どうしが重ならないようにしてください。"},
    {"QPrintDialog", "Duplex Settings Conflicts", "両面印刷の設定の矛盾"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "両面印刷の設定が矛盾しています。修正しますか?"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "ページ設定の矛盾"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
     "ページ設定のオプションが矛盾しています。修正しますか?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "詳細設定の矛盾"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
     "一部の詳細設定が矛盾しています。修正しますか?"},
};

// The program's own translator of those texts, asked before qtbase_ja; for
// every other text it has none, and Qt asks qtbase_ja.
class QtTextsLacking : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (!context || !source) return {};
        for (const QtText& t : kQtTextsLacking)
            if (qstrcmp(t.context, context) == 0 && qstrcmp(t.source, source) == 0)
                return QString::fromUtf8(t.japanese);
        return {};
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

bool installJapaneseQtTexts() {
    if (installed()) return true;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    // Parented to the application, so it lives as long as the texts are asked for.
    auto* t = new QTranslator(app);
    if (!t->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    installed() = t;
    // Installed after qtbase_ja, so asked first: the texts qtbase_ja lacks.
    QCoreApplication::installTranslator(new QtTextsLacking(app));
    return true;
}

std::string japaneseQtTextsFile() { return installed() ? installed()->filePath().toStdString() : std::string(); }

}  // namespace ui

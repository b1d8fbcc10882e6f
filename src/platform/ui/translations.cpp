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
    return true;
}

std::string japaneseQtTextsFile() { return installed() ? installed()->filePath().toStdString() : std::string(); }

}  // namespace ui

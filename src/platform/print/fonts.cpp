#include "platform/print/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QByteArray>
#include <QStringList>
#include <cmath>
#include <string_view>

namespace printdoc {

namespace {

struct Substitute {
    std::string_view name;
    const char* families[2];
};

// Proportional and fixed-pitch forms, by the names the settings dialogs store
// (with and without the full-width blank).
const Substitute kTable[] = {
    {"ＭＳ 明朝", {"IPAMincho", "Noto Serif CJK JP"}},
    {"ＭＳ　明朝", {"IPAMincho", "Noto Serif CJK JP"}},
    {"ＭＳ Ｐ明朝", {"IPAPMincho", "Noto Serif CJK JP"}},
    {"ＭＳＰ明朝", {"IPAPMincho", "Noto Serif CJK JP"}},
    {"ＭＳ ゴシック", {"IPAGothic", "Noto Sans CJK JP"}},
    {"ＭＳ　ゴシック", {"IPAGothic", "Noto Sans CJK JP"}},
    {"ＭＳ Ｐゴシック", {"IPAPGothic", "Noto Sans CJK JP"}},
    {"ＭＳＰ ゴシック", {"IPAPGothic", "Noto Sans CJK JP"}},
    {"ＭＳＰゴシック", {"IPAPGothic", "Noto Sans CJK JP"}},
    {"MS Mincho", {"IPAMincho", "Noto Serif CJK JP"}},
    {"MS Gothic", {"IPAGothic", "Noto Sans CJK JP"}},
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

bool installed(const QString& family) { return familyInstalled()(family); }

}  // namespace

bool fontconfigHasFamily(const QString& family) {
    if (family.trimmed().isEmpty()) return false;
    // A font carries its family under several names (IPA明朝 and IPAMincho),
    // and Qt's list of families holds only the one of the desktop's
    // language. fontconfig matches a family against every name of every
    // installed font, whatever the locale, from the first call on.
    const QByteArray name = family.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    bool found = false;
    if (pattern && objects &&
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()))) {
        if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
            found = fonts->nfont > 0;
            FcFontSetDestroy(fonts);
        }
    }
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return found;
}

std::function<bool(const QString& family)>& familyInstalled() {
    static std::function<bool(const QString&)> check = fontconfigHasFamily;
    return check;
}

QStringList missingPrintFonts() {
    QStringList missing;
    for (const Substitute& s : kTable) {
        const QString family = QString::fromLatin1(s.families[0]);
        if (!missing.contains(family) && !installed(family)) missing << family;
    }
    return missing;
}

std::string missingFontsNotice(const QStringList& missing) {
    if (missing.isEmpty()) return {};
    return "印刷に使うフォントがインストールされていません: " + missing.join(QStringLiteral(", ")).toStdString() +
           "\n他のフォントでは表が用紙に収まらないため、印刷を中止しました。\n"
           "IPAフォント (IPAMincho, IPAPMincho, IPAGothic, IPAPGothic。Debian/Ubuntu では fonts-ipafont) "
           "をインストールしてください。";
}

QString substituteFamily(const std::string& name) {
    const std::string_view n = trimmed(name);
    for (const Substitute& s : kTable) {
        if (s.name != n) continue;
        for (const char* f : s.families)
            if (installed(QString::fromLatin1(f))) return QString::fromLatin1(f);
        return QString::fromLatin1(s.families[0]);
    }
    if (n.empty()) return QStringLiteral("IPAMincho");
    return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
}

QFont qtFont(const Font& font) {
    QFont f(substituteFamily(font.name));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 20.0))));  // cut: a font size, not a figure
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

}  // namespace printdoc

#pragma once
// Reads back an .xlsx workbook written by the program: the first worksheet's
// cells (strings resolved through the shared strings), row heights, column
// widths and the border style index of each cell, by unzipping the file with
// the `unzip` program and picking the XML apart. Enough for tests; not a
// general reader.
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

struct XlsxSheet {
    bool ok = false;
    std::map<std::string, std::string> cells;  // "D47" → value (text or number as written)
    std::set<std::string> textCells;           // the cells that hold a text, not a number
    std::map<std::string, int> styles;         // "D47" → style index
    std::map<int, double> rowHeights;          // 1-based row → custom height
    std::map<int, double> columnWidths;        // 1-based column → width
    std::string sheetXml, stylesXml;

    std::string at(const std::string& ref) const {
        auto it = cells.find(ref);
        return it == cells.end() ? std::string() : it->second;
    }
    bool isText(const std::string& ref) const { return textCells.count(ref) > 0; }
};

inline std::string unzipMember(const std::string& file, const std::string& member) {
    QProcess p;
    p.start("unzip", {"-p", QString::fromStdString(file), QString::fromStdString(member)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput().toStdString();
}

inline std::string unescapeXml(QString s) {
    s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
    return s.toStdString();
}

inline XlsxSheet readXlsx(const std::string& file) {
    XlsxSheet x;
    x.sheetXml = unzipMember(file, "xl/worksheets/sheet1.xml");
    x.stylesXml = unzipMember(file, "xl/styles.xml");
    if (x.sheetXml.empty()) return x;
    std::vector<std::string> shared;
    const QString sst = QString::fromStdString(unzipMember(file, "xl/sharedStrings.xml"));
    QRegularExpression si("<si>(.*?)</si>", QRegularExpression::DotMatchesEverythingOption);
    QRegularExpression t("<t[^>]*>(.*?)</t>", QRegularExpression::DotMatchesEverythingOption);
    for (auto it = si.globalMatch(sst); it.hasNext();) {
        const QString inner = it.next().captured(1);
        QString text;
        for (auto jt = t.globalMatch(inner); jt.hasNext();) text += jt.next().captured(1);
        shared.push_back(unescapeXml(text));
    }
    const QString xml = QString::fromStdString(x.sheetXml);
    QRegularExpression cell("<c r=\"([A-Z]+[0-9]+)\"([^>]*?)(/>|>(.*?)</c>)",
                            QRegularExpression::DotMatchesEverythingOption);
    QRegularExpression sAttr("\\bs=\"([0-9]+)\""), tAttr("\\bt=\"([a-z]+)\""), v("<v>(.*?)</v>");
    for (auto it = cell.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        const std::string ref = m.captured(1).toStdString();
        const QString attrs = m.captured(2);
        const auto sm = sAttr.match(attrs);
        if (sm.hasMatch()) x.styles[ref] = sm.captured(1).toInt();
        const auto vm = v.match(m.captured(4));
        if (!vm.hasMatch()) continue;
        const auto tm = tAttr.match(attrs);
        if (tm.hasMatch() && tm.captured(1) != "n") x.textCells.insert(ref);
        if (tm.hasMatch() && tm.captured(1) == "s") {
            const int k = vm.captured(1).toInt();
            x.cells[ref] = k >= 0 && k < static_cast<int>(shared.size()) ? shared[static_cast<size_t>(k)] : "";
        } else {
            x.cells[ref] = unescapeXml(vm.captured(1));
        }
    }
    QRegularExpression row("<row r=\"([0-9]+)\"([^>]*)>");
    QRegularExpression ht("\\bht=\"([0-9.]+)\"");
    for (auto it = row.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        const auto hm = ht.match(m.captured(2));
        if (hm.hasMatch() && m.captured(2).contains("customHeight")) x.rowHeights[m.captured(1).toInt()] = hm.captured(1).toDouble();
    }
    QRegularExpression col("<col min=\"([0-9]+)\" max=\"([0-9]+)\" width=\"([0-9.]+)\"");
    for (auto it = col.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        for (int c = m.captured(1).toInt(); c <= m.captured(2).toInt(); ++c) x.columnWidths[c] = m.captured(3).toDouble();
    }
    x.ok = true;
    return x;
}

}  // namespace testsupport

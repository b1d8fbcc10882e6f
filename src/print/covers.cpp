/*
 * Draws the two estimate covers straight onto the current page. Each cover first calls setUpCover,
 * which sets the print font, measures one character and one line with it, and returns a grid that
 * turns column and line numbers into page positions. Those measures are also written to the shared
 * print state, where underline reads the line height, so setUpCover has to come first. Larger
 * fonts set afterwards change the text but not the grid. The job's texts come from the requested
 * job record and the company's from CompanyBuffer. Both covers poll for a stop between blocks and
 * leave the page partly drawn when one is set.
 */
#include "print/covers.h"

#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/colors.h"
#include "platform/ui/dialogs.h"
#include "platform/vb/math.h"
#include "print/drawing_settings.h"
#include "print/request.h"
#include "print/state.h"
#include "shell/era.h"
#include "shell/format.h"
#include "shell/print_handover.h"
#include "shell/state.h"

namespace print {

namespace {

constexpr double kCornerRadius = 200;

// The cover's own grid: column x = x × cw + left, line y = y × lh + top.
struct CoverGrid {
    double cw, lh, left, top;
    double col(double x) const { return x * cw + left; }
    double line(double y) const { return y * lh + top; }
};

CoverGrid setUpCover(printdoc::Document& doc, int topLines, int leftColumns) {
    const shell::State& sh = shell::state();
    SetPrintFontSize(doc);
    doc.setPenWidth(static_cast<int16_t>(2 * sh.PrintFrameWidth + 1));
    CoverGrid g;
    g.cw = doc.textWidth("H");
    g.lh = doc.textHeight("H");
    // cut: a position or size on the page, not a figure
    g.top = vb::CInt((sh.PrintStartOffset / 10.0 + topLines) * g.lh);
    g.left = leftColumns * g.cw;
    State& s = state();
    s.PrintCharWidth = g.cw;
    s.PrintLineHeight = g.lh;
    s.PrintTopOffset = g.top;
    s.PrintLeftOffset = g.left;
    return g;
}

// cut: a font size, not a figure
void setSize(printdoc::Document& doc, double points) { doc.setFontSize(static_cast<float>(points * CoverScreenFactor())); }

// Sets all four font properties from entry k, so nothing carries over from the company line drawn
// before. The font stays set for whatever is printed next.
void companyFont(printdoc::Document& doc, int k) {
    const job::CompanyRecord& c = job::state().CompanyBuffer;
    const auto i = static_cast<std::size_t>(k);
    setSize(doc, c.CompanyLineSize[i]);
    doc.setFontName(text::rtrimBlanks(c.CompanyLineFont[i]));
    doc.setFontBold(c.CompanyLineBold[i] != 0);
    doc.setFontItalic(c.CompanyLineItalic[i] != 0);
}

void moveTo(printdoc::Document& doc, double x, double y) {
    doc.setCurrentX(x);
    doc.setCurrentY(y);
}

// Ends the line and underlines it from x0 to the end of its text (or to `end`).
void underline(printdoc::Document& doc, double x0, double end = -1) {
    // The end of the text has to be read before paragraph(""), which moves the position to the
    // next line. A negative `end` means "as far as the text goes".
    const double x1 = end >= 0 ? end : doc.currentX();
    doc.paragraph("");
    const double y = doc.currentY() + 0.1 * state().PrintLineHeight;
    doc.line(x0, y, x1, y);
}

// Characters of a UTF-8 text (Len).
std::size_t charCount(const std::string& s) {
    std::size_t n = 0;
    // Continuation bytes (binary 10xxxxxx) are skipped, so a kanji of three bytes counts as one
    // character.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}


// The total in the quotation's yen field: the pattern "\\###,###,###,##0"
// gives a yen sign before the digits, right-aligned in its 17 characters;
// a wider figure keeps a blank before it, apart from its label.
std::string yenField(double v) {
    // 1234567 becomes "¥1,234,567", 10 characters, and gets 7 blanks in front. The yen sign takes
    // two bytes in UTF-8, so the padding is worked out from charCount and not from size().
    std::string s = "\u00a5" + vb::Format(v, "###,###,###,##0");
    constexpr std::size_t kWidth = 17;
    const std::size_t n = charCount(s);
    return n < kWidth ? std::string(kWidth - n, ' ') + s : " " + s;
}

}  // namespace

double CoverScreenFactor() {
    const float f = shell::state().ScreenFactor;
    return f > 0 ? f : 1.0;
}

std::vector<std::string> DateLinePieces(const std::string& date) {
    // A blank date has the value 0 and yields the same six pieces with blanks in place of the
    // figures, so callers need no case of their own.
    const bool set = vb::Val(date) > 0;
    auto part = [&](std::size_t from) {
        // The length check keeps substr from throwing on a date that is too short. For "20230401",
        // part(4) reads "04" and formats 4.
        return set ? shell::FormatAligned(vb::Val(date.size() >= from + 2 ? date.substr(from, 2) : ""), "##", 0)
                   : std::string("  ");
    };
    return {set ? shell::EraLabelForDate(date) + shell::EraYearText(date) : "\u3000\u3000   ", " 年 ", part(4), " 月 ",
            part(6), " 日"};
}

void PrintDateLine(printdoc::Document& doc, const std::string& date) {
    for (const std::string& piece : DateLinePieces(date)) doc.print(piece);
}

std::string CoverAddressee() {
    const job::KojiRecord& j = requestedJobRecord();
    const std::string name = text::rtrimBlanks(j.OrdererName);
    // The limits 18 and 28 are characters, not bytes, and leave two columns spare in the widths 20
    // and 30. The longest names are not fitted, only set apart from the honorific by two blanks.
    const auto n = charCount(name);
    std::string addressee;
    if (n <= 18) {
        addressee = j.OrdererName;
        shell::FitJapaneseText(addressee, 20);
        addressee += " " + j.Honorific;
    } else if (n <= 28) {
        addressee = name;
        shell::FitJapaneseText(addressee, 30);
        addressee += " " + j.Honorific;
    } else {
        addressee = name + "  " + j.Honorific;
    }
    return addressee;
}

void PrintCoverSekisan(printdoc::Document& doc) {
    const CoverGrid g = setUpCover(doc, 5, 8);
    const shell::State& sh = shell::state();
    const job::KojiRecord& j = requestedJobRecord();
    setSize(doc, PrintFontSize() + 8);
    moveTo(doc, g.col(5), g.line(10));
    doc.print(j.JobName1);
    doc.paragraph("");
    doc.setCurrentX(g.col(5));
    doc.print(j.JobName2);
    // Only the column changes here, so the title stands on the same line as the second job name.
    doc.setCurrentX(g.col(88));
    doc.print("  積\u3000算\u3000書  ");
    doc.paragraph("");
    if (pollPrintStop()) return;
    companyFont(doc, 0);
    moveTo(doc, g.col(70), g.line(30));
    doc.print(job::state().CompanyBuffer.CompanyLine[0]);
    // Line -1.5 lies above the grid's origin: with no start offset it is 3.5 lines down the page,
    // over the frame that begins at 4.5. The text is printed in the company line's font, which is
    // still set.
    if (job::state().SekeiNoSetting == 1) {
        moveTo(doc, g.col(2), g.line(-1.5));
        doc.print(j.OtherText);
    }
    doc.setFillColor(ui::qbColor(0));
    doc.setPenStyle(printdoc::kPenFrame);
    // The frame is drawn last, over the finished text, so its inside must stay transparent.
    doc.setFillStyle(printdoc::kFillTransparent);
    // The frame is placed from the page edges and not through the grid, so PrintStartOffset moves
    // the texts but not the frame. PrintWidthAdjust is a percentage of the page width: 5 moves the
    // right edge out by a twentieth of the page.
    doc.rectangle(6 * g.cw, 4.5 * g.lh, doc.pageWidth() * (1 + sh.PrintWidthAdjust / 100.0) - 6 * g.cw,
                  doc.pageHeight() - 4 * g.lh, sh.PrintFrameCorners == 1 ? 0 : kCornerRadius);
}

void PrintCoverMitsumori(printdoc::Document& doc) {
    const CoverGrid g = setUpCover(doc, 6, 10);
    const double size = PrintFontSize();
    const job::KojiRecord& j = requestedJobRecord();
    // Without a job, only the title, the two sentences and the company block are drawn.
    const bool forJob = request().CoverFromCompanyForm == 0;
    if (forJob) {
        setSize(doc, size);
        moveTo(doc, g.col(100), g.line(0));
        doc.print("No. " + shell::FormatAligned(j.JobNo, "#######", 0));
        underline(doc, g.col(100));
    }
    setSize(doc, size + 10);
    moveTo(doc, g.col(38), g.line(3));
    doc.print("  御    見    積    書  ");
    {
        const double x1 = doc.currentX();
        doc.paragraph("");
        // Two rules, 0.1 and 0.2 of a line below the title, make a double underline.
        for (double d : {0.1, 0.2}) doc.line(g.col(38), doc.currentY() + d * g.lh, x1, doc.currentY() + d * g.lh);
    }
    if (forJob) {
        setSize(doc, size);
        moveTo(doc, g.col(90), g.line(7));
        PrintDateLine(doc, j.SubmitDate);
        setSize(doc, size + 4);
        moveTo(doc, g.col(0), g.line(8));
        doc.print(CoverAddressee());
        underline(doc, g.col(0));
    }
    setSize(doc, size);
    moveTo(doc, g.col(2), g.line(11));
    doc.print("下記の通り御見積いたします。");
    moveTo(doc, g.col(2), g.line(13));
    doc.print("何卒御用命下さいますようお願い申し上げます。");
    // The job's part is a lambda, so a stop inside it returns from the lambda only. The check
    // after it then leaves the function before the company block.
    if (forJob) [&] {
        setSize(doc, size + 2);
        moveTo(doc, g.col(2), g.line(19));
        doc.print("御見積総額 " + yenField(j.ContractPrice[1] + j.TaxAmount[1]) + " －  ");
        underline(doc, g.col(2));
        if (pollPrintStop()) return;
        setSize(doc, size + 1);
        // Without tax the total equals the price, so the two lines that split it are left out.
        if (j.TaxAmount[1] != 0) {
            moveTo(doc, g.col(14), g.line(22));
            doc.print("御\u3000見\u3000積\u3000金\u3000額" + yenField(j.ContractPrice[1]) + " －");
            moveTo(doc, g.col(14), g.line(23));
            doc.print("消費税・地方消費税" + yenField(j.TaxAmount[1]) + " －");
        }
        moveTo(doc, g.col(61), g.line(27));
        doc.print(j.CoverLabels[1] + "   ");
        // Each date is tested alone: a missing one is replaced by 22 blanks, and the wave dash is
        // printed as soon as either is set.
        const bool from = vb::Val(j.PeriodFrom) > 0, to = vb::Val(j.PeriodTo) > 0;
        if (from)
            PrintDateLine(doc, j.PeriodFrom);
        else
            doc.print(std::string(22, ' '));
        doc.print(from || to ? "～\u3000" : "    ");
        if (to)
            PrintDateLine(doc, j.PeriodTo);
        else
            doc.print(std::string(22, ' '));
        underline(doc, g.col(61), g.col(117));
        const std::string* items[4] = {&j.Place, &j.PaymentTerms, &j.ValidUntil, &j.OtherText};
        for (int i = 1; i <= 4; ++i) {
            const double start = i % 2 == 1 ? 1 : 61;
            moveTo(doc, g.col(start), g.line(i <= 2 ? 30 : 33));
            doc.print(j.CoverLabels[static_cast<std::size_t>(i + 1)] + " " + text::rtrimBlanks(*items[i - 1]));
            underline(doc, g.col(start), g.col(start + 56));
        }
        if (pollPrintStop()) return;
        moveTo(doc, g.col(9), g.line(26));
        doc.print(j.JobName1);
        moveTo(doc, g.col(1), g.line(27));
        doc.print(j.CoverLabels[0] + " ");
        doc.setCurrentX(g.col(9));
        doc.print(j.JobName2);
        underline(doc, g.col(1), g.col(57));
    }();
    if (printStop().stopRequested()) return;
    // Pairs of company line and grid line, from top to bottom: entry 1 stands above entry 0.
    static constexpr std::pair<int, double> kBlock[] = {{1, 15.5}, {0, 17.5}, {2, 19.3}, {3, 20.7}, {4, 21.8}};
    for (auto [k, line] : kBlock) {
        companyFont(doc, k);
        moveTo(doc, g.col(76), g.line(line));
        doc.print(job::state().CompanyBuffer.CompanyLine[static_cast<std::size_t>(k)]);
    }
}

}  // namespace print

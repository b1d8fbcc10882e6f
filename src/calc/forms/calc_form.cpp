#include "calc/forms/calc_form.h"

#include <QHeaderView>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "calc/forms/asking_sheet.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/calp1_1.h"
#include "calc/forms/cals1_1.h"
#include "calc/forms/command_windows.h"
#include "calc/item_files.h"
#include "calc/registry.h"
#include "calc/store_result.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_mas.h"
#include "editor/mei_entry.h"
#include "job/koji_store.h"
#include "master/forms/tanka_form_base.h"
#include "master/unit_names.h"
#include "platform/decimal/cut.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/control_geometry.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/help.h"
#include "platform/ui/number_pattern.h"
#include "platform/ui/screen.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/price_book.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace calc {

namespace {

constexpr int kHelpContext = 10175;
// The strip grid is taller than its design height so that its 3.24-fold row
// shows whole; everything under it moves down by the difference.
constexpr double kStripExtra = 660;
constexpr double kLineTop = 840 + kStripExtra, kLineHeight = 375;
// The rows grid keeps at least its heading and two rows, however little of
// the screen is left.
constexpr double kFewestRowsTwips = 1215;
// The gap under the rows grid.
constexpr double kRowsGap = 120;
// The window's design size, the menu bar's height included.
QSize designSize() { return {ui::pixelsFromTwips(9435), ui::pixelsFromTwips(6570 + kStripExtra + 450)}; }
// The top of the windows that open tall.
constexpr double kTallTop = 240;
const QColor kLightCyan{0, 255, 255};
const QColor kWhite{255, 255, 255};
// Why the form's calculation cannot be stored, for whoever reads it.
constexpr const char* kNotComputedReason = "まだ計算されていません";
constexpr const char* kNoPriceReason = "単価が求められません";
constexpr const char* kNoRowsReason = "単価を作る行がありません";
constexpr const char* kGroupRuleReason = "この項目の条件では単価を作成できません";
constexpr const char* kNotMadeReason = "この計算からは単価を作成できません";

void place(QWidget& w, double left, double top, double width, double height) {
    w.setGeometry(ui::pixelsFromTwips(left), ui::pixelsFromTwips(top), ui::pixelsFromTwips(width),
                  ui::pixelsFromTwips(height));
}

// The two grids share their columns; the layout gives the heads and the
// widths that differ by form. The last column holds a price, or the rows'
// quantities. A head of null leaves the grid's own row number.
void layoutGrid(ui::Grid& g, int which, int rows, const CalcGridLayout& layout, bool quantities = false) {
    const int16_t codeKind = store::state().CodeKind;
    const auto w = static_cast<std::size_t>(which);
    const double price = layout.priceWidth;
    const ui::GridColumn columns[] = {
        {.header = "", .width = layout.headWidth[w]},
        {.header = "ｺｰﾄﾞ", .width = 5, .type = ui::CellType::Number, .decimals = 0, .min = "-210", .max = "99999"},
        {.header = codeKind == 2 ? "ｺｰﾄﾞ3" : "ｺｰﾄﾞ2", .width = 0},
        {.header = "種　　別", .width = layout.nameWidth[w], .maxLen = layout.nameMaxLength, .multiLine = true},
        {.header = "単位", .width = 4},
        // A quantity is shown as formatted, its decimal points aligned.
        quantities ? ui::GridColumn{.header = "数量", .width = price, .align = ui::HAlign::Right}
                   : ui::GridColumn{.header = "単価", .width = price, .type = ui::CellType::Number, .decimals = 0,
                                    .grouped = true, .align = ui::HAlign::Right},
    };
    g.setMaxRows(rows);
    ui::applyColumns(g, columns);
    const char* head = which == 0 ? layout.madeHead : layout.rowsHead;
    g.setText(0, 1, head ? head : "");
    for (int r = 1; r <= rows; ++r) g.setRowHeight(r, ui::GridModel::kStandardRowHeight * 1.8);
}

// The width a grid needs to show every column without a scroll bar, and
// beside them the vertical scroll bar where its rows are taller than the grid.
int widthOfAllColumns(const ui::Grid& g) {
    const QTableView& v = *g.view();
    const QHeaderView& rows = *v.verticalHeader();
    const QHeaderView& cols = *v.horizontalHeader();
    const bool scrolls = (cols.isHidden() ? 0 : cols.height()) + rows.length() + 2 * v.frameWidth() > g.height();
    return (rows.isHidden() ? 0 : rows.width()) + cols.length() + 2 * v.frameWidth() +
           (scrolls ? v.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &v) : 0);
}

std::string rowName(const store::TankaRecordA& p) {
    return text::rtrimBlanks(p.Name) + "\r" + text::rtrimBlanks(p.Spec);
}

}  // namespace

struct CalcForm::Line {
    explicit Line(QWidget* parent) : title(parent), box(parent), side(parent) {}
    ui::Label title;
    ui::ImNumber box;
    ui::Label side;
};

CalcForm::CalcForm(const char* formName)
    : ui::Form(formName), ss{ui::Grid(&body_), ui::Grid(&body_)}, Label3(&body_), Label4(&body_),
      OptTitle(&body_), Command1(&body_), imTANI(&body_), List1(&body_), menuBar(this),
      cancel(menuBar.addItem("閉じる(&Q)")), PARAM(menuBar.addItem("係数の設定(&S)")),
      KIKAIM(menuBar.addItem("部材の設定(&K)")), HELP(menuBar.addItem("ヘルプ(&H)")) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    layout->addWidget(&body_, 1);
    Command1.setCaption("ＯＫ(&O)");
    Label4.setCaption("単位");

    // The menu shown again serves the request this form served, on the
    // calculation the form hands back.
    cancel.onClick = [this] {
        shell::CalcRequest request = calcRequest();
        request.calculation = std::make_shared<const Calculation>(handedBack());
        Unload();
        shell::HandCalcRequest(shell::form::CALMENU, request);
        shell::OpenListedWindow(CommandWindows(), *this, "cancel", shell::form::CALMENU);
    };
    // Esc cancels the form as a dialog's cancel would: as 閉じる, nothing
    // stored and the menu shown again.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    QObject::connect(esc, &QShortcut::activated, this, [this] {
        ui::runGuarded([this] {
            if (isEnabled()) cancel.click();
        });
    });
    // The coefficient editor and the resource picker work on this form's item.
    PARAM.onClick = [this] {
        ui::setMousePointer(11);
        if (auto* editor = dynamic_cast<CALP1_1*>(
                &shell::ListedWindow(CommandWindows(), this->formName(), "PARAM", shell::form::CALP1_1)))
            editor->editTablesOf(calc_.input);
        shell::OpenListedCompanion(CommandWindows(), *this, "PARAM", shell::form::CALP1_1, ui::OpenerMode::Keep);
    };
    KIKAIM.onClick = [this] {
        ui::setMousePointer(11);
        if (auto* picker = dynamic_cast<CALS1_1*>(
                &shell::ListedWindow(CommandWindows(), this->formName(), "KIKAIM", shell::form::CALS1_1)))
            picker->pickFor(calc_.input);
        shell::OpenListedCompanion(CommandWindows(), *this, "KIKAIM", shell::form::CALS1_1, ui::OpenerMode::Keep);
    };
    HELP.onClick = [] { ui::help().showContext(shell::state().HelpFilePath, kHelpContext); };
    Command1.onClick = [this] { ok(); };

    // The unit: yellow while typed into, with the unit list beside it while
    // the box or the list has the focus. The list is picked from with the
    // mouse and is no Tab stop: left in sight, Shift+Tab would meet it on the
    // way back where Tab went by.
    List1.setFocusPolicy(Qt::ClickFocus);
    imTANI.onGotFocus = [this] {
        imTANI.paintFocused(true);
        List1.setVisible(true);
    };
    List1.hideWhenFocusLeaves({&imTANI});
    imTANI.onLostFocus = [this] { imTANI.paintFocused(false); };
    imTANI.onKeyPress = [this](int16_t& key) {
        if (key == 13) List1.setVisible(false);
    };
    imTANI.onChange = [this] { ss[0].setText(4, 1, imTANI.text()); };
    List1.onClick = [this] {
        imTANI.setText(List1.text());
        List1.setVisible(false);
    };
    resize(designSize());
}

CalcForm::~CalcForm() = default;

ui::Label& CalcForm::Label1(int i) { return lines_.at(static_cast<std::size_t>(i))->title; }
ui::ImNumber& CalcForm::imNumber1(int i) { return lines_.at(static_cast<std::size_t>(i))->box; }
ui::Label& CalcForm::Label2(int i) { return lines_.at(static_cast<std::size_t>(i))->side; }
ui::ListBox& CalcForm::CSOpt1() { return *list_; }

double CalcForm::boxValue(int i) const { return lines_.at(static_cast<std::size_t>(i))->box.value().value_or(0); }

void CalcForm::setBox(int i, const std::string& text) { imNumber1(i).setText(text); }

std::vector<std::string> CalcForm::boxTexts() const {
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l->box.text());
    return out;
}

void CalcForm::showLine(int i, bool visible) {
    if (i < 0 || i >= conditionLines()) return;
    Label1(i).setVisible(visible);
    imNumber1(i).setVisible(visible);
    Label2(i).setVisible(visible);
}

bool CalcForm::lineShown(int i) const {
    return i >= 0 && i < conditionLines() && !lines_[static_cast<std::size_t>(i)]->box.isHidden();
}

int16_t CalcForm::optionCount(int cond) const {
    return calc_.input.texts.optionCounts.at(static_cast<std::size_t>(cond));
}

std::vector<std::string> CalcForm::optionsOf(int cond) const {
    const ConditionTexts& t = calc_.input.texts;
    const int n = optionCount(cond);
    std::vector<std::string> out;
    if (n < 0 || static_cast<std::size_t>(cond) >= t.options.size()) return out;
    const auto& opts = t.options[static_cast<std::size_t>(cond)];
    for (int k = 0; k <= n && k < static_cast<int>(opts.size()); ++k) out.push_back(opts[static_cast<std::size_t>(k)]);
    return out;
}

CalcForm::BoxSetup CalcForm::boxSetupOf(int cond) const {
    const int n = optionCount(cond);
    // A group may take a condition without options as a whole number.
    if (n == 0 && wholeNumberAtCountZero())
        return {.option = false, .max = 32767, .editFormat = "####0", .displayFormat = "####0"};
    if (n >= 0) return {.option = true, .max = static_cast<double>(n + 1), .editFormat = "####0", .displayFormat = "####0"};
    return {.option = false, .max = std::pow(10.0, -n) - 1, .editFormat = "####0.0", .displayFormat = "####0.0"};
}

bool CalcForm::entryMovesOn(int cond, double v) const {
    const int n = optionCount(cond);
    if (checksOptionNumbers(calc_.input.item)) return v >= 1 && v <= n + 1;
    return v > 0;
}

int CalcForm::storedRows() const { return CalcWorkerLine > 0 ? ss[1].maxRows() : 1; }

int16_t CalcForm::requestedItem() const {
    const std::optional<shell::CalcRequest>& request = servedCalcRequest();
    return request && request->calculation ? request->calculation->input.item : int16_t{0};
}

void CalcForm::Form_Load() {
    // What the menu hands over in the request: the item, its stored answers,
    // the figures of the calculation it opened (the stored one as the rerun
    // left it, or this form's last) and the code of the price being made.
    const shell::CalcRequest& request = calcRequest();
    const Calculation opened = request.calculation ? *request.calculation : Calculation{};
    const int g = opened.input.group, i = opened.input.item;
    calc_ = Calculation{};
    calc_.input.group = static_cast<int16_t>(g);
    calc_.input.item = static_cast<int16_t>(i);
    CalcWorkerLine = 0;
    CalcMachineLine = 0;
    const GroupDefinition* def = findGroup(g);
    PARAM.setVisible(def && def->form.hasCoefficientEditor && itemTraitsOf(g, i).tables == TableLayout::Headed);
    KIKAIM.setCaption(def ? def->form.pickerMenuCaption : FormTraits{}.pickerMenuCaption);
    // The stored answers, kept before the boxes are built and computed.
    std::vector<int16_t> stored = opened.input.answers;
    takeStoredAnswers(stored);
    // The form's calculation from here on: the item, its texts and tables
    // read from its files, the district its rows are priced in, and the
    // figures handed over, which its first computation starts from; nothing
    // computed yet.
    calc_ = opened;
    calc_.input.district = shell::state().CurrentDistrict;
    // An item whose condition or table file cannot be read whole is refused
    // (the loader has said so, naming the file): the form closes at once and
    // the menu stays on the same choice.
    if (!ReadItemConditions(calc_.input) || !loadTables()) {
        Unload();
        return;
    }
    calc_.input.answers = stored;
    calc_.result.answers = stored;
    calc_.result.refuse(EngineRefusal(kNotComputedReason));
    tankaCode_ = request.tankaCode;
    CalcRowCount = rowCountOf(calc_.input.item);
    clearResults();
    layoutGrid(ss[0], 0, 1, gridLayout());
    layoutGrid(ss[1], 1, CalcRowCount, gridLayout(), rowsShowQuantity());
    ss[0].setRowHeight(1, ui::GridModel::kStandardRowHeight * 3.24);
    // Placed once its grids have their columns: it opens as wide as the made
    // price's row needs.
    placeWindow();
    buildLines();
    CalcFocusCond = 0;
    List1.setVisible(false);
    List1.clear();
    for (const std::string& unit : master::ReadUnitNames()) List1.addItem(unit);
    if (List1.listCount() == 0) List1.addItem("");
    ss[0].setText(1, 1, tankaCode_ != 0 ? shell::FormatAligned(tankaCode_, "#####", 0) : "");
    imTANI.setText("ｍ3");
    // The strip was cleared above; a unit box that already held the text
    // raised no change to write it back.
    ss[0].setText(4, 1, imTANI.text());
    presets();
    fitRowColumns();
    // The answers shown compute as typed ones would: only a computation on
    // this opening makes the calculation storable.
    showStoredAnswers(stored);
    ui::setMousePointer(0);
    Show();
    if (!lines_.empty()) imNumber1(0).setFocus();
}

void CalcForm::clearResults() {
    CalcInvalid = 1;
    CalcSumTanka = 0;
    CalcItemName.clear();
    CalcItemSpec.clear();
    rows_.clear();
    Label3.setCaption("");
    ss[0].clearRange(1, 1, 5, ss[0].maxRows());
    ss[1].clearRange(1, 1, 5, ss[1].maxRows());
}

void CalcForm::buildLines() {
    const ConditionTexts& texts = calc_.input.texts;
    const int last = calc_.input.lastCondition;
    chain_.reset();
    lines_.clear();
    list_ = std::make_unique<ui::ListBox>(&body_);
    list_->setFocusPolicy(Qt::NoFocus);
    std::vector<ui::Entry> entries;
    for (int i = 0; i <= last; ++i) lines_.push_back(std::make_unique<Line>(&body_));
    for (int i = 0; i <= last; ++i) {
        Line& l = *lines_[static_cast<std::size_t>(i)];
        const double top = kLineTop + i * kLineHeight * lineSpacing();
        place(l.title, 0, top, 2775, kLineHeight);
        place(l.box, 2880, top, 615, kLineHeight);
        place(l.side, 3600, top, 2415, kLineHeight);
        l.side.setFont(QFont(QStringLiteral("MS Gothic")));
        l.title.setCaption(texts.names.at(static_cast<std::size_t>(i)));
        applyBoxSetup(i);
        l.box.setTabIndex(i);
        // A typed value outside what the box takes leaves the box unanswered
        // and empty (the answer typed next is its whole text), without the
        // text of the answer it had beside it, and says what the box takes:
        // the same message below, above and beyond what its code holds. The
        // focus is back in the box, also when Tab took it away.
        const auto refuseTyped = [this, &l, i] {
            vb::trySkip([&] { l.box.clear(); });
            l.side.setCaption("");
            sayWhatTheBoxTakes(i);
            if (l.box.isVisible()) l.box.setFocus();
        };
        l.box.onInvalidInput = refuseTyped;
        const int number = i + 1;
        entries.push_back(ui::Entry{
            .box = &l.box,
            .number = number,
            .sideLabel = &l.side,
            .check =
                [this, i, refuseTyped](const std::string& text) {
                    const double v = vb::Val(text);
                    // A number within the box's bounds but outside what the
                    // group's rules take is refused as one beyond the bounds
                    // is; the focus stays. 0 is the box unanswered: where the
                    // box does not take it, the range it takes is said and
                    // the box stays as it is.
                    if (!boxSetupOf(i).option && !takesNumber(i, v)) {
                        if (v == 0)
                            sayWhatTheBoxTakes(i);
                        else
                            refuseTyped();
                        return false;
                    }
                    // So is a number off the box's step, with the step's message.
                    if (refusedOffStep(i, v)) return false;
                    if (entryMovesOn(i, v)) {
                        // An option number whose entry the list leaves blank is
                        // refused too: the other answers rule that option out.
                        const bool offered = !boxSetupOf(i).option || v == 0 || offersOption(i, v);
                        if (!offered) refuseTyped();
                        return offered;
                    }
                    // An option box left without an option number, or given one
                    // beyond its options, says which numbers it takes; the focus
                    // stays.
                    if (const BoxSetup setup = boxSetupOf(i); setup.option && (v < 1 || v > setup.max))
                        sayWhatTheBoxTakes(i);
                    return false;
                },
            .enter =
                [this, i] {
                    // cut: an option number typed in a box, a whole number
                    const int v = static_cast<int>(std::lround(boxValue(i)));
                    const int n = optionCount(i);
                    if (v >= 1 && v <= n + 1 && checksOptionNumbers(calc_.input.item) && v - 1 < list_->listCount()) {
                        list_->setListIndex(v - 1);
                        Label2(i).setCaption(list_->list(v - 1));
                    }
                },
            // The next line shown; a hidden line is passed over.
            .nextOf =
                [this, i]() -> QWidget* {
                    for (int n = i + 1; n < conditionLines(); ++n)
                        if (!imNumber1(n).isHidden()) return &imNumber1(n);
                    return nullptr;
                },
            .change = [this, i] { onConditionChange(i); },
            .changeWhileFilling = true,
            .options =
                [this, i](ui::ListBox& list) -> std::optional<int> {
                    const std::vector<std::string> opts = optionsOf(i);
                    OptTitle.setCaption(opts.empty() ? "" : calc_.input.texts.names.at(static_cast<std::size_t>(i)));
                    for (const std::string& o : opts) list.addItem(o);
                    // cut: an option number typed in a box, a whole number
                    const int v = static_cast<int>(std::lround(boxValue(i)));
                    if (v >= 1 && v <= static_cast<int>(opts.size())) return v - 1;
                    return std::nullopt;
                },
            .pick =
                [this, i](int position) {
                    // A blank entry holds the place of an option the other
                    // answers rule out: it is no option to take.
                    if (text::trimBlanks(list_->list(position)).empty()) return;
                    vb::trySkip([&] {
                        imNumber1(i).setText(std::to_string(position + 1));
                        if (CalcCondRefused == 0) Label2(i).setCaption(list_->list(position));
                        // A click leaves the focus in the box (the list takes none from
                        // the mouse); the arrows browse the list until Enter goes back.
                        if (imNumber1(i).isVisible() && !list_->hasFocus()) imNumber1(i).setFocus();
                    });
                },
        });
    }
    chain_ = std::make_unique<ui::EntryChain>(*list_, focusedBox_);
    // The option list stays where the window has it, in sight.
    chain_->setOptions({.preselectPicks = false, .placeList = [](QWidget*) {}, .listStaysShown = true});
    chain_->wire(std::move(entries));
    // The option list of this window stays where it is, shown: Enter and a
    // double click in it go back to the condition it serves.
    const auto backToBox = [this] {
        if (CalcFocusCond < conditionLines() && !imNumber1(CalcFocusCond).isHidden()) imNumber1(CalcFocusCond).setFocus();
    };
    list_->onKeyDown = [backToBox](int16_t& key, int16_t) {
        if (key != 13) return;
        key = 0;
        backToBox();
    };
    list_->onDblClick = backToBox;
    // The focused condition: its title light cyan, its number kept for the
    // option list after the focus has gone elsewhere.
    for (int i = 0; i <= last; ++i) {
        Line& l = *lines_[static_cast<std::size_t>(i)];
        l.box.onGotFocus = [this, &l, i, then = l.box.onGotFocus.handler()] {
            CalcFocusCond = static_cast<int16_t>(i);
            l.title.setBackColor(kLightCyan);
            if (then) then();
        };
        l.box.onLostFocus = [this, &l, i, then = l.box.onLostFocus.handler()] {
            l.title.setBackColor(kWhite);
            if (then) then();
            // A number off the box's step is refused when the box is left
            // too, and the focus goes back into it.
            if (refusedOffStep(i, boxValue(i))) l.box.setFocus();
        };
        l.title.setVisible(true);
        l.box.setVisible(true);
        l.side.setVisible(true);
    }
    // Presets of the conditions with one option.
    for (int i = 0; i <= last; ++i)
        if (optionCount(i) == 0 && boxSetupOf(i).option) {
            setBox(i, "1");
            const auto opts = optionsOf(i);
            if (!opts.empty()) Label2(i).setCaption(opts.front());
        }
    placeControls();
}


void CalcForm::placeControls() {
    constexpr double d = kStripExtra;
    const double linesBottom = kLineTop + conditionLines() * kLineHeight * lineSpacing();
    place(ss[0], 0, 0, 9375, 735 + d);
    place(OptTitle, 6120, 840 + d - 300, 3015, 300);
    place(*list_, 6120, 840 + d, 3015, 3375);
    list_->setVisible(true);
    place(Label3, 6120, 4320 + d, 1815, 375);
    place(Command1, 8160, 4320 + d, 1215, 615);
    place(Label4, 6120, 4800 + d, 615, 375);
    place(imTANI, 6720, 4800 + d, 735, 375);
    place(List1, 7680, 4800 + d, 1095, 1284);
    // Many conditions push the resource rows down below the last line; the
    // grid is as wide as the strip, so that the price column shows. The
    // window never grows past the screen: where the rows would, the grid
    // ends with the screen and scrolls its rows.
    place(ss[1], 120, std::max(5400.0 + d, linesBottom + 120), 9255, rowsGridHeight());
    placeRowsAt(ss[1].y());
    Form_Resize();
}

void CalcForm::placeRowsAt(int top) {
    const double room = std::max(roomBelow(ui::twipsFromPixels(top)), kFewestRowsTwips);
    const int height = ui::pixelsFromTwips(std::min(rowsGridHeight(), room));
    ss[1].setGeometry(ss[1].x(), top, ss[1].width(), height);
    body_.setMinimumHeight(top + height + ui::pixelsFromTwips(kRowsGap));
}

double CalcForm::roomBelow(double top) const {
    // The frame the window manager puts around the window once known, else
    // room for a title bar and borders.
    constexpr int kFrameAllowance = 32;
    const int frame = std::max(ui::pixelsFromTwips(Height()) - height(), kFrameAllowance);
    const int body = ui::pixelsFromTwips(ui::screenHeightTwips()) - frame - menuBar.sizeHint().height();
    return ui::twipsFromPixels(body) - top - kRowsGap;
}

double CalcForm::rowsGridHeight() const {
    // The heading, each row 1.8 standard rows high, and the scroll bar.
    constexpr double kRowTwips = ui::GridModel::kStandardRowHeight * 20;
    return std::max(1215.0 + 450, (1 + 1.8 * CalcRowCount) * kRowTwips + 540);
}

// Every opening starts from the design size, whatever the last one was left
// at; the window stands against the screen's right edge, centred vertically,
// or from near the top down most of the screen where the layout says so.
void CalcForm::placeWindow() {
    const double share = gridLayout().screenHeightShare;
    resize(designSize());
    // The grid's character cells are wider in this platform's font than in
    // the design's, so at the design width the made price's row would run
    // past the window's edge, its 単価 under a scroll bar: the window then
    // opens as wide as that row, never wider than the screen.
    const int needed = widthOfAllColumns(ss[0]);
    if (needed > width()) resize(std::min(needed, ui::pixelsFromTwips(ui::screenWidthTwips())), height());
    if (share <= 0) return placeRightCentred();
    placeBy([this, share] {
        setHeight(ui::screenHeightTwips() * share);
        Move(ui::screenWidthTwips() - Width(), kTallTop);
    });
}

// The grids stay at the window's edges: ss[0] at the top left as wide as
// the window, ss[1] at the left edge, and as wide too where the layout says
// so; their heights and the top of ss[1] stay.
void CalcForm::Form_Resize() {
    const int width = body_.width();
    ss[0].setGeometry(0, 0, width, ss[0].height());
    ss[1].setGeometry(0, ss[1].y(), gridLayout().rowsFollowWidth ? width : ss[1].width(), ss[1].height());
    fitRowColumns();
}

// The resource rows keep the width their layout gives them, and the grid's
// character cells are wider in this platform's font than in the design's:
// the name column, which wraps its text, gives up what the other columns
// need, so the quantity or price column shows whole without a scroll bar.
void CalcForm::fitRowColumns() {
    constexpr double kNarrowestName = 12;
    ui::Grid& g = ss[1];
    if (g.maxCols() < 5) return;
    const double design = gridLayout().nameWidth[1];
    double name = design;
    g.setColWidth(3, name);
    const int step = std::max(g.charWidth(), 1);
    while (name > kNarrowestName && widthOfAllColumns(g) > g.width()) {
        const int over = widthOfAllColumns(g) - g.width();
        // cut: a column width in characters, not a figure
        name = std::max(kNarrowestName, name - std::ceil(static_cast<double>(over) / step));
        g.setColWidth(3, name);
    }
}

void CalcForm::sayWhatTheBoxTakes(int cond) {
    vb::MsgBox(AnswerText(calc_.input.texts, cond, whatTheBoxTakes(cond)), vb::vbOKOnly, kInvalidTitle);
}

std::string CalcForm::whatTheBoxTakes(int cond) const {
    if (!boxSetupOf(cond).option) return rangeReason(cond);
    return OptionNumbersReason(offeredOptions(cond));
}

std::string CalcForm::rangeReason(int cond) const { return OutOfRangeReason(boxHoldOf(cond), rulesRange(cond)); }

BoxHold CalcForm::boxHoldOf(int cond) const {
    const BoxSetup setup = boxSetupOf(cond);
    const int decimals = ui::NumberPattern(setup.displayFormat).maxDecimals();
    return {.max = setup.max,
            .decimals = std::max(decimals, 0),
            .scale = codeScaleOf(cond),
            .takesZero = setup.takesZero,
            .step = setup.step ? setup.step->size : 1};
}

ValueRange CalcForm::rangeTaken(int cond) const { return RangeTaken(boxHoldOf(cond), rulesRange(cond)); }

bool CalcForm::takesNumber(int cond, double value) const {
    return value == 0 ? boxSetupOf(cond).takesZero : rangeTaken(cond).holds(value);
}

int CalcForm::codeScaleOf(int cond) const { return calc::codeScaleOf(calc_.input, cond); }

void CalcForm::applyBoxSetup(int cond) {
    const BoxSetup setup = boxSetupOf(cond);
    ui::ImNumber& box = imNumber1(cond);
    box.setMinValue(0);
    // A negative number typed is refused when it is entered, naming the
    // box, not at its minus, where the keys typed after it would answer the
    // message unread.
    box.setMinusRefusedAtCommit(true);
    // A number box refuses, whenever it is committed, what its code cannot
    // hold: taken, it would stay in the box and refuse every later answer.
    box.setMaxValue(setup.option ? setup.max : RangeTaken(boxHoldOf(cond)).to);
    box.setDisplayFormat(setup.displayFormat);
    box.setEditFormat(setup.editFormat);
}

bool CalcForm::offersOption(int cond, double value) const {
    const std::vector<int> offered = offeredOptions(cond);
    // cut: an option number typed in a box, a whole number
    return std::find(offered.begin(), offered.end(), static_cast<int>(std::lround(value))) != offered.end();
}

std::vector<int> CalcForm::offeredOptions(int cond) const {
    // The numbers whose entries the list shows: a blank entry holds the
    // place of an option the other answers rule out, and the list ends early
    // where the last ones are. Without a list, every number of the box.
    // cut: a box's largest option, a whole number
    const int last = static_cast<int>(std::lround(boxSetupOf(cond).max));
    const int listed = CalcFocusCond == cond && list_ ? list_->listCount() : 0;
    std::vector<int> offered;
    for (int k = 1; k <= last; ++k)
        if (listed == 0 || (k <= listed && !text::trimBlanks(list_->list(k - 1)).empty())) offered.push_back(k);
    return offered;
}

void CalcForm::showStoredAnswers(const std::vector<int16_t>& codes) {
    const CalcInput& in = calc_.input;
    int lastShown = -1;
    for (int i = 0; i <= in.lastCondition && i < static_cast<int>(codes.size()); ++i) {
        const int16_t code = codes[static_cast<std::size_t>(i)];
        if (code == 0) continue;
        const int n = optionCount(i);
        ui::ImNumber& box = imNumber1(i);
        if (boxSetupOf(i).option) {
            if (code < 1 || code > n + 1) continue;
            setBox(i, std::to_string(code));
            const auto opts = optionsOf(i);
            if (code - 1 < static_cast<int>(opts.size())) Label2(i).setCaption(opts[static_cast<std::size_t>(code - 1)]);
        } else {
            const double value = static_cast<double>(code) / codeScaleOf(i);
            if (value < 0 || value > box.maxValue()) continue;
            box.setValue(value);
        }
        lastShown = i;
    }
    // Stored answers that each box already held (the group's presets) raised
    // no change, so nothing computed them: the last one shown is taken as
    // typed, and the stored calculation computes as it did when it was made.
    if (lastShown >= 0 && calc_.result.refusal.reason == kNotComputedReason) onConditionChange(lastShown);
}

void CalcForm::Form_Activate() {
    // The table file may have changed since the form opened: one that cannot
    // be read whole now closes the form as 閉じる does, the menu shown again.
    if (!loadTables()) {
        cancel.click();
        return;
    }
    setCaption(calc_.input.texts.title);
}

bool CalcForm::loadTables() {
    CalcInput& in = calc_.input;
    if (itemTraitsOf(in.group, in.item).tables == TableLayout::Headed) {
        std::optional<TablesB> t = LoadItemTablesB(in.group, in.item);
        if (!t) return false;
        in.tabB = std::move(t->tables);
        in.texts.title = std::move(t->title);
    } else {
        std::optional<TablesA> t = LoadItemTablesA(in.group, in.item);
        if (!t) return false;
        in.tabA1 = std::move(t->first);
        in.tabA2 = std::move(t->second);
        in.tabA3 = std::move(t->list);
    }
    return true;
}

void CalcForm::Form_QueryUnload(int16_t&, int) {
    for (const char* f : {shell::form::CALS1_1, shell::form::CALP1_1})
        if (ui::forms().isLoaded(f)) ui::forms().unload(f);
    // The answers and figures go back to the menu, which opens the same item
    // on them again (after 閉じる, or the coefficients saved).
    if (auto* menu = dynamic_cast<CALMENU*>(ui::forms().find(shell::form::CALMENU))) menu->takeBack(handedBack());
    forgetCalcRequest();
}

Calculation CalcForm::handedBack() const {
    Calculation back;
    back.input.group = calc_.input.group;
    back.input.item = calc_.input.item;
    back.input.answers = calc_.result.answers;
    TakeFigures(back.result, calc_.result);
    return back;
}

void CalcForm::onConditionChange(int index) {
    if (CalcCondLock == 1 || index >= conditionLines()) return;
    // A value being typed beyond the box's bounds is not an answer, nor is
    // the minus that starts a negative one: the box refuses it when it is
    // committed, and says so. (Run on the minus, the rules would take the box
    // as emptied, and a group that fills an empty box with its own figure
    // would write it under the digits still to be typed.)
    const ui::ImNumber& box = imNumber1(index);
    if (box.typingOutOfRange() || (box.isEmpty() && text::trimBlanks(box.text()) == "-")) return;
    CalcCondRefused = 0;
    if (refuses(index)) {
        const Refusal why = ConditionRefusal(index, RefusedConditionReason());
        vb::Beep();
        vb::MsgBox(MessageNaming(kNotAppliedMessage, calc_.input.texts, why), vb::vbExclamation, kInvalidTitle);
        // The cleared box raises its own change first; the refusal stands after it.
        imNumber1(index).clear();
        CalcCondRefused = 1;
        showRefused(why);
        return;
    }
    bool recompute = false;
    int error = 0;
    if (!vb::trySkip([&] { recompute = conditionChanged(index); }, &error)) {
        showRefused(ConditionRefusal(index, RefusedConditionReason()));
        sayBadNumber(index);
        return;
    }
    showMadeName();
    // A change that does not recompute leaves nothing storable behind, and
    // no price of an earlier computation in sight.
    if (!recompute)
        return showRefused(
            ConditionRefusal(index, boxValue(index) == 0 ? UnansweredConditionReason() : RefusedConditionReason()));
    changing_ = index;
    computeItem();
    changing_ = Refusal::kNone;
}

void CalcForm::showMadeName() {
    const MadeNames shown = StoredNamesOf(CalcItemName, CalcItemSpec);
    ss[0].setText(3, 1, shown.name + "\r" + shown.spec);
}

bool CalcForm::refusedOffStep(int cond, double value) {
    const BoxSetup setup = boxSetupOf(cond);
    if (setup.option || !setup.step || value == 0 || OnStep(*setup.step, value)) return false;
    Line& l = *lines_[static_cast<std::size_t>(cond)];
    // Emptied as every refused number is: the answer typed next is its
    // whole text, and nothing computed from the refused one stays.
    vb::trySkip([&] { l.box.clear(); });
    l.side.setCaption("");
    vb::MsgBox(setup.step->message, vb::vbExclamation | vb::vbOKOnly, "");
    return true;
}

void CalcForm::sayBadNumber(int index) {
    vb::MsgBox(MessageNaming(kBadNumberMessage, calc_.input.texts, ConditionRefusal(index, RefusedConditionReason())),
               vb::vbExclamation | vb::vbOKOnly, kBadNumberTitle);
}

int16_t CalcForm::answerOf(int cond) const {
    const std::vector<int16_t>& a = calc_.result.answers;
    return cond >= 0 && static_cast<std::size_t>(cond) < a.size() ? a[static_cast<std::size_t>(cond)] : int16_t{0};
}

void CalcForm::computeItem() {
    CalcInvalid = 0;
    std::vector<double> values;
    for (int i = 0; i <= calc_.input.lastCondition && i < conditionLines(); ++i) values.push_back(boxValue(i));
    // The form's item on the answers and figures of its last result, with
    // what its rules settled since, the boxes read over them. Nothing another
    // window computes enters it.
    CalcInput in = calc_.input;
    in.answers = calc_.result.answers;
    in.previousValue = calc_.result.value;
    in.previousWork = calc_.result.work;
    in.marketAddRate = calc_.result.marketAddRate;
    std::vector<int> scales;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) scales.push_back(codeScaleOf(i));
    const std::optional<Refusal> unread = ReadCondBoxes(in, values, scales);
    calc_.result.answers = in.answers;
    calc_.input = std::move(in);
    if (unread) return showRefused(*unread);
    // The group's overrides see the answers as the boxes gave them.
    std::vector<int16_t> answers = calc_.input.answers;
    for (int i = 0; i <= calc_.input.lastCondition && i < static_cast<int>(answers.size()); ++i)
        if (const auto code = codeOverride(i)) answers[static_cast<std::size_t>(i)] = *code;
    calc_.input.answers = answers;
    calc_.result.answers = std::move(answers);
    // The engine runs on the form's input; the result is the form's.
    if (const std::optional<CalcResult> result = Compute(calc_.input)) {
        CalcInvalid = result->invalid;
        calc_.result = *result;
    } else {
        // An item that runs no engine keeps the figures it held.
        CalcResult kept;
        TakeFigures(kept, calc_.result);
        calc_.result = std::move(kept);
        calc_.result.invalid = CalcInvalid;
    }
    if (CalcInvalid == 1) return showRefused(calc_.result.refusal);
    if (calc_.result.value == 0 && needsResult()) return showRefused(zeroResultRefusal());
    double price = 0;
    std::vector<PricedRow> rows;
    const bool priced = vb::trySkip([&] { price = priceRows(rows); });
    if (!priced || !std::isfinite(price)) {
        // The rows could not be priced on the answer just changed.
        if (changing_ == Refusal::kNone) {
            showRefused(EngineRefusal(kNoPriceReason));
            vb::MsgBox(kBadNumberMessage, vb::vbExclamation | vb::vbOKOnly, kBadNumberTitle);
            return;
        }
        showRefused(ConditionRefusal(changing_, RefusedConditionReason()));
        sayBadNumber(changing_);
        return;
    }
    rows_ = std::move(rows);
    calc_.result.rows = ResultRowsOf(rows_);
    calc_.result.unitPrice = price;
    // A row whose line has no unit price adds nothing and cannot be stored.
    if (rows_.empty())
        calc_.result.refuse(unchosenRowRefusal(1).value_or(EngineRefusal(kNoRowsReason)));
    else if (const std::optional<int> row = FirstUnpricedRow(rows_))
        calc_.result.refuse(RowRefusal(*row, UnpricedRowReason(*row)));
    else if (CalcInvalid == 1)
        calc_.result.refuse(pricingRefusal().value_or(EngineRefusal(kGroupRuleReason)));
    showRows();
    // A price OK would refuse to store is not shown: the rows stay in sight
    // with what is missing, the price cell stays empty.
    if (calc_.result.valid())
        if (std::optional<Refusal> why = refusalAtOk()) calc_.result.refuse(std::move(*why));
    if (!calc_.result.valid()) CalcInvalid = 1;
    // Shown in whole yen, rounded half away from zero as the pattern rounds.
    shownPrice_ = CalcInvalid == 1 ? std::nullopt : std::optional(dec::cutShown(price, 0, dec::Cut::halfUp()));
    ss[0].setText(5, 1, shownPrice_ ? shell::FormatAligned(*shownPrice_, "#,###,###,##0", 0) : std::string());
    Label3.setCaption(resultLine());
}

void CalcForm::showRefused(Refusal why) {
    CalcInvalid = 1;
    calc_.result.rows.clear();
    calc_.result.unitPrice.reset();
    calc_.result.refuse(std::move(why));
    shownPrice_.reset();
    ss[0].setText(5, 1, "");
    Label3.setCaption(refusedLine());
}

std::string CalcForm::resultLine() const { return resultText() + vb::NumText(calc_.result.value); }

std::vector<int32_t> CalcForm::rowCodesToStore(std::vector<int32_t> shown) const {
    const auto stored = static_cast<std::size_t>(std::max(storedRows(), 0));
    if (shown.size() > stored) shown.resize(stored);
    return shown;
}

double CalcForm::priceRows(std::vector<PricedRow>& rows) {
    if (CalcMachineLine <= 0) return 0;
    const Calculation& c = calculation();
    const double result = c.result.value;
    const bool coefficient = itemTraitsOf(c.input.group, c.input.item).pricing == PricingRule::Coefficient;
    const double quantity = coefficient ? CoefficientQuantity(result) : result;
    rows.push_back(PriceResourceRow(c.input, CalcMachineLine, quantity));
    const PricedRow& row = rows.back();
    if (!row.priced()) return 0;
    if (coefficient) return CoefficientRulePrice(result, row.districtPrice());
    return ScaledRulePrice(store::AmountOf(quantity, row.districtPrice()), roundUnit(), false, 0.00001);
}

void CalcForm::showRows() {
    const int16_t codeKind = store::state().CodeKind;
    ss[1].clearRange(1, 1, 5, ss[1].maxRows());
    for (int r = 1; r <= static_cast<int>(rows_.size()) && r <= ss[1].maxRows(); ++r) {
        const PricedRow& row = rows_[static_cast<std::size_t>(r - 1)];
        if (!row.priced()) continue;
        const store::TankaRecordA& p = *row.price;
        const ui::GridCellView cells[] = {
            {.text = shell::FormatAligned(p.Code, "#####", 0)},
            {.text = text::rtrimBlanks(codeKind == 2 ? p.Code3 : p.Code2)},
            {.text = rowName(p)},
            {.text = text::rtrimBlanks(p.Unit)},
            {.text = rowsShowQuantity() ? shell::FormatAligned(row.quantity, "##,###,##0", 3)
                                        : shell::FormatAligned(row.districtPrice(), "#,###,###,##0", 0)},
        };
        ss[1].writeRow(r, cells, 1);
    }
    rowsShown();
}

void CalcForm::refuseStore(std::optional<Refusal> why) {
    CalcInvalid = 1;
    if (why) calc_.result.refuse(std::move(*why));
    else if (calc_.result.valid()) calc_.result.refuse(EngineRefusal(kGroupRuleReason));
    vb::MsgBox(refusalMessage(), vb::vbOKOnly, kInvalidTitle);
}

std::string CalcForm::refusalMessage() const { return MessageNaming(kInvalidMessage, calc_.input.texts, namedRefusal()); }

Refusal CalcForm::zeroResultRefusal() const {
    for (int i = 0; i < conditionLines(); ++i)
        if (lineShown(i) && boxValue(i) == 0) return ConditionRefusal(i, UnansweredConditionReason());
    const auto gives = [](const CalcResult& r) { return r.valid() && r.value != 0; };
    if (const std::optional<int> i = AnswerToChange(calc_.input, gives)) return ConditionRefusal(*i, RefusedConditionReason());
    return EngineRefusal(kZeroResultReason);
}

Refusal CalcForm::namedRefusal() const {
    Refusal why = calc_.result.refusal;
    if (why.reason.empty()) why.reason = kGroupRuleReason;
    if (why.namesCondition()) return why;
    // A refusal that names no answer while a condition shown is unanswered:
    // that answer comes first, whatever else the item needs.
    for (int i = 0; i < conditionLines(); ++i)
        if (lineShown(i) && boxValue(i) == 0)
            return ConditionRefusal(i, UnansweredConditionReason());
    return why;
}

std::optional<Refusal> CalcForm::refusalAtOk() const {
    // An item that can never be stored.
    if (const std::string why = itemTraitsOf(calc_.input.group, calc_.input.item).storeRefusal; !why.empty())
        return EngineRefusal(why);
    // The group's own rule names its answer first.
    if (std::optional<Refusal> why = refusesStore()) return why;
    if (needsFirstRowCode() && (ss[1].maxRows() < 1 || vb::Val(ss[1].getValue(1, 1)) == 0))
        return unchosenRowRefusal(1).value_or(RowRefusal(1, UnpricedRowReason(1)));
    return std::nullopt;
}

void CalcForm::ok() {
    std::vector<int32_t> codes;
    // cut: a code read from a cell, a whole number
    for (int r = 1; r <= ss[1].maxRows(); ++r) codes.push_back(static_cast<int32_t>(vb::Val(ss[1].getValue(1, r))));
    const auto refuse = [this](std::optional<Refusal> why = std::nullopt) { refuseStore(std::move(why)); };
    // An item that can never be stored says why, whatever it computed.
    const std::string refusal = itemTraitsOf(calc_.input.group, calc_.input.item).storeRefusal;
    if (!refusal.empty()) {
        vb::MsgBox(refusal, vb::vbExclamation, kInvalidTitle);
        return;
    }
    if (CalcInvalid == 1) return refuse();
    if (std::optional<Refusal> why = refusalAtOk()) return refuse(std::move(why));
    if (!okAllows()) return;
    codes = rowCodesToStore(std::move(codes));
    if (text::trimBlanks(ss[0].getText(5, 1)).empty()) {
        vb::Beep();
        return refuse(EngineRefusal(kNoPriceReason));
    }
    switch (resultTo()) {
    case shell::CalcTaker::BasicSheet:
    case shell::CalcTaker::JobSheet: storeIntoSheet(codes); return;
    case shell::CalcTaker::BasicPriceForm:
    case shell::CalcTaker::BasicPriceDialog:
    case shell::CalcTaker::JobPriceDialog: storeIntoPriceForm(); return;
    case shell::CalcTaker::None:
        // Nobody asked for the price: the calculation just ends.
        closeCalculation();
        return;
    }
}

shell::CalcTaker CalcForm::resultTo() const { return calcRequest().resultTo; }

bool CalcForm::forJobSheet() const { return resultTo() == shell::CalcTaker::JobSheet; }

void CalcForm::closeCalculation() {
    if (ui::forms().isLoaded(shell::form::CALMENU)) ui::forms().unload(shell::form::CALMENU);
    Unload();
}

// Price mode: the made price goes into the boxes of the form that asked for
// it (the master form, the job's or the basic price dialog), which stores
// it, with the calculation, only at its own 登録.
void CalcForm::storeIntoPriceForm() {
    const shell::CalcTaker to = resultTo();
    const char* receiver = to == shell::CalcTaker::BasicPriceForm   ? shell::form::TANKA_MAS
                           : to == shell::CalcTaker::JobPriceDialog ? shell::form::MEITANB
                                                                    : shell::form::MEITAN;
    const std::optional<MadePrice> made =
        MadePriceOf(calc_, tankaCode_, CalcItemName, CalcItemSpec, text::rtrimBlanks(ss[0].getText(4, 1)),
                    shownPrice_.value_or(0), rows_);
    if (!made) return refuseStore(EngineRefusal(kNotMadeReason));
    const MadePrices prices = ownPrices().value_or(made->prices);
    const master::CalculatedPrice price{
        .code = made->code,
        .name = made->name,
        .spec = made->spec,
        .unit = made->unit,
        .price = prices.price,
        .secondary = prices.secondary,
        .budget = prices.budget,
        .calculation = {made->calculation.group, made->calculation.item, made->calculation.codes},
    };
    closeCalculation();
    shell::TrapFileErrors([&] {
        if (!ui::forms().isLoaded(receiver)) return;
        if (auto* form = dynamic_cast<master::TankaFormBase*>(ui::forms().find(receiver))) form->takeCalculatedPrice(price);
    });
}

bool CalcForm::wholeNumberAtCountZero() const {
    const GroupDefinition* g = findGroup(calc_.input.group);
    return g && g->form.wholeNumberAtCountZero;
}

std::optional<MadeSheet> CalcForm::madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const {
    return MadeSheetOf(calc_, CalcItemName, CalcItemSpec, unit, codes);
}

// Sheet mode: the made sheet replaces the header's calculation and the lines
// of the sheet that asked for it, which is shown again as the files hold it.
// Everything that can refuse is checked before any window closes.
void CalcForm::storeIntoSheet(const std::vector<int32_t>& codes) {
    const bool job = forJobSheet();
    const AskingSheet sheet = AskingSheetOf(job, calcRequest().sheetSlot, calcRequest().sheetRecord);
    if (sheet.record <= 0) return;
    const store::PriceBook book = store::PriceBookFor(job ? 1 : 0, sheet.files);
    // A resource the sheet may not take as a line (the sheet itself, or a
    // sheet holding it at any depth) is refused as the sheet would refuse it.
    for (std::size_t r = 0; r < codes.size(); ++r)
        if (codes[r] > 0 && editor::WouldNest(book, sheet.open, sheet.open.back(), codes[r])) {
            vb::Beep();
            const int row = static_cast<int>(r) + 1;
            return refuseStore(RowRefusal(row, "行 " + std::to_string(row) + " の部材はこの明細を含みます"));
        }
    const std::optional<MadeSheet> made = madeSheet(text::rtrimBlanks(ss[0].getText(4, 1)), codes);
    if (!made) return refuseStore(EngineRefusal(kNotMadeReason));
    ui::setMousePointer(11);
    StoreIntoAskingSheet(sheet, *made);
    closeCalculation();
    ShowAskingSheetAgain(sheet, {CommandWindows(), formName(), "Command1"});
    ui::setMousePointer(0);
}

}  // namespace calc

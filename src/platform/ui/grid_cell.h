#pragma once
// What one grid cell can be: its kind, its attributes, and the resolved style
// the view paints and the editors obey. Plain C++, no Qt.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace ui {

// Colours are RGB values as the forms write them: 0x00BBGGRR (red in the low byte).
using GridColor = std::int32_t;

enum class CellType : int {
    Edit = 0,    // free text, optional maximum length and multi-line
    Static,      // shows text, never edited
    Number,      // a number with 0..5 decimals, limits and an optional separator
    Combo,       // a drop-down list; items given as one tab-joined text
    Button,      // a push button; a click raises ButtonClicked
    Check,       // a check box holding "0" or "1"
    Date,        // a date kept as "yyyymmdd", shown as yyyy/mm/dd
    Currency,    // a number shown with the yen sign (decimals and separator as set)
};

// Edges of a cell that carry a thin black line (an outline drawn around a block).
inline constexpr int kBorderLeft = 1;
inline constexpr int kBorderTop = 2;
inline constexpr int kBorderRight = 4;
inline constexpr int kBorderBottom = 8;

enum class HAlign : int { Default = 0, Left, Right, Center };

// Attributes that can be set per cell, per row, per column or for the whole sheet.
enum class Attr : std::uint8_t {
    Type,
    MaxLen,          // edit: maximum number of characters, -1 = no limit
    MultiLine,       // edit: CR breaks the line
    Decimals,        // number: 0..5
    NumMin,          // number: smallest value, given as text ("-9999999999.9")
    NumMax,          // number: largest value
    Separator,       // number: thousands separator shown
    ComboList,       // combo: items joined by tabs
    ButtonText,      // button: caption
    ButtonTextColor, // button: caption colour
    ButtonColor,     // button: face colour
    Align,           // horizontal alignment
    Lock,            // read-only while the sheet is protected
    BackColor,
    ForeColor,
    FontName,
    FontSize,
    EditReplace,     // typing into the cell replaces its content instead of appending
    Underline,       // the cell's font is underlined
    Border,          // kBorder* bits
    Figures,         // edit: what the cell reads typed figures as (TypedFigures, typed_figures.h)
    Count
};

using AttrValue = std::variant<std::int64_t, double, std::string>;

// Every attribute of one cell after the cell, row, column and sheet settings
// have been combined (the most recent setting wins).
struct CellStyle {
    CellType type = CellType::Edit;
    int maxLen = -1;
    bool multiLine = false;
    int decimals = 2;
    std::string numMin = "-99999999999";
    std::string numMax = "99999999999";
    bool separator = false;
    std::string comboList;
    std::string buttonText;
    GridColor buttonTextColor = 0x000000;
    GridColor buttonColor = 0xC0C0C0;
    HAlign align = HAlign::Default;
    bool lock = false;
    GridColor backColor = 0xFFFFFF;
    GridColor foreColor = 0x000000;
    std::string fontName;
    double fontSize = 0;  // 0 = the grid's font size
    bool editReplace = false;
    bool underline = false;
    int border = 0;
    int figures = 0;  // TypedFigures: a text cell that takes codes reads full-width digits as digits
};

// One cell of a row written in one call (GridModel::writeRow): the text as
// code writes it and, where given, the cell's own colours and decimals.
struct GridCellView {
    std::string text{};
    bool keepText = false;  // the cell keeps its content; only its look is written
    std::optional<GridColor> foreColor{};
    std::optional<GridColor> backColor{};
    std::optional<int> decimals{};  // number cells: 0..5
};

}  // namespace ui

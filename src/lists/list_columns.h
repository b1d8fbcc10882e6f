#pragma once
// The column tables of the list grids: caption, width in characters and
// alignment of each column (column 0 the row header "No"), and the table
// print's format, titles and rows made from them, so that a grid and its
// printout come from the same table.
#include <array>
#include <span>
#include <string>
#include <vector>

namespace lists {

struct ListColumn {
    const char* caption;
    int width;   // characters
    char align;  // '<' left, '>' right, '^' centre
};

inline constexpr std::array<ListColumn, 9> kJobListColumns{{
    {"No", 5, '>'},
    {"工事No", 9, '>'},
    {"提出日", 13, '^'},
    {"工　事　名 （上）", 40, '<'},
    {"工　事　名 （下）", 40, '<'},
    {"直接工事費", 17, '>'},
    {"請負金額", 17, '>'},
    {"発注者", 20, '<'},
    {"路線名", 26, '<'},
}};

inline constexpr std::array<ListColumn, 6> kWholeWorkColumns{{
    {"No", 5, '>'},
    {"工事No", 9, '>'},
    {"工　事　名 （上）", 40, '<'},
    {"工　事　名 （下）", 40, '<'},
    {"直接工事費", 17, '>'},
    {"請負金額", 17, '>'},
}};

// The unit-price list; columns 3 and 4 take the widths of the page shown
// (PricePage), column 8 is hidden.
inline constexpr std::array<ListColumn, 15> kPriceListColumns{{
    {"No", 5, '>'},
    {"明細", 2, '^'},
    {"ｺｰﾄﾞ", 5, '>'},
    {"種　　別　　１", 25, '<'},
    {"種　　別　　２", 25, '<'},
    {"単位", 4, '<'},
    {"単  価", 12, '>'},
    {"二次製品", 12, '>'},
    {"実行予算単価", 0, '>'},
    {"分類番号", 8, '^'},
    {"ｺｰﾄﾞ2", 10, '<'},
    {"ｺｰﾄﾞ3", 10, '<'},
    {"CODE", 11, '<'},
    {"メモ", 40, '<'},
    {"登録年月", 8, '^'},
}};

// The where-used list: the same without CODE, its budget column shown.
inline constexpr std::array<ListColumn, 14> kWhereUsedColumns{{
    {"No", 5, '>'},
    {"明細", 2, '^'},
    {"ｺｰﾄﾞ", 5, '>'},
    {"種　　別　　１", 25, '<'},
    {"種　　別　　２", 25, '<'},
    {"単位", 4, '<'},
    {"単  価", 12, '>'},
    {"二次製品", 12, '>'},
    {"実行予算単価", 12, '>'},
    {"分類番号", 8, '^'},
    {"ｺｰﾄﾞ2", 10, '<'},
    {"ｺｰﾄﾞ3", 10, '<'},
    {"メモ", 40, '<'},
    {"登録年月", 8, '^'},
}};

// The table print of a grid prints its columns 1.. (not the row header):
// "+" & alignment & width per column, joined by "|" and closed by ";".
std::string TableFormatOf(std::span<const ListColumn> columns);
// The captions of columns 1.. (the first row of the printed table).
std::vector<std::string> TableTitlesOf(std::span<const ListColumn> columns);
// The cells 1.. of a grid row without trailing blanks (one printed row).
std::vector<std::string> TableRowOf(std::span<const std::string> cells);

}  // namespace lists

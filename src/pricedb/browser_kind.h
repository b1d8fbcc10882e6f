#pragma once
// The four price-database browsers share one window design; what differs
// between them is chosen by this kind.
#include <cstdint>

namespace pricedb {

enum class Browser {
    Published,     // DBForm: published unit prices (積算資料), db201910.mdb
    Construction,  // DBFormBK: construction prices (建設物価), db201910.mdb
    Rental,        // DBFormM: machine rental rates (機械損料), Mdb31.mdb
    Reference,     // DBFormG: reference unit prices (参考単価), gdata.mdb, three trees
};

// The name of a browser's database as its openers' commands give it; the
// window's title starts with it, so that the title says which database is
// open even where two browsers read the same file.
inline constexpr const char* BrowserCaption(Browser b) {
    switch (b) {
    case Browser::Published: return "積算資料データベース参照";
    case Browser::Construction: return "建設物価データベース参照";
    case Browser::Rental: return "機械損料データベース参照";
    case Browser::Reference: break;
    }
    return "参考単価データベース参照";
}

// SearchMode of the browsers: what the list shown came from.
inline constexpr int16_t kListByNode = 0;
inline constexpr int16_t kWordSearch = 1;
inline constexpr int16_t kRemarkSearch = 2;
inline constexpr int16_t kPageSearch = 3;

}  // namespace pricedb

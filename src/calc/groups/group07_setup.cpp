/*
 * Holds one fixed table of opening values in item order and hands out the entry asked for.
 * Position is the only link between an item and its entry, since no entry carries its item number:
 * one inserted, dropped or moved gives the items after it another item's unit, answers and hidden
 * lines. SetupOf checks the number, shifts it from 1-based to 0-based and returns a copy that the
 * caller may change.
 */
#include "calc/groups/group07_setup.h"

#include <array>

namespace calc::group7 {

namespace {

// Each unit is one full-width character and two blanks, or two full-width
// characters, so that it fills the 4-byte unit field.
constexpr const char* kTon = "ｔ  ";
constexpr const char* kMetre = "ｍ  ";
constexpr const char* kSquare = "㎡  ";
constexpr const char* kPiece = "本  ";
constexpr const char* kPost = "基  ";
// The digit stands in for one blank: two bytes for the full-width letter, one for 3 and one for
// the blank still make 4 in Shift_JIS.
constexpr const char* kCubic = "ｍ3 ";
constexpr const char* kPlace = "箇所";

const std::array<ItemSetup, 41>& setups() {
    static const std::array<ItemSetup, 41> items = {{
        {kTon, {{1, 6}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 1}, {9, 1}}, {}},
        {kMetre, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 0}, {8, 1}, {9, 1}}, {7, 8, 9, 10}},
        {kMetre, {{2, 1}, {3, 1}, {4, 1}}, {}},
        {kMetre, {{1, 2}, {2, 2}, {3, 2}}, {}},
        {kSquare, {{2, 1}, {3, 2}, {4, 2}, {5, 1}}, {}},
        {kMetre, {{3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 1}}, {}},
        {kMetre, {{3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 1}}, {}},
        {kMetre, {{1, 2}, {2, 2}, {3, 2}}, {}},
        {kMetre, {{2, 2}, {3, 2}, {4, 2}}, {}},
        {kMetre, {{2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 1}}, {}},
        {kSquare, {{2, 1}, {3, 2}, {4, 2}, {5, 2}}, {}},
        {kPiece, {{3, 2}, {4, 2}, {5, 4}, {6, 3}, {7, 2}, {8, 2}}, {}},
        {kSquare, {{0, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}}, {}},
        {kMetre, {{1, 2}}, {}},
        {kCubic, {{0, 1}, {1, 0}, {2, 1}, {3, 2}}, {}},
        {kSquare, {{2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}}, {}},
        {kPost, {{4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}, {}},
        {kPost, {{2, 1}, {3, 2}, {4, 2}}, {}},
        {kMetre, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 0}, {7, 0}}, {6, 7}},
        {kMetre, {{1, 0}, {2, 1}, {3, 0}, {4, 1}}, {}},
        {kPlace, {{0, 1}, {1, 2}, {2, 2}}, {}},
        {kMetre, {{1, 2}, {2, 2}, {3, 0}}, {}},
        {kPiece, {{2, 1}, {3, 2}, {4, 2}, {5, 1}}, {}},
        {kSquare, {{1, 2}, {2, 2}}, {}},
        {kPiece, {{3, 2}}, {}},
        {kSquare, {{0, 1}, {1, 1}, {2, 1}, {3, 2}}, {}},
        {kSquare, {{2, 2}, {3, 1}}, {}},
        {kMetre, {{2, 2}, {3, 2}, {4, 2}}, {}},
        {kMetre, {{1, 1}, {2, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}, {3}},
        {kMetre, {{3, 2}, {4, 2}, {5, 4}}, {}},
        {kSquare, {{1, 1}, {2, 2}, {3, 2}}, {}},
        {kMetre, {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {6, 2}, {7, 2}}, {}},
        {kSquare, {{2, 1}, {3, 2}, {4, 2}, {5, 5}, {6, 2}}, {}},
        {kPlace, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}, {}},
        {kPlace, {{1, 2}, {2, 2}, {3, 2}}, {}},
        {kPlace, {{1, 2}, {2, 2}, {3, 2}}, {}},
        {kSquare, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}, {}},
        {kMetre, {{1, 2}, {2, 2}, {3, 2}}, {}},
        {kMetre, {{1, 2}, {2, 2}, {3, 2}}, {}},
        {kCubic, {{1, 2}, {2, 2}, {3, 2}}, {}},
        {kCubic, {{1, 2}, {2, 2}, {3, 2}}, {}},
    }};
    return items;
}

}  // namespace

ItemSetup SetupOf(int item) {
    // Must come before the cast: item 0 would turn into a huge unsigned index.
    if (item < 1 || item > 41) return {};
    return setups()[static_cast<std::size_t>(item - 1)];
}

}  // namespace calc::group7

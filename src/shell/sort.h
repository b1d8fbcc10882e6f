#pragma once
// In-memory sort of a list's key column that carries a parallel index column
// (record numbers, list positions) along.
#include <array>
#include <cstdint>
#include <utility>

#include "platform/vb/math.h"

namespace shell {

// Sorts keys[1..count] ascending and applies every exchange to index[1..count]
// as well; element 0 is not touched.  Keys compare with their own "<" (numbers
// numerically, std::string byte by byte).  Not stable.
//
// A quicksort without recursion: the larger part is pushed on two explicit
// stacks of bounds and the loop goes on with the smaller one, so the depth
// stays below log2(count) + 1 (the stacks hold enough for any count).  The
// pivot is the middle element, (L + R) / 2 rounded half to even.
template <class IndexArray, class KeyArray>
void SortWithIndex(IndexArray& index, KeyArray& keys, int32_t count) {
    if (count <= 1) return;
    std::array<int32_t, 40> leftStack{};
    std::array<int32_t, 40> rightStack{};
    int sp = 1;
    leftStack[sp] = 1;
    rightStack[sp] = count;
    while (sp != 0) {
        int32_t L = leftStack[sp];
        int32_t R = rightStack[sp];
        --sp;
        do {
            int32_t i = L;
            int32_t j = R;
            // cut: the middle of two positions of a sort, a whole number
            const auto pivot = keys[vb::CLng((static_cast<double>(L) + R) / 2)];
            do {
                while (keys[i] < pivot) ++i;
                while (pivot < keys[j]) --j;
                if (i <= j) {
                    using std::swap;
                    swap(index[i], index[j]);
                    swap(keys[i], keys[j]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (j - L >= R - i) {
                if (L < j) {
                    ++sp;
                    leftStack[sp] = L;
                    rightStack[sp] = j;
                }
                L = i;
            } else {
                if (i < R) {
                    ++sp;
                    leftStack[sp] = i;
                    rightStack[sp] = R;
                }
                R = j;
            }
        } while (L < R);
    }
}

}  // namespace shell

/*
 * Exercises shell::SortWithIndex, which sorts elements 1 to count of a key list upwards in place
 * and makes the same moves in an index list. Element 0 of both lists takes no part. When the index
 * starts as 1, 2, 3 and so on, index[i] afterwards tells where the key now at i came from, and the
 * tests use this to check that pairs stay together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "shell/sort.h"

namespace sort_test {

TEST(SortWithIndex, CarriesTheIndexAlong) {
    std::vector<int32_t> index = {0, 30, 10, 20};
    std::vector<double> keys = {-1, 3, 1, 2};
    shell::SortWithIndex(index, keys, 3);
    EXPECT_EQ(keys, (std::vector<double>{-1, 1, 2, 3}));  // element 0 untouched
    EXPECT_EQ(index, (std::vector<int32_t>{0, 10, 20, 30}));
}

TEST(SortWithIndex, SmallCounts) {
    std::vector<int32_t> index = {0, 7};
    std::vector<int> keys = {0, 5};
    shell::SortWithIndex(index, keys, 1);
    EXPECT_EQ(index, (std::vector<int32_t>{0, 7}));

    std::vector<int32_t> index2 = {0, 1, 2};
    std::vector<int> keys2 = {0, 9, 4};
    shell::SortWithIndex(index2, keys2, 2);
    EXPECT_EQ(keys2, (std::vector<int>{0, 4, 9}));
    EXPECT_EQ(index2, (std::vector<int32_t>{0, 2, 1}));

    // Only elements 1..count are sorted.
    std::vector<int32_t> index3 = {0, 1, 2, 3};
    std::vector<int> keys3 = {0, 9, 4, 1};
    shell::SortWithIndex(index3, keys3, 2);
    EXPECT_EQ(keys3, (std::vector<int>{0, 4, 9, 1}));
}

TEST(SortWithIndex, EqualKeysEndUpInTheOrderTheMiddlePivotGives) {
    // The order of equal keys is not stable, but it is the one lists have
    // always shown: the pivot is (L + R) / 2 rounded half to even.
    std::vector<int32_t> index = {0, 1, 2, 3, 4, 5, 6};
    std::vector<int> keys = {0, 3, 1, 2, 1, 3, 2};
    shell::SortWithIndex(index, keys, 6);
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 1, 2, 2, 3, 3}));
    // The first pivot is at position 4, as (1 + 6) / 2 = 3.5 rounds to the even 4. The two 1s come
    // out from positions 4 and 2, where a stable sort would give 2 and 4.
    EXPECT_EQ(index, (std::vector<int32_t>{0, 4, 2, 6, 3, 5, 1}));
}

TEST(SortWithIndex, TextsCompareByteByByte) {
    std::vector<int32_t> index = {0, 1, 2, 3, 4};
    std::vector<std::string> keys = {"", "b", "B", "あ", "a"};
    shell::SortWithIndex(index, keys, 4);
    // B is 0x42, a is 0x61, b is 0x62, and あ starts with 0xE3 in UTF-8, so it comes last only if
    // bytes compare as unsigned.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "B", "a", "b", "あ"}));
    EXPECT_EQ(index, (std::vector<int32_t>{0, 2, 4, 1, 3}));
}

TEST(SortWithIndex, LargeListsWithDuplicatesKeepEachKeyWithItsIndex) {
    std::mt19937 rng(12345);
    const int n = 200000;
    std::vector<int32_t> index(n + 1);
    std::vector<int32_t> keys(n + 1);
    for (int i = 1; i <= n; ++i) {
        keys[i] = static_cast<int32_t>(rng() % 5000);
        index[i] = i;
    }
    const std::vector<int32_t> original = keys;
    shell::SortWithIndex(index, keys, n);
    EXPECT_TRUE(std::is_sorted(keys.begin() + 1, keys.end()));
    // Counts how often each original position turns up: exactly once means that no entry was lost
    // or doubled, which the key check alone would miss.
    std::vector<int32_t> seen(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
        ASSERT_EQ(original[index[i]], keys[i]) << i;
        ++seen[index[i]];
    }
    EXPECT_TRUE(std::all_of(seen.begin() + 1, seen.end(), [](int c) { return c == 1; }));

    // Already sorted and reversed input (the worst cases of a plain quicksort).
    for (int i = 1; i <= n; ++i) keys[i] = n - i, index[i] = i;
    shell::SortWithIndex(index, keys, n);
    EXPECT_TRUE(std::is_sorted(keys.begin() + 1, keys.end()));
    // keys[i] = n - i puts the smallest key, 0, at position n, so n must come first.
    EXPECT_EQ(index[1], n);
}

TEST(SortWithIndex, WorksOnPlainArrays) {
    int32_t index[4] = {0, 1, 2, 3};
    float keys[4] = {0, 2.5f, -1.0f, 2.5f};
    shell::SortWithIndex(index, keys, 3);
    EXPECT_EQ(keys[1], -1.0f);
    EXPECT_EQ(index[1], 2);
    // Both 2.5 keys are equal, so which index lands at 3 is left unchecked.
    EXPECT_EQ(keys[3], 2.5f);
}

}  // namespace

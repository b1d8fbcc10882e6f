#pragma once
// The word search of the search windows matched on stored CP932 fields as
// they lie in a record, without decoding each field to UTF-8 and narrowing it
// through Qt: every CP932 character is turned into its narrowed UTF-8 form
// once (a table per lead byte, made when the first field holding one is
// read) and the fields are compacted and joined on the way. The answer is the
// one ContainsAllWords gives on the decoded fields, each compacted and joined
// without a separator; a field holding a byte the table does not cover (a
// broken double-byte character, an undefined single byte) is decoded and
// matched that way instead.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace text {

class StoredWordMatch {
public:
    // The words as SplitWords gives them.
    explicit StoredWordMatch(const std::vector<std::string>& words);

    // True when the stored fields (CP932 bytes), each compacted (Compact) and
    // joined, hold every word in their half-width forms. No words match
    // every text.
    bool matches(std::span<const std::string_view> fields) const;

private:
    bool matchesDecoded(std::span<const std::string_view> fields) const;
    std::vector<std::string> originalWords_;
    std::vector<std::string> narrowWords_;
    mutable std::string joined_;
};

}  // namespace text

#pragma once
// The own company printed on the estimates: seven text lines (name, address,
// representative, telephone, fax, two banks), each with its print font.
// K-NAME.mas beside the program holds nine such records, shared by all data
// areas.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace job {

struct CompanyRecord {
    static constexpr int kLength = 546;
    static constexpr int kLines = 7;
    static constexpr int kLineWidth = 50;
    static constexpr int kFontWidth = 20;

    std::array<std::string, kLines> CompanyLine;      // String*50 each
    std::array<std::string, kLines> CompanyLineFont;  // String*20 each
    std::array<float, kLines> CompanyLineSize{};      // points
    std::array<int16_t, kLines> CompanyLineBold{};    // -1 bold, 0 regular
    std::array<int16_t, kLines> CompanyLineItalic{};  // -1 italic, 0 upright

    std::string encode() const;                      // exactly kLength bytes
    static CompanyRecord decode(std::string_view bytes);
    // The record appended to a short K-NAME.mas: blank lines, "ＭＳ ゴシック",
    // 16 points for line 0 and 12 for the others, all flags 0.
    static CompanyRecord defaults();
};

// One entry of the field table (offsets as stored).
struct CompanyField {
    const char* name;
    int offset;
    int count;
    int width;  // bytes of one element
};
extern const std::array<CompanyField, 5> kCompanyFields;

// Completes K-NAME.mas to nine records (defaults appended) and loads record 1
// into the shared CompanyBuffer (CurrentCompanyNo := 1).  File errors reach
// the caller.
void LoadCompanyRecord();

// K-NAME.mas record CurrentCompanyNo into CompanyBuffer (texts and font
// names blanked first) / CompanyBuffer written there. File errors reach the
// caller.
void ReadCompanyRecord();
void WriteCompanyRecord();

// The style text of a line's font: "ﾎﾞｰﾙﾄﾞ ｲﾀﾘｯｸ", "ｲﾀﾘｯｸ", "ﾎﾞｰﾙﾄﾞ" or
// "ﾚｷﾞｭﾗｰ" for the flags -1/0; nothing (the text stays) for other values.
std::optional<std::string> CompanyStyleText(int16_t bold, int16_t italic);

// Blanks the seven text lines and the seven font names of CompanyBuffer;
// sizes and flags stay.
void ClearCompanyRecord();

}  // namespace job

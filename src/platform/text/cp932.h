#pragma once
// CP932 (Windows Shift_JIS) codec. Text is UTF-8 in memory and CP932 on disk;
// every conversion between the two goes through here.
#include <string>
#include <string_view>

namespace text {

// UTF-8 -> CP932 bytes. A character CP932 cannot hold becomes "?" (one byte);
// never throws.
std::string toCp932(std::string_view utf8);

// CP932 bytes -> UTF-8. Bytes that do not decode become U+FFFD (one per bad
// byte, or per bad double-byte pair); never throws.
std::string fromCp932(std::string_view bytes);

// True when CP932 holds every character of the text as it is (no "?" would
// stand for one).
bool fitsCp932(std::string_view utf8);

// Plain ASCII (every byte below 0x80): the same bytes in CP932.
bool isAscii(std::string_view s);

// Length of the text in CP932 bytes (unmappable characters count one byte).
int byteWidth(std::string_view utf8);

// True for the first byte of a CP932 double-byte character (0x81-0x9F, 0xE0-0xFC).
bool isLeadByte(unsigned char c);

}  // namespace text

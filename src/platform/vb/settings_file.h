#pragma once
// Settings files: CP932 text, one value per line, CR LF. Texts are written
// between double quotes, numbers as plain decimal text (Write #); reading
// follows Input # (quoted texts lose their quotes, an unquoted field ends at a
// comma or the end of the line, blanks before a field are dropped).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/single.h"

namespace vb {

class SettingsReader {
public:
    explicit SettingsReader(const std::string& path);  // 53 when missing

    std::string readText();      // 62 past the end
    int16_t readInteger();       // 62 past the end, 13 not a number, 6 out of range
    int32_t readLong();
    float readSingle();
    double readDouble();
    std::string readLine();      // Line Input: the rest of the line, as is
    bool atEnd() const;          // nothing but blanks and line ends left
    // Whether the last field read ended at a comma or a line end, not at the
    // end of the file: every field written ends with a line end, so a number
    // there may be one cut short ("1.1" read as "1").
    bool lastFieldDelimited() const { return delimited_; }

private:
    std::string field(bool* quoted);
    std::string data_;  // the whole file, UTF-8
    size_t pos_ = 0;
    bool delimited_ = false;
};

class SettingsWriter {
public:
    explicit SettingsWriter(const std::string& path);  // the file is written anew
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;

    void writeText(std::string_view utf8);   // "text" CR LF
    void writeNumber(double x);              // NumText CR LF
    void writeSingle(float x);               // Single text CR LF
    void writeSingle(Single x);              // its 7-digit text CR LF
    void writeRawLine(std::string_view utf8);// Print #: the text as is, CR LF

    // Writes the whole file (through a temporary file in the same folder
    // renamed into place). Raises on failure. The destructor closes quietly,
    // except while an error is passing through: then the old file is kept
    // instead of being replaced by the values written so far.
    void close();

private:
    std::string path_;
    std::string buffer_;  // CP932
    bool closed_ = false;
    int uncaught_ = 0;  // errors in flight when the writer was made
};

}  // namespace vb

#include "platform/vb/settings_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/cp932.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "platform/vb/open_files.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"

namespace vb {

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The value of a numeric field as Input # reads it: the whole field must be a
// number, else 13.
double numberOf(const std::string& field) {
    size_t i = 0, n = field.size();
    while (n > 0 && isBlank(field[n - 1])) --n;
    while (i < n && isBlank(field[i])) ++i;
    std::string_view f(field.data() + i, n - i);
    if (f.empty()) raise(err::TypeMismatch);
    if (f.size() >= 2 && f[0] == '&') {
        // &H / &O: every character after the prefix must be a digit of the base.
        bool hex = f[1] == 'H' || f[1] == 'h';
        if (!hex && f[1] != 'O' && f[1] != 'o') raise(err::TypeMismatch);
        if (f.size() == 2) raise(err::TypeMismatch);
        for (size_t k = 2; k < f.size(); ++k) {
            char c = f[k];
            bool ok = hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '7');
            if (!ok) raise(err::TypeMismatch);
        }
        return Val(f);
    }
    size_t k = 0;
    if (f[k] == '+' || f[k] == '-') ++k;
    bool digits = false;
    while (k < f.size() && f[k] >= '0' && f[k] <= '9') { ++k; digits = true; }
    if (k < f.size() && f[k] == '.') {
        ++k;
        while (k < f.size() && f[k] >= '0' && f[k] <= '9') { ++k; digits = true; }
    }
    if (!digits) raise(err::TypeMismatch);
    if (k < f.size() && (f[k] == 'E' || f[k] == 'e' || f[k] == 'D' || f[k] == 'd')) {
        ++k;
        if (k < f.size() && (f[k] == '+' || f[k] == '-')) ++k;
        bool expDigits = false;
        while (k < f.size() && f[k] >= '0' && f[k] <= '9') { ++k; expDigits = true; }
        if (!expDigits) raise(err::TypeMismatch);
    }
    if (k != f.size()) raise(err::TypeMismatch);
    return Val(f);
}

}  // namespace

SettingsReader::SettingsReader(const std::string& path) {
    data_ = text::fromCp932(BinaryFile::readAll(path));
}

bool SettingsReader::atEnd() const {
    for (size_t i = pos_; i < data_.size(); ++i)
        if (!isBlank(data_[i]) && !isLineEnd(data_[i])) return false;
    return true;
}

std::string SettingsReader::field(bool* quoted) {
    if (atEnd()) raise(err::InputPastEnd);
    while (pos_ < data_.size() && isBlank(data_[pos_])) ++pos_;
    std::string value;
    *quoted = pos_ < data_.size() && data_[pos_] == '"';
    if (*quoted) {
        ++pos_;
        size_t close = data_.find('"', pos_);
        if (close == std::string::npos) close = data_.size();
        value = data_.substr(pos_, close - pos_);
        pos_ = close < data_.size() ? close + 1 : close;
        // Whatever follows the closing quote up to the delimiter is dropped.
        while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
    } else {
        size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
        value = data_.substr(start, pos_ - start);
        while (!value.empty() && isBlank(value.back())) value.pop_back();
    }
    // Consume the delimiter: a comma, or one line end (CR LF, CR or LF).
    delimited_ = pos_ < data_.size();
    if (pos_ < data_.size()) {
        if (data_[pos_] == ',') {
            ++pos_;
        } else if (data_[pos_] == '\r') {
            ++pos_;
            if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
        } else if (data_[pos_] == '\n') {
            ++pos_;
        }
    }
    return value;
}

std::string SettingsReader::readText() {
    bool quoted;
    return field(&quoted);
}

int16_t SettingsReader::readInteger() {
    bool quoted;
    return CInt(numberOf(field(&quoted)));  // cut: a setting read as the runtime's Integer
}

int32_t SettingsReader::readLong() {
    bool quoted;
    return CLng(numberOf(field(&quoted)));  // cut: a setting read as the runtime's Long
}

float SettingsReader::readSingle() {
    bool quoted;
    return toSingle(numberOf(field(&quoted)));  // cut: a setting read as the runtime's Single
}

double SettingsReader::readDouble() {
    bool quoted;
    return numberOf(field(&quoted));
}

std::string SettingsReader::readLine() {
    if (pos_ >= data_.size()) raise(err::InputPastEnd);
    size_t start = pos_;
    while (pos_ < data_.size() && !isLineEnd(data_[pos_])) ++pos_;
    std::string line = data_.substr(start, pos_ - start);
    if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    return line;
}

SettingsWriter::SettingsWriter(const std::string& path)
    : path_(resolveExisting(path)), uncaught_(std::uncaught_exceptions()) {}

SettingsWriter::~SettingsWriter() {
    if (std::uncaught_exceptions() > uncaught_) return;  // the writing failed half way
    try {
        close();
    } catch (const PlatformError&) {
        // A destructor cannot report; callers that care call close() themselves.
    }
}

void SettingsWriter::writeText(std::string_view utf8) {
    buffer_ += '"';
    buffer_ += text::toCp932(utf8);
    buffer_ += "\"\r\n";
}

void SettingsWriter::writeNumber(double x) { buffer_ += NumText(x) + "\r\n"; }

void SettingsWriter::writeSingle(float x) { buffer_ += NumText(x) + "\r\n"; }
void SettingsWriter::writeSingle(Single x) { buffer_ += NumText(x) + "\r\n"; }

void SettingsWriter::writeRawLine(std::string_view utf8) {
    buffer_ += text::toCp932(utf8);
    buffer_ += "\r\n";
}

void SettingsWriter::close() {
    if (closed_) return;
    closed_ = true;
    // A read-only settings file stays as it is, as writing over it would fail.
    struct stat st;
    if (::stat(path_.c_str(), &st) == 0 && ::access(path_.c_str(), W_OK) != 0) raise(err::PermissionDenied);
    // Put in place whole: a new file beside it, renamed over it.
    replaceFileWhole(path_, buffer_);
}

}  // namespace vb

// std::fopen given its mode in a variable.
#include <cstdio>
#include <string>

std::FILE* openReport(const std::string& path, bool append) {
    const char* mode = append ? "ab" : "wb";
    return std::fopen(path.c_str(), mode);
}

// An input stream given a mode that writes: it truncates the file.
#include <fstream>
#include <string>

bool empty(const std::string& path) {
    std::ifstream in(path, std::ios::in | std::ios::out | std::ios::trunc);
    return in.good();
}

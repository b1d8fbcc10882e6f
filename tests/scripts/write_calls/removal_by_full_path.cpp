// A name below an area removed by its full path, not from the area's
// descriptor.
#include <cstdio>
#include <string>

bool dropJob(const std::string& area, const std::string& name) {
    const std::string full = area + "/" + name;
    return std::remove(full.c_str()) == 0;
}

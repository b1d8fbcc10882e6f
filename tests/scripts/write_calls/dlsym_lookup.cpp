// A function looked up by its name at run time: no symbol names it.
#include <dlfcn.h>

bool forget(const char* path) {
    using Remove = int (*)(const char*);
    const auto drop = reinterpret_cast<Remove>(dlsym(RTLD_DEFAULT, "unlink"));
    return drop != nullptr && drop(path) == 0;
}

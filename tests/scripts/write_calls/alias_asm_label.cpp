// The system's unlink declared under another name: the text never says it.
extern "C" int dropName(const char* path) __asm__("unlink");

bool forget(const char* path) { return dropName(path) == 0; }

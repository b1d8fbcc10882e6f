// A command handed to the shell.
#include <cstdlib>
#include <string>

int runTool(const std::string& command) { return std::system(command.c_str()); }

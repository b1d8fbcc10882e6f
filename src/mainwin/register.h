#pragma once
// Registers the shell's windows with the form registry.
namespace shell {
void registerShellForms();
// Every window of the program, as it starts: each folder's windows, then
// the shell's own.
void registerProgramForms();
}

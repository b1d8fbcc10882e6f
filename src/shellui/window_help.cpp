/*
 * Opens help at its contents, reading the file's path from the state on each call.
 */
#include "shellui/window_help.h"

#include "platform/ui/help.h"
#include "shell/state.h"

namespace shell {

void ShowHelpContents() { ui::help().showContents(state().HelpFilePath); }

}  // namespace shell

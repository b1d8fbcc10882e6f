#pragma once
// The ヘルプ command of a window that has no topic of its own in the help
// file: the file opens at its contents, so that the command always opens
// help or says why it cannot (the file, or its contents page, missing).
// Windows with a topic open it by its context id through ui::help().
namespace shell {

void ShowHelpContents();

}  // namespace shell

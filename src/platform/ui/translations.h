#pragma once
// Qt's own texts (standard buttons, the open, save, print and font dialogs)
// in Japanese whatever locale the program starts under: the program speaks
// Japanese, and a dialog saying "Look in" or "Cancel" beside it would not.
#include <string>

namespace ui {

// Loads Qt's Japanese translation (qtbase_ja from Qt's translations folder)
// into the running application, with the program's own Japanese for the
// texts of Qt's dialogs that qtbase_ja lacks (the file dialog's type of a
// folder, the print dialog's page ranges and duplex settings), and makes
// Japanese the locale Qt's dialogs write dates and sizes in; once is
// enough, later calls do nothing.  False when the file cannot be loaded:
// Qt's texts stay English then.
bool installJapaneseQtTexts();

// Where the translation was loaded from ("" while none is installed).
std::string japaneseQtTextsFile();

}  // namespace ui

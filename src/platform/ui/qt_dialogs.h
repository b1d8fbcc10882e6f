#pragma once
// The dialog provider the program runs with: Qt's message box, input, file,
// font and print dialogs, with Japanese button texts.
#include "platform/ui/dialogs.h"

#include <vector>

namespace ui {

class QtDialogProvider : public DialogProvider {
public:
    int msgBox(const std::string& prompt, int style, const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request, bool save) override;
    std::optional<std::string> folderDialog(const std::string& title, const std::string& initDir) override;
    bool fontDialog(FontRequest& request) override;
    bool printDialog(PrintRequest& request) override;
    void beep() override;
};

// Qt's name filters for a "desc|pattern|desc|pattern…" filter: one entry
// "desc (patterns)" per pair, the ";" between patterns turned into blanks.
// A trailing "|" and a description without pattern are tolerated.
std::vector<std::string> qtNameFilters(const std::string& filter);

}  // namespace ui

// The open, save, folder, font and print dialogs as the forms call them:
// CancelError, the preset file name and the checks made before a dialog opens.
#include "platform/ui/dialogs.h"

#include "platform/ui/printer.h"
#include "platform/vb/error.h"

#include <filesystem>

namespace ui {

namespace {

// A proposed file name the dialog cannot show: a name part with characters
// no file name may hold, or a folder part that does not exist (a job name
// with a "/" in it is not a folder).
bool validFileName(const std::string& fileName) {
    std::size_t cut = fileName.find_last_of("\\/");
    std::string name = cut == std::string::npos ? fileName : fileName.substr(cut + 1);
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || std::string_view(":*?\"<>|").find(c) != std::string_view::npos) return false;
    }
    if (cut != std::string::npos && cut > 0) {
        std::string folder = fileName.substr(0, cut);
        for (char& c : folder)
            if (c == '\\') c = '/';
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) return false;
    }
    return true;
}

std::string fileDialog(FileDialogRequest& request, bool save) {
    if (!validFileName(request.FileName)) vb::raise(vb::err::DialogBadFileName);
    auto chosen = dialogs().fileDialog(request, save);
    if (!chosen) {
        if (request.CancelError) vb::raise(vb::err::DialogCancelled);
        return {};
    }
    request.FileName = *chosen;
    return *chosen;
}

}  // namespace

std::string showOpen(FileDialogRequest& request) { return fileDialog(request, false); }

std::string showSave(FileDialogRequest& request) { return fileDialog(request, true); }

std::string pickFolder(const std::string& title, const std::string& initDir) {
    auto chosen = dialogs().folderDialog(title, initDir);
    return chosen ? *chosen : std::string();
}

bool showFont(FontRequest& request) {
    FontRequest working = request;
    if (dialogs().fontDialog(working)) {
        request = working;
        return true;
    }
    if (request.CancelError) vb::raise(vb::err::DialogCancelled);
    return false;
}

bool showPrinter(PrintRequest& request) {
    // What the caller leaves open starts from the current printer.
    PrinterInfo& current = printer();
    if (request.printerName.empty()) request.printerName = current.DeviceName;
    if (request.paperSize == 0) request.paperSize = current.PaperSize;
    if (request.orientation == 0) request.orientation = current.Orientation;
    PrintRequest working = request;
    if (dialogs().printDialog(working)) {
        request = working;
        if (request.PrinterDefault) {
            current.DeviceName = request.printerName;
            current.PaperSize = static_cast<int16_t>(request.paperSize);
            current.Orientation = static_cast<int16_t>(request.orientation);
        }
        return true;
    }
    if (request.CancelError) vb::raise(vb::err::DialogCancelled);
    return false;
}

}  // namespace ui

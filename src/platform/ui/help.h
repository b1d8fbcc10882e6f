#pragma once
// The help file: a topic by context id, the table of contents, and closing
// every help window at program end.
//
// The desktop service opens a page of the extracted help next to the help
// file when there is one (for "…/vxhelp.chm" the folder "…/vxhelp" holding
// "<id>.htm" or "<id>.html" and "index.htm(l)" for the contents), else the
// help file itself with the desktop's viewer. A missing help file does nothing.
// Tests install RecordingHelp.
#include <string>
#include <vector>

namespace ui {

class HelpService {
public:
    virtual ~HelpService() = default;
    // False when there was nothing to open.
    virtual bool showContext(const std::string& helpFile, int contextId) = 0;
    virtual bool showContents(const std::string& helpFile) = 0;
    virtual void closeAll() = 0;
};

// The service in use, and its replacement (nullptr restores the desktop one).
HelpService& help();
HelpService* installHelpService(HelpService* service);

// What the desktop service would open for a call: the page or the help file,
// "" when none exists. contextId 0 means the table of contents.
std::string helpTarget(const std::string& helpFile, int contextId);

class RecordingHelp : public HelpService {
public:
    struct Call {
        enum Kind { Context, Contents, CloseAll } kind;
        std::string helpFile;
        int contextId = 0;
        bool operator==(const Call&) const = default;
    };
    RecordingHelp();
    ~RecordingHelp() override;
    RecordingHelp(const RecordingHelp&) = delete;
    RecordingHelp& operator=(const RecordingHelp&) = delete;

    bool showContext(const std::string& helpFile, int contextId) override;
    bool showContents(const std::string& helpFile) override;
    void closeAll() override;
    const std::vector<Call>& calls() const { return calls_; }

private:
    std::vector<Call> calls_;
    HelpService* previous_;
};

}  // namespace ui

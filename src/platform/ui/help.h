#pragma once
// The help file: a topic by context id, the table of contents, and closing
// every help window at program end.
//
// The program's service reads the compiled help file (chm_file.h), finds the
// page of the context id in the file's map and shows it in the program's own
// help window (help_window.h). A help file that is missing or unreadable, or
// that has no page for the id, is said in a message box, never passed over.
// Window tests install RecordingHelp.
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

// The service in use, and its replacement (nullptr restores the program's own).
HelpService& help();
HelpService* installHelpService(HelpService* service);

// What the program's service shows for a call: the stored page of the help
// file ("/pages/uchi.htm"), or the message it gives instead. contextId 0
// means the table of contents (the file's default topic).
struct HelpTopic {
    std::string page;
    std::string message;  // "" when there is a page
};
HelpTopic findHelpTopic(const std::string& helpFile, int contextId);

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

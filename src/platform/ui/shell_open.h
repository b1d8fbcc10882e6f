#pragma once
// Handing documents, folders, web pages and outside programs to the desktop.
#include <string>
#include <vector>

namespace ui {

// Results of shellOpen, as the callers test them: above 32 is success.
inline constexpr int shellFileNotFound = 2;
inline constexpr int shellNoAssociation = 31;
inline constexpr int shellOk = 42;

// Opens a document (PDF, spreadsheet …) with the desktop's program, or a web
// page ("http:", "https:") or a mail address ("mailto:"). A document that does
// not exist gives shellFileNotFound without asking the desktop.
int shellOpen(const std::string& target);
// Shows a folder in the file manager; same results.
int shellExplore(const std::string& folder);
// Starts an outside program detached (normal window, no waiting); false when
// it cannot be started.
bool startProgram(const std::string& program, const std::vector<std::string>& arguments = {});

// The desktop behind those calls; tests record instead of opening anything.
class Desktop {
public:
    virtual ~Desktop() = default;
    // `url` is a file:// URL or a web/mail address.
    virtual bool openUrl(const std::string& url) = 0;
    virtual bool startDetached(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

Desktop& desktop();
Desktop* installDesktop(Desktop* desktop);

class RecordingDesktop : public Desktop {
public:
    struct Program {
        std::string program;
        std::vector<std::string> arguments;
    };
    // startResult: what startDetached answers (outside programs mostly fail here).
    explicit RecordingDesktop(bool openResult = true, bool startResult = false);
    ~RecordingDesktop() override;
    RecordingDesktop(const RecordingDesktop&) = delete;
    RecordingDesktop& operator=(const RecordingDesktop&) = delete;

    bool openUrl(const std::string& url) override;
    bool startDetached(const std::string& program, const std::vector<std::string>& arguments) override;
    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<Program>& started() const { return started_; }

private:
    bool openResult_;
    bool startResult_;
    std::vector<std::string> opened_;
    std::vector<Program> started_;
    Desktop* previous_;
};

}  // namespace ui

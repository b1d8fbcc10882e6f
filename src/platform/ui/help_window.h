#pragma once
// The program's own help window: the pages of one compiled help file shown
// in a browser that reads the file's pages, pictures and style sheets from
// the file itself, so links between pages work as they do in the file.
#include <QTextBrowser>
#include <memory>
#include <string>

class QKeyEvent;
class QUrl;

namespace ui {

class ChmFile;

class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    ~HelpBrowser() override;
    // Shows `page` ("/pages/uchi.htm", "#anchor" allowed) of `file`.
    void showPage(std::shared_ptr<ChmFile> file, const std::string& helpFile, const std::string& page);
    const std::string& helpFile() const { return helpFile_; }
    // The stored path of the page shown ("/pages/uchi.htm").
    std::string pagePath() const;

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    // Esc closes the window, as it closes a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::shared_ptr<ChmFile> file_;
    std::string helpFile_;
};

// The help window, made on the first call; nullptr after closeHelpWindow.
HelpBrowser& helpWindow();
HelpBrowser* openHelpWindow();
void closeHelpWindow();

}  // namespace ui

#pragma once
// The list box Listdic2 of a search panel as the target of FillSearchWordList.
#include <string>

#include "platform/ui/controls.h"
#include "shell/search_words.h"

namespace shell {

class SearchWordListBox : public SearchWordListTarget {
public:
    explicit SearchWordListBox(ui::ListBox& list) : list_(list) {}
    void clear() override { list_.clear(); }
    void addItem(const std::string& word) override { list_.addItem(word); }
    void show() override { list_.setVisible(true); }

private:
    ui::ListBox& list_;
};

}  // namespace shell

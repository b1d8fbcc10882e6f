// vb::Val(ss.getText(6, r)) and box.text().toDouble() in a comment parse nothing.
#include <string>
#include "platform/ui/controls.h"
void Commit(double qty, const std::string& name, double price, double code, int id);
void Show(const std::string& text);
void commitRow(ui::Grid& ss, ui::ImNumber& box, ui::ImText& code, const QModelIndex& index, int r) {
    const char* said = "vb::Val(ss.getText(6, r))";
    Show(said);
    const double qty = vb::Val(ss.getValue(6, r));
    const std::string name = ss.getText(4, r);
    Show(name);
    Commit(qty, name, vb::Val(box.valueText()), code.number(), index.data(Qt::EditRole).toInt());
}
// A name of the same spelling as one that holds a shown text, elsewhere.
double again(ui::Grid& ss) {
    const std::string name = ss.getValue(4, 1);
    return vb::Val(name);
}
// A wrapper of Val that is never handed a shown text.
double numOf(const std::string& t) { return vb::Val(t); }
double fromValue(ui::Grid& ss) { return numOf(ss.getValue(2, 1)); }
// The code a label shows, kept where the caption is written from it.
struct Own {
    ui::Label Label2;
    int32_t code_ = 0;
    void show(int32_t code) {
        code_ = code;
        Label2.setCaption(std::to_string(code));
    }
};
// A code typed into a text box, read from its text: the box shows its text
// as typed, with no pattern, so the text is the code it holds.
double typedCode(const ui::ImText& code) { return vb::Val(code.text()); }

#pragma once
// The two states of the basic unit-price form and its code kind, as plain
// rules: which commands and menus each state shows or enables, and the
// choice of the code that identifies a typed price.
//
// The form is idle while no price is being edited (a code is chosen or a new
// price started) and editing while a stored or new price is in its boxes.
// A control a state does not name keeps what it had.
#include <cstdint>
#include <string_view>
#include <vector>

namespace master {

enum class ControlProperty { Visible, Enabled };

struct ControlSetting {
    std::string_view control;  // the form's control or menu name
    ControlProperty property;
    bool value;
};

// After 中止, a deletion and a save.
std::vector<ControlSetting> IdleStateControls();
// After a code has been taken by ENTER or a price found by code 2 or 3;
// 使用明細一覧 is shown only for a stored price (isNewPrice false).
std::vector<ControlSetting> EditingStateControls(bool isNewPrice);

// The code that identifies a typed price: code 1, code 2 or code 3. The
// value is the CodeKind stored in CODE.ini.
enum class CodeKind : int16_t { Code1 = 0, Code2 = 1, Code3 = 2 };

// A click on the option button OptionB1(kind): the kind whose code box gets the focus. When
// kind differs from store CodeKind, CodeKind becomes kind and CODE.ini of
// the data area is written anew; the kind already in force writes nothing.
// A kind outside 0..2 raises 5.
CodeKind ChooseCodeKind(int16_t kind);

}  // namespace master

#pragma once
// How a command is named to the user when a fault stops it: as the window
// shows what was chosen (a button's or a menu entry's caption without its
// access key: "「登録」"), or by the window's title and what was done there
// ("「内訳書」での操作", "「内訳書」を閉じる操作"; "この操作" and
// "この画面を閉じる操作" for a window without a title).
#include <string>
#include <string_view>

class QWidget;

namespace ui {

// The command `what` (a caption; its "&" access key and a "(&X)" after it
// left out) chosen in `widget`'s window; with no `what`, a button's own
// caption, or what was done in the window. "" without a widget.
std::string commandNameOf(const QWidget* widget, std::string_view what = {});

// The closing of the window of `widget`.
std::string closingNameOf(const QWidget* widget);

}  // namespace ui

#pragma once
// The width an item view's style gives the text of an item.
#include <QStyleOptionViewItem>

namespace ui {

// The width in which the item of `option` draws its one line of text: the
// style's text area of the item within its focus margins. The style is
// asked once for each kind of item (its check box, icon and their places,
// the widget and the style): the area it leaves beside them is the same
// for every item of that kind, whatever its width and text.
qreal ItemTextRoom(const QStyleOptionViewItem& option);

}  // namespace ui

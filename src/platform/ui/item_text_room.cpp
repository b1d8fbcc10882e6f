#include "platform/ui/item_text_room.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>
#include <array>

namespace ui {

namespace {

// What the style's text area of an item depends on besides its width.
struct ItemKind {
    const QStyle* style = nullptr;
    const QWidget* widget = nullptr;
    QStyleOptionViewItem::ViewItemFeatures beside;  // a check box, an icon
    QSize decorationSize;
    QStyleOptionViewItem::Position decorationPosition = QStyleOptionViewItem::Left;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool operator==(const ItemKind&) const = default;
};

struct Room {
    ItemKind kind;
    int taken = 0;  // the item's width less the room for its text
};

}  // namespace

qreal ItemTextRoom(const QStyleOptionViewItem& option) {
    if (option.rect.width() <= 0) return 0;  // an item not laid out yet (its size asked)
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const ItemKind kind{style,
                        option.widget,
                        option.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration),
                        option.decorationSize,
                        option.decorationPosition,
                        option.direction};
    static std::array<Room, 4> known{};
    static std::size_t next = 0;
    for (const Room& r : known)
        if (r.kind.style != nullptr && r.kind == kind) return option.rect.width() - r.taken;
    // The area the style gives the text of such an item; asked without its
    // text, which a style measures to place a text that it sets in only
    // part of that area (one that fits in it fits in the whole).
    QStyleOptionViewItem probe(option);
    probe.text.clear();
    probe.features &= ~QStyleOptionViewItem::HasDisplay;
    probe.showDecorationSelected = true;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const int area = style->subElementRect(QStyle::SE_ItemViewItemText, &probe, option.widget).width();
    Room& r = known[next++ % known.size()];
    r = {kind, option.rect.width() - area + 2 * margin};
    return option.rect.width() - r.taken;
}

}  // namespace ui

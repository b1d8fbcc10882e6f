/*
 * Sets up an ImText for masked entry.
 */
#include "platform/ui/im_secret.h"

#include <QLineEdit>

namespace ui {

ImSecret::ImSecret(QWidget* parent) : ImText(parent) {
    // Counted in bytes; the HalfWidth filter makes that six typed characters.
    setMaxLength(6);
    setCharFilter(CharFilter::HalfWidth);
    setImeMode(kImeDisable);
    setEditorPassword(true);
    // 42 is the code of "*".
    lineEditor()->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

}  // namespace ui

#pragma once
// Password box: half-width characters only, at most six by default, each
// shown as "*"; Change on every edit.  No input method.
#include "platform/ui/im_text.h"

namespace ui {

class ImSecret : public ImText {
    Q_OBJECT
public:
    explicit ImSecret(QWidget* parent = nullptr);
};

}  // namespace ui

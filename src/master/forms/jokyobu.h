#pragma once
// JOKYOBU "基本単価登録状況": which basic codes of the data area are in use,
// drawn on the window's own surface as 100 rows of 1000 codes with a mark
// for every code the code index holds, and the count in the caption.
#include <QScrollArea>

#include <cstdint>

#include "platform/ui/form.h"
#include "platform/ui/form_canvas.h"
#include "platform/ui/menus.h"

namespace master {

class JOKYOBU : public ui::Form {
    // First, so that it goes last: the canvas inside it is a member too.
    QScrollArea scroll_;

public:
    JOKYOBU();

    ui::FormCanvas canvas;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;

    // 1 once the chart is drawn (or the drawing was stopped).
    int16_t DrawingFinished = 0;
    // The codes marked by the last drawing.
    int32_t MarkedCount = 0;

protected:
    void Form_Load() override;

private:
    void drawChart();
};

}  // namespace master

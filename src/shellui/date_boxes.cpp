/*
 * Fetches the formats once from the overload without arguments and gives the same three to each
 * box, so one call leaves them alike.
 */
#include "shellui/date_boxes.h"

#include "platform/ui/im_date.h"
#include "shell/era.h"

namespace shell {

void ApplyDateFormats(std::initializer_list<ui::ImDate*> boxes) {
    const DateBoxFormats f = ApplyDateFormats();
    for (ui::ImDate* box : boxes) {
        if (!box) continue;
        box->setDisplayFormat(f.display);
        box->setEditFormat(f.edit);
        box->setCalendarTitleFormat(f.calendarTitle);
    }
}

}  // namespace shell

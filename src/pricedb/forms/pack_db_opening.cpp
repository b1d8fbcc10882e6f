#include "pricedb/forms/pack_db_opening.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"
#include "pricedb/pack_db.h"

namespace pricedb {

bool OpenPackDbForWindow(ui::Form& window, const std::string& title) {
    try {
        OpenPackDb();
        return true;
    } catch (const vb::PlatformError& e) {
        // The user's own stop of the file's check needs no word.
        if (!vb::stoppedByUser(e)) ui::msgBox(e.text(), ui::vbOKOnly | ui::vbExclamation, title);
    }
    window.Unload();
    return false;
}

}  // namespace pricedb

#include "pricedb/forms/register_forms.h"

#include "platform/ui/form_registry.h"
#include "pricedb/forms/db_browser.h"
#include "pricedb/forms/db_pk_editors.h"
#include "pricedb/forms/dbpack.h"
#include "pricedb/forms/pack_lists.h"
#include "shell/form_names.h"

namespace pricedb {

void registerForms() {
    // The four price-database browsers.
    ui::forms().add<DBForm>(shell::form::DBForm);
    ui::forms().add<DBFormBK>(shell::form::DBFormBK);
    ui::forms().add<DBFormM>(shell::form::DBFormM);
    ui::forms().add<DBFormG>(shell::form::DBFormG);
    // The construction-package window.
    ui::forms().add<DBpack>(shell::form::DBpack);
    // The four package table editors.
    ui::forms().add<db_pkKSH>(shell::form::db_pkKSH);
    ui::forms().add<db_pkTNK>(shell::form::db_pkTNK);
    ui::forms().add<db_pkKJN>(shell::form::db_pkKJN);
    ui::forms().add<db_pkTAN>(shell::form::db_pkTAN);
    // The breakdown's recalculation and list of the job's package prices.
    ui::forms().add<packSAI>(shell::form::packSAI);
    ui::forms().add<packDISP>(shell::form::packDISP);
}

}  // namespace pricedb

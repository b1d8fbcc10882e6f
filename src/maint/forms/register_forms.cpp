/*
 * Enters the maintenance window classes in the form registry, each paired as a template argument
 * with its name constant from shell::form; a new window needs its include and its own add call.
 */
#include "maint/forms/register_forms.h"

#include "maint/forms/backmas.h"
#include "maint/forms/backup_form.h"
#include "maint/forms/copy_dat2.h"
#include "maint/forms/copy_data.h"
#include "maint/forms/copymas.h"
#include "maint/forms/copymas2.h"
#include "maint/forms/copymas3.h"
#include "maint/forms/dic_cfg.h"
#include "maint/forms/koji_ly.h"
#include "maint/forms/mojiedit.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"

namespace maint {

void registerForms() {
    // Bound by reference so the entries land in the registry ui::forms() returns, not in a local
    // copy.
    ui::FormRegistry& f = ui::forms();
    f.add<copymas>(shell::form::copymas);
    f.add<copymas2>(shell::form::copymas2);
    f.add<copymas3>(shell::form::copymas3);
    f.add<mojiedit>(shell::form::mojiedit);
    f.add<DicCfg>(shell::form::DicCfg);
    f.add<backmas>(shell::form::backmas);
    f.add<backup>(shell::form::backup);
    // No include is named after backupDb: its class arrives through one of the headers above.
    f.add<backupDb>(shell::form::backupDb);
    f.add<COPYDATA>(shell::form::COPYDATA);
    f.add<copyDAT2>(shell::form::copyDAT2);
    f.add<koji_ly>(shell::form::koji_ly);
}

}  // namespace maint

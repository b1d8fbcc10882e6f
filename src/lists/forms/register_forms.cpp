/*
 * Registers the windows of the lists by calling each group's own register function, so one call
 * makes them all known to the form registry.
 */
#include "lists/forms/register_forms.h"

#include "lists/forms/koji_l_x.h"
#include "lists/forms/ksdk.h"
#include "lists/forms/mei_copy.h"
#include "lists/forms/suuryoub.h"
#include "lists/forms/tanka_b2.h"

namespace lists {

void registerForms() {
    registerPriceListForms();
    registerJobListForms();
    registerSearchLists();
    registerSheetViewers();
    registerReferenceJobForms();
    registerQtyTotalsForms();
    registerWorkTypeForms();
}

}  // namespace lists

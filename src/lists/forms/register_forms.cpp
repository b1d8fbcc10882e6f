#include "lists/forms/register_forms.h"

namespace lists {

void registerForms() {
    registerPriceListForms();
    registerJobListForms();
}

}  // namespace lists

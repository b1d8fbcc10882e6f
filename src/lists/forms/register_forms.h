#pragma once

namespace lists {

// Every window of the lists, added to ui::forms() by name.
void registerForms();
// The basic master's lists: tanka_d, tanka_d2 and BUNSETEI.
void registerPriceListForms();

}  // namespace lists

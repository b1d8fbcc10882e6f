#pragma once

namespace lists {

// Every window of the lists, added to ui::forms() by name.
void registerForms();
// The basic master's lists: tanka_d, tanka_d2 and BUNSETEI.
void registerPriceListForms();
// The job list, the job search and the whole-work list.
void registerJobListForms();

}  // namespace lists

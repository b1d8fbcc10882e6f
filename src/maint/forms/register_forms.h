#pragma once

namespace maint {

// The windows of this folder under their form names.
void registerForms();

}  // namespace maint

#pragma once
// The transfer program's window; only app/tellam's main registers it.
namespace transfer {

void registerForms();

}  // namespace transfer

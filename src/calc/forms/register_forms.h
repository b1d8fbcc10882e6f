#pragma once
// The calculation windows and the calculation groups, registered once by the
// program's main.
namespace calc {

void registerForms();

}  // namespace calc

#pragma once
// The windows of the basic unit-price master, registered by name.
namespace master {

void registerForms();

}  // namespace master

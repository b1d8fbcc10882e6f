#pragma once
// Registers the price-database and construction-package windows with the
// form registry.

namespace pricedb {

void registerForms();

}  // namespace pricedb

#pragma once
// Registers the price-database windows with the form registry.

namespace pricedb {

void registerForms();

}  // namespace pricedb

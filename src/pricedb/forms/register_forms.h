#pragma once
// The windows of the construction packages (src/pricedb/forms).
namespace pricedb {

void registerForms();

}  // namespace pricedb

#pragma once
// The unit-price forms whose record commands share one set of rules: the
// basic form TANKA_MAS and its dialog twin MEITAN, and for the open job's
// own prices the dialog MEITANB and the list TANKA_DB. Where they differ
// (messages, what 削除 asks, which prices) the rules take the form as an
// argument.
namespace master {

enum class PriceForm { TANKA_MAS, MEITAN, MEITANB, TANKA_DB };

// Whether the form works on the job's own prices.
inline bool IsJobPriceForm(PriceForm f) { return f == PriceForm::MEITANB || f == PriceForm::TANKA_DB; }

}  // namespace master

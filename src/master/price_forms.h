#pragma once
// The two basic unit-price forms whose record commands share one set of
// rules: the form TANKA_MAS and its dialog twin MEITAN. Where they differ
// (messages, what 削除 asks) the rules take the form as an argument.
namespace master {

enum class PriceForm { TANKA_MAS, MEITAN };

}  // namespace master

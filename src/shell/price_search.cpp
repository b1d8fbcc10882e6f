#include "shell/price_search.h"

#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "shell/search_words.h"
#include "shell/state.h"

namespace shell {

PriceSearchStart StartPriceSearch(const std::string& boxText, bool unitPrices, bool sheets, std::string& lastText) {
    State& s = state();
    const std::string words = text::trimBlanks(boxText);
    if (!words.empty()) lastText = words;
    s.SearchText = words;
    if (words.empty()) return PriceSearchStart::Closed;
    if (unitPrices && sheets) {
        s.SearchKind = 3;
    } else if (unitPrices) {
        s.SearchKind = 1;
    } else if (sheets) {
        s.SearchKind = 2;
    } else {
        s.SearchKind = 0;
        vb::Beep();
        vb::MsgBox("単価･明細のいずれかあるいは両方をﾁｪｯｸしてください。", vb::vbOKOnly);
        return PriceSearchStart::Refused;
    }
    std::string word = boxText;
    AddSearchWord(word);
    return PriceSearchStart::Started;
}

}  // namespace shell

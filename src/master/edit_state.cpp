/*
 * Gives the price form its control settings for the idle and editing states as lists to apply, and
 * keeps the chosen code kind in the store state and its file.
 */
#include "master/edit_state.h"

#include "platform/vb/error.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {

constexpr auto V = ControlProperty::Visible;
constexpr auto E = ControlProperty::Enabled;

}  // namespace

std::vector<ControlSetting> IdleStateControls() {
    return {{"ComCUT", V, false},   {"ComPUT", V, false},  {"ComMEI", V, false},
            {"ComCANCEL", V, false}, {"ComBUN", E, false},  {"TANKACAL", V, false},
            {"newcode", E, true},    {"KINOU", E, true},    {"SIYOUMEI", V, false}};
}

// ENTER is named only here: the idle list does not bring it back.
std::vector<ControlSetting> EditingStateControls(bool isNewPrice) {
    return {{"ComCUT", V, true},    {"ComPUT", V, true},   {"ComMEI", V, true},
            {"ComCANCEL", V, true}, {"ComBUN", E, true},   {"ENTER", V, false},
            {"newcode", E, false},  {"KINOU", E, false},   {"SIYOUMEI", V, !isNewPrice}};
}

CodeKind ChooseCodeKind(int16_t kind) {
    // Checked before anything changes, so a refused kind leaves both state and file alone.
    if (kind < 0 || kind > 2) vb::raise(vb::err::InvalidCall);
    auto& s = store::state();
    if (kind != s.CodeKind) {
        s.CodeKind = kind;
        store::SaveCodeKind();
    }
    return static_cast<CodeKind>(kind);
}

}  // namespace master

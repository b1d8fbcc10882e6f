#pragma once
// The slots of a chain of sheet windows (the job's MEI_b and the basic
// MEI_MAS each keep ten): one window per slot, made on first use and kept
// after it closes, so that reopening a slot loads the same window again.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace editor {

template <class W, std::size_t N>
using SlotWindows = std::array<std::unique_ptr<W>, N>;

// The window of `slot`, made when the slot has none yet (a slot outside the
// table throws std::out_of_range).
template <class W, std::size_t N>
W& SlotWindow(SlotWindows<W, N>& windows, int16_t slot) {
    auto& w = windows.at(static_cast<std::size_t>(slot));
    if (!w) w = std::make_unique<W>();
    return *w;
}

// The window of `slot` when it exists and is loaded, else nullptr.
template <class W, std::size_t N>
W* LoadedSlotWindow(const SlotWindows<W, N>& windows, int16_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= N) return nullptr;
    W* w = windows[static_cast<std::size_t>(slot)].get();
    return w && w->isLoaded() ? w : nullptr;
}

// Unloads the loaded windows of the deepest slot down to `from`.
template <class W, std::size_t N>
void UnloadSlotsFrom(const SlotWindows<W, N>& windows, int16_t from) {
    for (auto s = static_cast<int16_t>(N - 1); s >= std::max<int16_t>(from, 0); --s)
        if (W* w = LoadedSlotWindow(windows, s)) w->Unload();
}

// The price record of the sheet the loaded window of `slot` was opened on;
// 0 when no window of that slot is loaded.
template <class W, std::size_t N>
int32_t SlotSheetRecord(const SlotWindows<W, N>& windows, int16_t slot) {
    const W* w = LoadedSlotWindow(windows, slot);
    return w ? w->opening().record : 0;
}

// The codes of the sheets the loaded windows of slots 1..slot-1 show,
// outermost first: the sheets a sheet opened in `slot` is nested in.
template <class W, std::size_t N>
std::vector<int32_t> SlotCodesAbove(const SlotWindows<W, N>& windows, int16_t slot) {
    std::vector<int32_t> codes;
    for (int16_t s = 1; s < slot; ++s)
        if (const W* w = LoadedSlotWindow(windows, s)) codes.push_back(w->opening().header.Code);
    return codes;
}

// True while a window of any slot is loaded.
template <class W, std::size_t N>
bool AnySlotLoaded(const SlotWindows<W, N>& windows) {
    for (std::size_t s = 0; s < N; ++s)
        if (LoadedSlotWindow(windows, static_cast<int16_t>(s))) return true;
    return false;
}

}  // namespace editor

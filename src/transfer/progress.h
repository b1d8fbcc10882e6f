#pragma once
// What the long steps of a transfer show while they run: a step text and a
// percentage gauge. The window hands its progress panel in; tests and the
// plain code without a window use the silent one.
#include <cstdint>
#include <string>

namespace transfer {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void text(const std::string&) {}
    virtual void gauge(int /*percent*/) {}
    virtual void hide() {}
};

// The gauge of record i of n whole records: Int(100 × i ÷ n), 0 without records.
int gaugePercent(int32_t i, int32_t n);

}  // namespace transfer

#pragma once
// What a window asks of the calculation menu it opens: the calculation to
// open on, the code of the price it makes, and where the price or sheet the
// calculation makes goes. The opener hands the request to the menu before
// it opens (shellui/open_for_request.h); the menu hands it on to the
// calculation form it opens, with the group and item chosen there, and the
// form opens on it and sends its result by it, so another window made
// active meanwhile can neither change what the form opens on nor take the
// result.
#include <cstdint>
#include <memory>
#include <optional>

#include "shell/held_request.h"

namespace calc {
struct Calculation;
}

namespace shell {

// The windows a calculation's result goes to.
enum class CalcTaker {
    None,              // nobody asked: OK just ends the calculation
    BasicPriceForm,    // the boxes of the master form TANKA_MAS
    BasicPriceDialog,  // the boxes of the basic price dialog MEITAN
    JobPriceDialog,    // the boxes of the job price dialog MEITANB
    BasicSheet,        // the basic sheet of the request's slot (MEI_MAS)
    JobSheet,          // the job sheet of the request's slot (MEI_b)
};

struct CalcRequest {
    CalcTaker resultTo = CalcTaker::None;
    // The sheet that asked (BasicSheet, JobSheet): the slot of the window that
    // shows it, and its price record. The record names the sheet, so that a
    // window of that slot showing another sheet by the time of OK never takes
    // the result; 0 takes the sheet the slot shows then. A sheet made below
    // the deepest window has no window of its own: its slot is the one below
    // the deepest.
    int16_t sheetSlot = 0;
    int32_t sheetRecord = 0;
    // The code of the unit price being made (0: none).
    int32_t tankaCode = 0;
    // The calculation to open on: its group and item (0: none chosen), the
    // answers that go with them, and the figures they were last computed
    // into (the stored calculation as the opener reran it, or what the form
    // left when it closed). Null: nothing chosen, no answers (a new sheet).
    std::shared_ptr<const calc::Calculation> calculation{};

    bool forSheet() const { return resultTo == CalcTaker::BasicSheet || resultTo == CalcTaker::JobSheet; }
    bool operator==(const CalcRequest&) const = default;
};

// A window opened for a calculation request: it keeps the request while it
// is open and forgets it when it closes. It is opened with one and only so
// (shell/held_request.h).
class CalcRequestTaker {
public:
    virtual ~CalcRequestTaker() = default;
    void takeCalcRequest(const CalcRequest& request) { calcRequest_.take(request); }
    // The request the window serves while it is open; none while it is closed.
    const std::optional<CalcRequest>& servedCalcRequest() const { return calcRequest_.whileOpen(); }

protected:
    // The request the window was opened for.
    const CalcRequest& calcRequest() const { return calcRequest_.get(); }
    // Refuses the load of a window opened without one.
    void requireCalcRequest() const { calcRequest_.get(); }
    void forgetCalcRequest() { calcRequest_.forget(); }

private:
    HeldRequest<CalcRequest> calcRequest_;
};

}  // namespace shell

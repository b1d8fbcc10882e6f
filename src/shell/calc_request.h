#pragma once
// What a window asks of the calculation menu it opens: where the price or
// sheet the calculation makes goes. The opener hands the request to the menu
// before it opens (shellui/open_for_request.h); the menu hands it on to the
// calculation form it opens, and the form sends its result by it, so another
// window made active meanwhile cannot take the result.
#include <cstdint>

#include "shell/held_request.h"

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

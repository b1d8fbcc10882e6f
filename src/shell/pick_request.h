#pragma once
// What a window asks of a list or picker it opens: where a picked code goes,
// where the code of a copy goes, where a picked class goes, and which sheet
// window asked. The opener
// hands the request to the window before it loads (shellui/open_for_request.h);
// the window keeps it while it is open and sends its results by it, so a
// picker opened later by another window cannot redirect them.
#include <cstdint>
#include <optional>
#include <string>

#include "shell/held_request.h"

namespace shell {

// The windows a picked or copied unit-price code is handed to.
enum class CodeTaker {
    None,
    Package,         // DBpack
    PackageTable,    // db_pkTNK
    BasicPriceForm,  // TANKA_MAS
    Breakdown,       // uchi
    BasicSheet,      // the MEI_MAS window of the request's slot
    JobSheet,        // the MEI_b window of the request's slot
    ResourcePicker,  // CALS1_1
    IndirectCost,    // KANSETU
    StaysInJob,      // a copy is only stored in the job; no window takes its code
};

// Where the classification picker hands a picked class.
enum class ClassTaker {
    Search,          // the unit-price search lists the class's prices, for the rest of the request
    BasicPriceForm,  // the class box of the basic unit-price form TANKA_MAS
    PriceDialog,     // the class box of the basic price dialog MEITAN
    BasicSheet,      // the class box of the request's basic sheet window (once; then Search)
    RangeSetting,    // the classification of a range of codes (BUNSETEI)
    CorrectionForm,  // the unit-price correction form TANKATEI
    None,
};

struct PickRequest {
    CodeTaker pickTo = CodeTaker::None;  // where a picked code goes
    CodeTaker copyTo = CodeTaker::None;  // where the code of a copy goes; None: no copies offered
    int16_t sheetSlot = 0;               // the slot of the sheet window that asked (BasicSheet, JobSheet)
    ClassTaker classTo = ClassTaker::Search;  // where a class picked in the class picker goes
    // RangeSetting: the codes (from..to) to file under the picked class.
    int32_t rangeFrom = 0, rangeTo = 0;

    // A package window asks: the list offers nothing but the pick.
    bool forPackage() const { return pickTo == CodeTaker::Package || pickTo == CodeTaker::PackageTable; }
    bool operator==(const PickRequest&) const = default;
};

// A window that is opened for a request: it keeps the request while it is
// open and forgets it when it closes. It is opened with one and only so
// (shell/held_request.h).
class PickRequestTaker {
public:
    virtual ~PickRequestTaker() = default;
    void takePickRequest(const PickRequest& request) { request_.take(request); }
    // The request the window serves while it is open; none while it is closed.
    const std::optional<PickRequest>& servedRequest() const { return request_.whileOpen(); }

protected:
    // The request the window was opened for.
    const PickRequest& request() const { return request_.get(); }
    // For a window whose load reads nothing of its request: refuses the
    // load of a window opened without one.
    void requireRequest() const { request_.get(); }
    void forgetRequest() { request_.forget(); }

private:
    HeldRequest<PickRequest> request_;
};

// A window opened about one code (the where-used list of the job's sheets
// lists what uses it; the package window makes the price of it): the opener
// hands the code before the window loads, and the window forgets it when it
// closes.
class CodeQueryTaker {
public:
    virtual ~CodeQueryTaker() = default;
    void takeQueriedCode(int32_t code) { code_.take(code); }

protected:
    int32_t queriedCode() const { return code_.get(); }
    void forgetQueriedCode() { code_.forget(); }

private:
    HeldRequest<int32_t> code_;
};

// What a search list lists, handed by its opener: the prices matching the
// words or, without words, the prices of a class. The class picker is handed
// the class it starts on, and hands the class picked on to what it opens.
struct PriceSearch {
    std::string words{};     // blank separated; empty: the class search (or the whole list)
    int16_t kind = 0;        // 1 unit prices, 2 detail sheets, 3 both
    std::string classKey{};  // Chr(large) Chr(middle) Chr(small) of the class; empty: none
    bool operator==(const PriceSearch&) const = default;
};

// A window handed the search it shows (or the class it starts on) before it
// loads; it keeps it while it is open and forgets it when it closes.
class PriceSearchTaker {
public:
    virtual ~PriceSearchTaker() = default;
    void takeSearch(const PriceSearch& search) { search_ = search; }
    const PriceSearch& searched() const { return search_; }

protected:
    void forgetSearch() { search_ = {}; }

private:
    PriceSearch search_;
};

}  // namespace shell

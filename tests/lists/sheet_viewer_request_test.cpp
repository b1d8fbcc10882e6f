// The sheet viewers are opened on the record picked in their search list:
// with a second list and its viewer open beside, each viewer shows the sheet
// picked in its own list, whatever was picked in the other before it opened;
// a viewer whose opener hands it no record is refused, not opened on a
// record some earlier pick left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/mei_window_fixture.h"
#include "lists/forms/bunken.h"
#include "lists/forms/bunken_b.h"
#include "lists/forms/bunken_b_x.h"
#include "lists/forms/koji_l_x.h"
#include "lists/forms/mei_copy.h"
#include "lists/forms/register_forms.h"
#include "lists/linked_basic_price.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "print/print_jobs.h"
#include "shell/form_names.h"
#include "shellui/open_for_request.h"
#include "store/mei_store_a.h"
#include "store/tanka_store_a.h"

namespace sheet_viewer_request_test {

namespace f = shell::form;

// A search list, the viewer it opens, two composed prices it lists and the
// case of a list that stays open beside it (bunken and bunkenB replace each
// other).
struct ViewerCase {
    const char* list;
    const char* viewer;
    int32_t first, second;
    std::size_t beside;
};

const ViewerCase kCases[] = {
    {f::bunken, f::MEIcopy, 8500, 8600, 2},     // basic sheets
    {f::bunkenB, f::MEIcopyB, 3100, 3200, 2},   // the open job's sheets
    {f::bunkenBX, f::MEIcopyX, 2100, 2200, 1},  // the reference job's sheets
};

class SheetViewerRequest : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        print::registerForms();
        lists::registerForms();
        openBreakdown("38");
        basicPrice(8101, {});
        basicPrice(8500, {{8101, 2}});
        basicPrice(8600, {{8101, 3}});
        jobSheet(3100, {{101, 2}});
        jobSheet(3200, {{101, 3}});
        referenceJob36({{2001, 2}});
        jobSheetIn(job::JobFilesOf(36), 2200, {{2001, 3}});
        ASSERT_TRUE(lists::SetReferenceJob(36));
    }

    static void basicPrice(int32_t code, const std::vector<std::pair<int32_t, double>>& lines) {
        testsupport::AppendLinkedBasicPrice(code, lines);
    }

    // The list of `c` opened for the breakdown, as its command opens it.
    static lists::SearchWindow& openList(const ViewerCase& c) {
        if (c.list == f::bunken) shell::HandSearch(c.list, {.words = "連結", .kind = 3});
        if (c.list == f::bunkenB) shell::HandSearch(c.list, {.words = "明細", .kind = 3});
        shell::OpenForRequest(c.list, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        return ui::forms().get<lists::SearchWindow>(c.list);
    }
    // 明細表表示 on the row of `code` in the list of `c`.
    static void viewFromList(const ViewerCase& c, int32_t code) {
        auto& list = ui::forms().get<lists::SearchWindow>(c.list);
        int row = 0;
        for (int r = 1; r <= list.RowCount(); ++r)
            if (vb::Val(list.ss1.getText(0, r)) == code) row = r;
        ASSERT_GT(row, 0) << code << " not listed in " << c.list;
        list.ss1.setActiveCell(3, row);
        if (c.list == f::bunken) ui::forms().get<lists::bunken>(c.list).MCOPY.click();
        if (c.list == f::bunkenB) ui::forms().get<lists::bunkenB>(c.list).MCOPY.click();
        if (c.list == f::bunkenBX) ui::forms().get<lists::bunkenBX>(c.list).MCOPY.click();
        ASSERT_TRUE(ui::forms().isLoaded(c.viewer)) << c.viewer;
    }
    // The code of the sheet viewer `c` shows.
    static std::string shownCode(const ViewerCase& c) {
        return text::trimBlanks(ui::forms().get<lists::SheetViewer>(c.viewer).Label2.caption());
    }
};

TEST_F(SheetViewerRequest, EachViewerShowsThePickOfItsOwnList) {
    for (const ViewerCase& c : kCases) {
        SCOPED_TRACE(c.viewer);
        const ViewerCase& other = kCases[c.beside];
        openList(c);
        viewFromList(c, c.first);
        EXPECT_EQ(shownCode(c), std::to_string(c.first));
        // A pick in the list beside, then one in the first list again: each
        // viewer shows the pick of its own list.
        openList(other);
        viewFromList(other, other.second);
        viewFromList(c, c.second);
        EXPECT_EQ(shownCode(c), std::to_string(c.second));
        EXPECT_EQ(shownCode(other), std::to_string(other.second));
        viewFromList(other, other.first);
        EXPECT_EQ(shownCode(other), std::to_string(other.first));
        EXPECT_EQ(shownCode(c), std::to_string(c.second));
        for (const char* name : {c.list, other.list}) ui::forms().unload(name);
    }
}

TEST_F(SheetViewerRequest, AViewerHandedNoRecordIsRefused) {
    for (const ViewerCase& c : kCases) {
        SCOPED_TRACE(c.viewer);
        openList(c);
        viewFromList(c, c.first);
        ui::forms().unload(c.viewer);
        // Its opener's request alone: the record of the earlier pick is
        // forgotten with the closing, and nothing else names a sheet.
        shell::HandPickRequest(c.viewer, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        EXPECT_THROW(ui::forms().load(c.viewer), shell::MissingRequest);
        ui::forms().unload(c.viewer);
    }
}

}  // namespace sheet_viewer_request_test

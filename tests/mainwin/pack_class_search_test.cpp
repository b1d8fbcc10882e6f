// The class search reached from the package windows, driven through the
// real windows: 分類 opens the class picker, a class picked there opens the
// basic prices of that class, and the price picked in that list comes back
// into the package window that asked (the code cell of DBpack's active row,
// or the active item's code cell of db_pkTNK, which stores it at once).
#include <gtest/gtest.h>

#include <string>

#include "bunrui/bun_sentaku.h"
#include "lists/forms/bunken.h"
#include "lists/forms/register_forms.h"
#include "master/forms/meitanb.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/fixed_field.h"
#include "pricedb/forms/db_pk_editors.h"
#include "pricedb/forms/dbpack.h"
#include "pricedb/pack_job_fixture.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/class_master.h"
#include "store/tanka_store_a.h"

namespace pack_class_search_test {

using store::cell;

class PackClassSearch : public pricedbtest::PackJobArea {
protected:
    void SetUp() override {
        PackJobArea::SetUp();
        lists::registerForms();
        bunrui::registerForms();
        // Class 1-1-1 "土工 / 掘削 / 砂" with two basic prices filed under it.
        store::ExtendLargeClassFile();
        store::SaveLargeClass(1, "土工");
        store::SaveMiddleClass(1, 1, 0, "掘削");
        store::SaveSmallClass(1, 1, 1, 0, "砂");
        classedPrice(kSand, "川砂", 700);
        classedPrice(kFineSand, "細目砂", 900);
    }
    static void classedPrice(int32_t code, const std::string& name, double price) {
        store::TankaRecordA a;
        a.Code = code;
        a.Name = name;
        a.Spec = "洗い";
        a.Unit = "m3";
        for (int d = 1; d <= 28; ++d) a.Price[d] = price;
        a.ClassCode = kClass;
        store::AppendTankaA(a);
    }
    // In the open picker: the small class of row 1 clicked, which opens
    // the class search while a package window waits for a price.
    static lists::bunken& pickClass() {
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::BUN_SENTAKU));
        auto& picker = ui::forms().get<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU);
        picker.ss3.setActiveCell(1, 1);
        picker.ss3.onClick(1, 1);
        EXPECT_EQ(picker.pickedClass(), store::ClassKey(kClass));
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::bunken));
        return ui::forms().get<lists::bunken>(shell::form::bunken);
    }
    // The row of `code` in the class search double-clicked.
    static void pickPrice(lists::bunken& b, int32_t code) {
        for (int row = 1; row <= b.ss1.maxRows(); ++row)
            if (text::trimBlanks(b.ss1.getText(0, row)) == std::to_string(code)) {
                b.ss1.setActiveCell(3, row);
                b.ss1.onDblClick(3, row);
                return;
            }
        ADD_FAILURE() << code << " is not listed";
    }

    static constexpr int32_t kSand = 4101, kFineSand = 4102;
    static constexpr store::ClassCode kClass{1, 1, 1};
};

// DBpack: 分類 on the material row, a class and then a price picked; the
// price lands in column 11 of that row and prices the item at the basic
// price of the job's district.
TEST_F(PackClassSearch, APickAfterDbpacksClassMenuPricesTheActiveItem) {
    master::MEITANB& d = priceDialog(2100);
    d.Command7.click();
    auto& p = ui::forms().get<pricedb::DBpack>(shell::form::DBpack);
    pricedbtest::chooseTheExample(p);
    ASSERT_EQ(p.calc.ZCode[0], pricedbtest::kMaterialCode);
    ASSERT_EQ(p.imPtanka.value(), 13700);

    p.ss.setActiveCell(11, 11);
    ASSERT_TRUE(p.BUNKENsaku.enabled());
    p.BUNKENsaku.click();
    lists::bunken& b = pickClass();
    EXPECT_EQ(b.RowCount(), 2);
    EXPECT_FALSE(b.COPYTANKA.visible());  // nothing is copied into the job from here

    pickPrice(b, kFineSand);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(p.calc.ZCode[0], kFineSand);
    EXPECT_EQ(p.ss.getText(11, 11), std::to_string(kFineSand));
    EXPECT_EQ(p.ss.getText(9, 11), "900.0");
    EXPECT_EQ(p.ss.getText(13, 11), "細目砂洗い");
    EXPECT_EQ(p.ss.getText(14, 11), "m3");
    EXPECT_EQ(cell(p.calc.ZUnitPrice, 1, 1), dec::Currency::fromInt(900));
    EXPECT_LT(*p.imPtanka.value(), 13700);  // 5,500 of material became 900
    EXPECT_TRUE(p.ComOK.isEnabled());
    // The other rows keep their items.
    EXPECT_EQ(p.ss.getText(11, 2), std::to_string(pricedbtest::kMachineCode));
    EXPECT_EQ(p.calc.RCode[0], pricedbtest::kLabour1Code);

    // The item now has a class: 分類 opens the picker there.
    p.BUNKENsaku.click();
    EXPECT_EQ(ui::forms().get<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU).pickedClass(), store::ClassKey(kClass));

    // Closing the package window closes the search windows it opened.
    p.fmcancel.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::bunken));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::BUN_SENTAKU));
}

// db_pkTNK: its 分類 menu opens the picker; the price picked in the class
// search lands in the active item's code cell, shows its basic price and is
// stored in the package database.
TEST_F(PackClassSearch, APickAfterTheStandardPriceEditorsClassMenuIsStored) {
    master::MEITANB& d = priceDialog(2100);
    ASSERT_TRUE(d.khTANKA.enabled());
    d.khTANKA.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::db_pkTNK));
    auto& t = ui::forms().get<pricedb::db_pkTNK>(shell::form::db_pkTNK);
    t.Combo1.setListIndex(0);  // 材料(1000番未満): items 12 and 7
    ASSERT_EQ(t.ss.getText(1, 2), "7");

    ASSERT_NE(t.BUNKENsaku, nullptr);
    t.ss.setActiveCell(3, 2);  // the name of item 7's first entry
    t.BUNKENsaku->click();
    lists::bunken& b = pickClass();
    pickPrice(b, kSand);

    EXPECT_EQ(dialogs.beeps(), 0);
    EXPECT_EQ(t.ss.getText(5, 2), std::to_string(kSand));
    EXPECT_EQ(t.ss.getText(4, 2), "700.0");
    EXPECT_EQ(t.ss.getText(6, 2), "川砂洗い");
    EXPECT_EQ(t.ss.getText(7, 2), "m3");
    db::Connection c;
    c.open(shell::state().PackDbPath);
    db::Recordset rs;
    rs.open("SELECT CODE01 FROM 標準単価 WHERE ID1 = 3 AND ID2 = 7", c);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("CODE01").toLong(), kSand);
    rs.close();
    c.close();

    ui::forms().unload(shell::form::db_pkTNK);
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::bunken));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::BUN_SENTAKU));
}

}  // namespace

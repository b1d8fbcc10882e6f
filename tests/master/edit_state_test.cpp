// The idle and editing states of the basic unit-price form and the choice
// of the code kind with its CODE.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "master/edit_state.h"
#include "platform/vb/error.h"
#include "store/file_names.h"
#include "store/store_fixture.h"
#include "store/tanka_store_a.h"

namespace edit_state_test {

using master::ControlProperty;
using storetest::StoreTest;

// The controls of the form as visible / enabled flags.
struct Controls {
    std::map<std::string, bool> visible, enabled;
    void apply(const std::vector<master::ControlSetting>& settings) {
        for (const auto& s : settings)
            (s.property == ControlProperty::Visible ? visible : enabled)[std::string(s.control)] = s.value;
    }
};

TEST(TankaEditState, SwitchesSetTheirControls) {
    Controls form;
    form.visible["ENTER"] = true;
    form.visible["TANKACAL"] = true;

    form.apply(master::EditingStateControls(false));  // a stored price
    for (auto c : {"ComCUT", "ComPUT", "ComMEI", "ComCANCEL", "SIYOUMEI"}) EXPECT_TRUE(form.visible[c]) << c;
    EXPECT_FALSE(form.visible["ENTER"]);
    EXPECT_TRUE(form.visible["TANKACAL"]);  // left as it was
    EXPECT_TRUE(form.enabled["ComBUN"]);
    EXPECT_FALSE(form.enabled["newcode"]);
    EXPECT_FALSE(form.enabled["KINOU"]);

    // After 登録: none of 削除, 登録, 代価表, 中止 and 単価計算; 新規 and 機能 usable.
    form.apply(master::IdleStateControls());
    for (auto c : {"ComCUT", "ComPUT", "ComMEI", "ComCANCEL", "TANKACAL", "SIYOUMEI"})
        EXPECT_FALSE(form.visible[c]) << c;
    EXPECT_FALSE(form.visible["ENTER"]);  // the idle switch does not show it again
    EXPECT_FALSE(form.enabled["ComBUN"]);
    EXPECT_TRUE(form.enabled["newcode"]);
    EXPECT_TRUE(form.enabled["KINOU"]);

    // A new, unregistered code: 使用明細一覧 stays hidden.
    form.apply(master::EditingStateControls(true));
    EXPECT_FALSE(form.visible["SIYOUMEI"]);
    EXPECT_TRUE(form.visible["ComPUT"]);
}

class CodeKindTest : public StoreTest {
protected:
    std::filesystem::path codeIni() { return area.path() / std::string(store::files::kCodeKind); }
};

TEST_F(CodeKindTest, ClickingTheKindInForceWritesNothing) {
    EXPECT_EQ(master::ChooseCodeKind(1), master::CodeKind::Code2);
    EXPECT_EQ(area.readText(std::string(store::files::kCodeKind)), "1\r\n");
    EXPECT_EQ(store::state().CodeKind, 1);

    std::filesystem::remove(codeIni());
    EXPECT_EQ(master::ChooseCodeKind(1), master::CodeKind::Code2);  // focus moves again
    EXPECT_FALSE(std::filesystem::exists(codeIni()));

    EXPECT_EQ(master::ChooseCodeKind(2), master::CodeKind::Code3);
    store::state().CodeKind = 0;
    store::LoadCodeKind();
    EXPECT_EQ(store::state().CodeKind, 2);
    EXPECT_EQ(master::ChooseCodeKind(0), master::CodeKind::Code1);
    EXPECT_EQ(area.readText(std::string(store::files::kCodeKind)), "0\r\n");
}

TEST_F(CodeKindTest, OnlyThreeKinds) {
    for (int16_t kind : {-1, 3}) {
        try {
            master::ChooseCodeKind(kind);
            ADD_FAILURE() << kind;
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.number(), vb::err::InvalidCall);
        }
    }
    EXPECT_EQ(store::state().CodeKind, 0);
    EXPECT_FALSE(std::filesystem::exists(codeIni()));
}

}  // namespace

// The window-free seam of questions, input boxes, beeps and the hourglass:
// what reaches the installed window layer, and what happens without one.
#include "platform/vb/interaction.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace interaction_test {

// Records every call as one line; answers input boxes with a fixed text.
class RecordingInteraction : public vb::Interaction {
public:
    int msgBox(const std::string& prompt, int style, const std::optional<std::string>& title) override {
        log.push_back("msgBox " + prompt + " " + std::to_string(style) + " " + title.value_or("<none>"));
        return vb::vbYes;
    }
    std::string inputBox(const std::string& prompt, const std::optional<std::string>& title,
                         const std::string& defaultText) override {
        log.push_back("inputBox " + prompt + " " + title.value_or("<none>") + " [" + defaultText + "]");
        return "1234";
    }
    void beep() override { log.push_back("beep"); }
    void doEvents() override { log.push_back("doEvents"); }
    void beginWait() override { log.push_back("beginWait"); }
    void endWait() override { log.push_back("endWait"); }
    std::vector<std::string> log;
};

// Installs an implementation for a test and puts back the one before it.
struct Installed {
    explicit Installed(vb::Interaction* i) : previous(vb::installInteraction(i)) {}
    ~Installed() { vb::installInteraction(previous); }
    vb::Interaction* previous;
};

TEST(Interaction, CallsReachTheInstalledLayerWithTheirArguments) {
    RecordingInteraction layer;
    Installed scope(&layer);
    EXPECT_EQ(vb::MsgBox("削除しますか？", vb::vbYesNo + vb::vbQuestion, "確認"), vb::vbYes);
    EXPECT_EQ(vb::InputBox("登録コードを入力して下さい", "新規単価作成", " 7000"), "1234");
    EXPECT_EQ(vb::InputBox("名称"), "1234");
    vb::Beep();
    vb::DoEvents();
    EXPECT_EQ(layer.log, (std::vector<std::string>{
                             "msgBox 削除しますか？ 36 確認",
                             "inputBox 登録コードを入力して下さい 新規単価作成 [ 7000]",
                             "inputBox 名称 <none> []",
                             "beep",
                             "doEvents",
                         }));
}

TEST(Interaction, WaitCursorScopesNestAndEndOnEveryExitWhereTheyBegan) {
    RecordingInteraction first;
    RecordingInteraction second;
    Installed scope(&first);
    try {
        vb::WaitCursor outer;
        {
            vb::WaitCursor inner;
        }
        // The layer is swapped while the outer scope is open: its end still
        // goes to the layer that showed the hourglass.
        vb::installInteraction(&second);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(first.log, (std::vector<std::string>{"beginWait", "beginWait", "endWait", "endWait"}));
    EXPECT_TRUE(second.log.empty());
}

TEST(Interaction, WithoutAWindowLayerQuestionsFailAndTheRestDoesNothing) {
    Installed scope(nullptr);
    EXPECT_THROW(vb::MsgBox("削除しますか？"), std::logic_error);
    EXPECT_THROW(vb::InputBox("登録コードを入力して下さい"), std::logic_error);
    vb::Beep();
    vb::DoEvents();
    { vb::WaitCursor hourglass; }
}

}  // namespace

// Esc on every window of the program, opened as the program opens it: a
// dialog closes as its 閉じる or cancel does (the same window state and the
// same messages as that command leaves), a main window stays, and the few
// windows whose Esc means something else say what it means. A window that
// gains or loses its Esc shows up here as a difference; a window added to
// the program without a line here fails the test too.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bunrui/bun_sentaku.h"
#include "every_window.h"
#include "platform/ui/qt_dialogs.h"
#include "shell/file_error.h"

namespace escape_key_test {

namespace f = shell::form;

enum class OnEsc {
    Closes,        // as its 閉じる or cancel command does
    MainWindow,    // where the user works for long: Esc never closes it
    BoxesKeepEsc,  // Esc in a box brings back its last entry; the form stays
    StopButton,    // Esc is its "中止 (Esc)" button; the running job closes it
    NoWindow,      // shows only a common dialog, which Esc cancels
    GoesWithOwner, // the statement beside KANSETU: no command of its own
};

const std::map<std::string, OnEsc>& table() {
    static const std::map<std::string, OnEsc> t = {
        {f::Abouts, OnEsc::Closes},       {f::backmas, OnEsc::Closes},      {f::backup, OnEsc::Closes},
        {f::backupDb, OnEsc::Closes},     {f::bunken, OnEsc::Closes},       {f::bunkenB, OnEsc::Closes},
        {f::bunkenBX, OnEsc::Closes},     {f::bunrui_mas, OnEsc::MainWindow}, {f::BUNSETEI, OnEsc::Closes},
        {f::BUN_SENTAKU, OnEsc::Closes},  {f::CAL1_1, OnEsc::Closes},       {f::CAL2_1, OnEsc::Closes},
        {f::CAL3_1, OnEsc::Closes},       {f::CAL4_1, OnEsc::Closes},       {f::CAL5_1, OnEsc::Closes},
        {f::CAL6_1, OnEsc::Closes},       {f::CAL7_1, OnEsc::Closes},       {f::CAL8_1, OnEsc::Closes},
        {f::CAL9_1, OnEsc::Closes},       {f::CAL10_1, OnEsc::Closes},      {f::CAL12_1, OnEsc::Closes},
        {f::CAL13_1, OnEsc::Closes},      {f::CAL14_1, OnEsc::Closes},      {f::CAL15_1, OnEsc::Closes},
        {f::CAL16_1, OnEsc::Closes},      {f::CALMENU, OnEsc::Closes},      {f::CALP1_1, OnEsc::Closes},
        {f::CALS1_1, OnEsc::Closes},      {f::CASTOP, OnEsc::StopButton},   {f::CASTOP2, OnEsc::StopButton},
        {f::CHIKU_MAS, OnEsc::Closes},    {f::CHK_t, OnEsc::Closes},        {f::copyDAT2, OnEsc::Closes},
        {f::COPYDATA, OnEsc::Closes},     {f::copymas, OnEsc::Closes},      {f::copymas2, OnEsc::Closes},
        {f::copymas3, OnEsc::Closes},     {f::DBForm, OnEsc::Closes},       {f::DBFormBK, OnEsc::Closes},
        {f::DBFormG, OnEsc::Closes},      {f::DBFormM, OnEsc::Closes},      {f::DBpack, OnEsc::Closes},
        {f::db_pkKJN, OnEsc::Closes},     {f::db_pkKSH, OnEsc::Closes},     {f::db_pkTAN, OnEsc::Closes},
        {f::db_pkTNK, OnEsc::Closes},     {f::DicCfg, OnEsc::Closes},       {f::EXCEL, OnEsc::Closes},
        {f::fontset, OnEsc::NoWindow},    {f::HACHU, OnEsc::Closes},        {f::hosei_mas, OnEsc::Closes},
        {f::JISHA, OnEsc::Closes},        {f::JOKYOBU, OnEsc::Closes},      {f::KANSETU, OnEsc::MainWindow},
        {f::KEIHIMAS, OnEsc::Closes},     {f::keihiss, OnEsc::GoesWithOwner}, {f::kenstop, OnEsc::StopButton},
        {f::KIJUNm, OnEsc::Closes},       {f::KOJI_KEN, OnEsc::Closes},     {f::koji_l, OnEsc::Closes},
        {f::koji_lX, OnEsc::Closes},      {f::koji_ly, OnEsc::Closes},      {f::KOUMOKUK, OnEsc::Closes},
        {f::KOUMOKUZ, OnEsc::Closes},     {f::KSDK, OnEsc::Closes},         {f::KTOROKU, OnEsc::MainWindow},
        {f::MainMenu, OnEsc::MainWindow}, {f::MEIcopy, OnEsc::Closes},      {f::MEIcopyB, OnEsc::Closes},
        {f::MEIcopyX, OnEsc::Closes},     {f::MEITAN, OnEsc::BoxesKeepEsc}, {f::MEITANB, OnEsc::BoxesKeepEsc},
        {f::MEI_b, OnEsc::MainWindow},    {f::MEI_MAS, OnEsc::MainWindow},  {f::mojiedit, OnEsc::Closes},
        {f::packDISP, OnEsc::Closes},     {f::packSAI, OnEsc::Closes},      {f::PASSET, OnEsc::Closes},
        {f::prstop, OnEsc::StopButton},   {f::ROSEN, OnEsc::Closes},        {f::SHOKEI, OnEsc::Closes},
        {f::SHOKI, OnEsc::Closes},        {f::STARTSET, OnEsc::Closes},     {f::suuryoub, OnEsc::Closes},
        {f::tani_mas, OnEsc::Closes},     {f::tankaall, OnEsc::Closes},     {f::TANKATEI, OnEsc::Closes},
        {f::tanka_B2, OnEsc::Closes},     {f::tanka_d, OnEsc::Closes},      {f::tanka_d2, OnEsc::Closes},
        {f::TANKA_DB, OnEsc::Closes},     {f::TANKA_MAS, OnEsc::BoxesKeepEsc}, {f::tanka_p, OnEsc::Closes},
        {f::uchi, OnEsc::MainWindow},     {f::yakan, OnEsc::Closes},        {f::zei_mas, OnEsc::Closes},
        {f::ZENTAI, OnEsc::MainWindow},   {f::Zkoji_l, OnEsc::Closes},
    };
    return t;
}

// What a window left behind: whether it is loaded and in sight, the
// messages shown, and whether the program ended.
struct After {
    bool loaded = false, visible = false, ended = false;
    std::vector<std::string> messages;
    bool operator==(const After&) const = default;
};

std::ostream& operator<<(std::ostream& o, const After& a) {
    o << "loaded " << a.loaded << ", in sight " << a.visible << ", ended " << a.ended << ", messages";
    for (const auto& m : a.messages) o << " 「" << m << "」";
    return o;
}

class EscapeKey : public mainwintest::EveryWindow, public ::testing::WithParamInterface<std::string> {
protected:
    // Opens the window afresh and runs `act` on it.
    After run(const std::string& name, const std::function<void(ui::Form&)>& act) {
        ui::forms().reset();
        shell::registerProgramForms();
        dialogs.clear();
        ended = false;
        ui::Form* form = openAsTheProgramDoes(name);
        EXPECT_NE(form, nullptr) << name << " did not open: " << unexpected;
        if (!form) return {};
        dialogs.clear();
        try {
            act(*form);
        } catch (const shell::ProgramEnded&) {
        }
        QApplication::processEvents();
        return {form->isLoaded(), form->isVisible(), ended, dialogs.messages()};
    }
    static void pressEsc(ui::Form& form) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &form ? focus : &form, Qt::Key_Escape);
    }
};

TEST_P(EscapeKey, ClosesADialogAsItsCloseCommandDoes) {
    const std::string name = GetParam();
    const OnEsc expected = table().at(name);
    const After esc = run(name, pressEsc);
    switch (expected) {
    case OnEsc::Closes: {
        const After close = run(name, [](ui::Form& form) { form.runCloseAction(); });
        EXPECT_TRUE(!esc.visible || esc.ended) << esc;  // the password prompt's cancel ends the program
        EXPECT_EQ(esc, close);
        break;
    }
    case OnEsc::StopButton:
        // prstop unloads itself with its button; the others wait for the job.
        EXPECT_EQ(esc.visible, name != f::prstop) << esc;
        break;
    default:
        EXPECT_TRUE(esc.loaded && esc.visible) << esc;
        EXPECT_FALSE(esc.ended);
    }
}

std::vector<std::string> tableNames() {
    std::vector<std::string> out;
    for (const auto& [name, _] : table()) out.push_back(name);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, EscapeKey, ::testing::ValuesIn(tableNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

class EscapeTable : public mainwintest::EveryWindow {};

// Every registered window has its line, and no line names a window that is
// not registered.
TEST_F(EscapeTable, NamesEveryRegisteredWindow) {
    std::vector<std::string> registered = ui::forms().names();
    std::sort(registered.begin(), registered.end());
    std::vector<std::string> listed = tableNames();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(registered, listed);
}

// The real question box: Esc on 「実行していいですか？」 of a recalculation
// answers いいえ, and nothing is recalculated.
TEST_F(EscapeTable, EscOnARecalculationQuestionAnswersNo) {
    ui::QtDialogProvider qt;
    ui::ScopedDialogProvider real(qt);
    auto& picker = dynamic_cast<bunrui::BUN_SENTAKU&>(*openAlone(f::BUN_SENTAKU));
    const auto before = areaFiles();
    QString asked;
    QTimer::singleShot(0, [&asked] {
        for (int i = 0; i < 200; ++i) {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = box->text();
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            QApplication::processEvents();
        }
    });
    picker.CALC1.click();
    // The sample's large class 1, on the active row, named above the question.
    EXPECT_EQ(asked.toStdString(), " 1-  -   労務\n\n実行していいですか？");
    EXPECT_FALSE(ui::forms().isLoaded(f::CASTOP));
    EXPECT_EQ(areaFiles(), before);
}

}  // namespace escape_key_test

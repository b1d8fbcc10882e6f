#pragma once
// MainMenu: the main window between the estimating work and the maintenance
// functions.  Shows the current data area, the disk figures and the product
// caption with the own company's name.
#include <array>
#include <memory>
#include <optional>

#include <QPoint>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gauge_panel.h"
#include "platform/ui/menus.h"
#include "shell/product_caption.h"

namespace shell {

// The page of new data on the publisher's site (the site address is ours to set).
inline constexpr const char* kNewDataPage = "https://www.example.com/new-data.htm";

class MainMenu : public ui::Form {
public:
    MainMenu();

    ui::CommandButton ComNewChk;
    ui::CommandButton Command3D1;
    ui::Label Label1;
    std::array<ui::Label, 2> LabDISK;
    ui::GaugePanel SSPanel1;

    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& kihontanka;
    ui::MenuItem& DATASHORI;
    ui::MenuItem& DATASET;
    ui::MenuItem& kihoncp;
    ui::MenuItem& BUNRUICP;
    ui::MenuItem& sonotacp;
    ui::MenuItem& datapack;
    ui::MenuItem& PASS;
    ui::MenuItem& dicdbset;
    ui::MenuItem& DICon;
    ui::MenuItem& DicOff;
    ui::MenuItem& JISHAX;
    ui::MenuItem& serekiwarekiSET;
    std::array<ui::MenuItem*, 2> wareki;
    ui::MenuItem& helpmenu;
    ui::MenuItem& GOTOHP;
    ui::MenuItem& HELP;
    ui::MenuItem& helpu;
    ui::MenuItem& version;

    // The caption rule, also used by the own-company form after it stores.
    static std::string captionFor(const std::string& companyName);

    void ShowDiskSpace();
    void CheckEraMenu();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;
    void Form_Unload(int16_t& cancel) override;

private:
    // Unloads the menu and makes `form` the main window.
    void switchTo(const char* command, const char* form);
    void ComNewChk_Click();
    void GOTOHP_Click();
    void wareki_Click(int index);
    void DICon_Click();
    void DicOff_Click();

    // Where the menu stood when it last closed in this run: a window that
    // took its place gives it back there, not at its first place again.
    std::optional<QPoint> keptPlace_;
};

}  // namespace shell

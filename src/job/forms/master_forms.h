#pragma once
// HACHU "発注者マスター" and ROSEN "路線マスター": the orderer and route
// name lists of the data area, edited in a grid of 99 rows whose row number
// is the code. Every row is written back when the window is unloaded after a
// name was changed; a list only looked at writes nothing.
#include <string>
#include <vector>

#include "job/master_files.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "shell/form_names.h"

namespace job {

class MasterListForm : public ui::Form {
public:
    MasterListForm(const char* name, MasterKind kind);

    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& HELP;

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    MasterKind kind_;
    std::vector<std::string> loaded_;  // the names as the grid showed them when loaded
};

class HACHU : public MasterListForm {
public:
    HACHU() : MasterListForm(shell::form::HACHU, MasterKind::Orderer) {}
};

class ROSEN : public MasterListForm {
public:
    ROSEN() : MasterListForm(shell::form::ROSEN, MasterKind::Route) {}
};

}  // namespace job

#pragma once
// keihiss "間接工事費": the read-only statement of the last indirect-cost
// computation of the open job, beside the indirect-cost window.
#include "job/keihi_statement.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"

namespace job {

class keihiss : public ui::Form {
public:
    keihiss();

    ui::Grid ss;

    // Rewrites the rows (WriteKeihiStatement of the indirect-cost window).
    void write(const KeihiStatement& statement);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void SetupKeihiGrid();
};

}  // namespace job

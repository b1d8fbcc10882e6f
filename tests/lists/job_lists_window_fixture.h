#pragma once
// The breakdown window on the sample data area with the list windows it
// opens (suuryoub, KSDK, tanka_B2) registered, job prices and sheet lines
// made through the stores for the job the test opened, and the preview's
// PDF read back.
#include <filesystem>
#include <string>

#include "editor/uchi_window_fixture.h"
#include "lists/forms/register_forms.h"
#include "master/forms/register_forms.h"
#include "print/print_jobs.h"
#include "print/tanka_p.h"
#include "shell/print_handover.h"
#include "store/mei_store.h"
#include "store/tanka_store_b.h"
#include "support/program_output.h"

namespace liststest {

class JobListsWindow : public editortest::UchiWindow {
protected:
    void SetUp() override {
        UchiWindow::SetUp();
        print::registerForms();
        master::registerForms();
        lists::registerForms();
    }
    // A job price of 2,500 (secondary product 100) in m2; `composed` gives
    // it a detail sheet.
    static int32_t jobPrice(int32_t code, const std::string& name, bool composed) {
        store::TankaRecordB p;
        p.Code = code;
        p.Name = name;
        p.Unit = "m2";
        p.Price = {0, 2500};
        p.NijiPrice = {0, 100};
        if (composed) p.MeisaiMark = "+";
        return store::AppendTankaB(job::ShownJobFiles(), p);
    }
    static void sheetLine(int32_t owner, int32_t component, double qty = 0) {
        store::MeiLineRecord l;
        l.OwnerCode = owner;
        l.ComponentCode = component;
        l.Quantity = {qty, qty};
        store::AppendMeiLine(job::ShownJobFiles(), l);
    }
    // The open preview saved through its PDF command as `name` in the data
    // area, read back with pdftotext (empty when it was not written).
    std::string previewPdfText(const std::string& name) {
        auto& preview = ui::forms().get<print::tanka_p>(shell::kPreviewForm);
        const std::string path = area.path().string() + "/" + name;
        dialogs.answerFile(path).answer(ui::vbOK);
        preview.makePDF.click();
        if (!std::filesystem::exists(path)) return {};
        return testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    }
};

}  // namespace liststest

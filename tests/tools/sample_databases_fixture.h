#pragma once
// The sample installation's data area, sample job and databases (the three
// price databases and the package database in the shared folder), with the
// job price dialog opened on a new code as the breakdown opens it: the
// windows that read the databases are tried from there.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "job/koji_store.h"
#include "job/state.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "pricedb/forms/register_forms.h"
#include "shell/file_names.h"
#include "shell/form_names.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "support/data_area.h"
#include "tools/sample_area.h"
#include "tools/sample_job.h"
#include "tools/sample_pack_db.h"
#include "tools/sample_price_dbs.h"

namespace sampletest {

class SampleDatabases : public testsupport::DataArea {
protected:
    void prepareArea() override {
        sample::writeSampleArea(area.path().string());
        sample::writeSampleJob(area.path().string());
        const std::string adata = root.path().string() + "/adata/";
        sample::writeSamplePriceDatabases(adata);
        sample::writeSamplePackDatabase(adata + std::string(shell::files::kPackDb));
    }
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        master::registerForms();
        pricedb::registerForms();
        shell::InitDataPaths();
        job::FindJobSlot(sample::kSampleJobNo);
        job::state().CurrentJobNo = sample::kSampleJobNo;
        job::ReadKojiRecord(job::state().CurrentJobRecord);
        shell::state().CurrentDistrict = sample::kSampleJobDistrict;
    }
    void TearDown() override {
        ui::forms().reset();
        DataArea::TearDown();
    }
    // The job price dialog on a new code, as the breakdown opens it.
    master::MEITANB& priceDialog(int32_t code) {
        shell::state().WorkArea = 1;
        shell::HandPickRequest(shell::form::MEITANB, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        ui::forms().openCompanion(shell::form::MEITANB, opener, ui::OpenerMode::Keep);
        auto& d = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
        d.show();
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        d.imText1.setText(std::to_string(code));
        d.ENTER.setValue(true);
        return d;
    }

    ui::ScriptedDialogs dialogs;
    ui::Form opener{"opener"};
};

}  // namespace sampletest

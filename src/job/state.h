#pragma once
// Shared state of the job folder: the values of one job and of the reference
// masters that the windows of the whole program read.
#include <cstdint>

#include "job/company_record.h"

namespace job {

struct State {
    CompanyRecord CompanyBuffer;  // own company in use
    int16_t CurrentCompanyNo = 0; // its record number in K-NAME.mas (1 after start-up)
    int16_t TaxRate = 0;          // consumption-tax rate in percent (zei.mas)

    // Back to the values of a program that has not started yet (for tests).
    void reset();
};

State& state();

}  // namespace job

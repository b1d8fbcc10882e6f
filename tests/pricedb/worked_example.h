#pragma once
// The worked example of the test package database (pack_db_fixture.h) in the
// package window: the job's prices of its four items, and its package and
// conditions chosen (土木工事, work type 187, 大型, B種, 特殊: composition 12,
// 13,700 at those prices).
#include <string>

#include "job/koji_store.h"
#include "pricedb/forms/dbpack.h"
#include "pricedb/pack_db_fixture.h"
#include "store/tanka_store_b.h"

namespace pricedbtest {

// The job's price of each item, per hr.
inline void priceTheExampleItems() {
    for (auto [code, price] : {std::pair{kMachineCode, 12000.0}, std::pair{kLabour1Code, 22000.0},
                               std::pair{kLabour2Code, 15000.0}, std::pair{kMaterialCode, 5500.0}}) {
        store::TankaRecordB b;
        b.Code = code;
        b.Name = "品目" + std::to_string(code);
        b.Unit = "hr";
        b.Price = {price, price};
        store::AppendTankaB(job::ShownJobFiles(), b);
    }
}

inline void chooseTheExample(pricedb::DBpack& p) {
    p.Combo2.setListIndex(0);
    p.Combo1[0]->setListIndex(0);
    p.Combo1[1]->setListIndex(2);
    p.Combo1[2]->setListIndex(1);
    p.Combo1[3]->setListIndex(1);
}

}  // namespace pricedbtest

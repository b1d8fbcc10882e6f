#pragma once
// The district names of the data area (N_TKUBUN.MAS, 28 records of 30 bytes)
// and the current district (NOWKUBU3.INI of the program folder): what the
// district-names window loads and stores, and the district pick of the basic
// unit-price form.
#include <array>
#include <cstdint>
#include <string>

#include "store/record_codec.h"

namespace master {

inline constexpr int kDistrictCount = 28;
inline constexpr int kDistrictNameBytes = 30;

// What the district-names window shows when it opens: the 28 names with
// trailing blanks removed (district 1 first) and the district to choose.
struct DistrictMasterView {
    std::array<std::string, kDistrictCount> Names;
    int16_t Chosen = 1;
};

// Reads the names into store DistrictNames and the stored current district
// into shell CurrentDistrict (replacing the value in memory; 1 when
// NOWKUBU3.INI is missing or holds no district 1..28). A missing name file
// gives blank names. Never raises.
DistrictMasterView LoadDistrictMaster();

// The window's 閉じる: record i of N_TKUBUN.MAS := box i-1 left-aligned in 30
// bytes (blank-padded, cut at a character boundary), and DistrictNames(i)
// := that padded text; then NOWKUBU3.INI := shell CurrentDistrict. File
// errors reach the caller.
void SaveDistrictMaster(const std::array<std::string, kDistrictCount>& boxes);

// A pick of district `district` in the basic unit-price form's district list:
// it becomes the current district and is stored in NOWKUBU3.INI at once. When
// the form holds a stored price (`storedRecordNo` > 0, 0 for a new price) the
// record is read again into TankaBufferA and its 28 prices and secondary
// prices replace the form's working copies, dropping prices typed and not
// stored. File errors reach the caller.
void PickDistrict(int16_t district, int32_t storedRecordNo, store::DistrictArray<double>& formPrice,
                  store::DistrictArray<double>& formSecondary);

}  // namespace master

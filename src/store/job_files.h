#pragma once
// Where a store works, handed to it as a value: a data area (its folder and
// the district whose basic prices a computation uses) and the own files of
// one job in an area. No store reads the job or the area from shared state,
// so two windows, or a window and a copy into another area, can work on
// different jobs and areas at the same time.
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

// A price district as the computations use it: 1..28, another value counts as 1.
inline int DistrictOr1(int district) { return district >= 1 && district <= 28 ? district : 1; }

// A data area: its folder, ending in "/", and the price district of the
// computations that price basic prices.
struct Area {
    std::string folder;
    int16_t district = 1;

    // folder & name.
    std::string file(std::string_view name) const { return folder + std::string(name); }
    int districtOr1() const { return DistrictOr1(district); }
};

// The files of one job: folder & base & extension, base being "n" & the
// seven-digit job number (a job copy being built names a base inside a
// folder of the area, "JOBCOPY.TMP/n0000301"). The job's basic prices are
// those of the area the folder is.
struct JobFiles {
    std::string folder;  // the job's data area, ending in "/"
    std::string base;    // empty: no job

    std::string path(std::string_view extension) const { return folder + base + std::string(extension); }
    // The job's area with the given price district.
    Area area(int16_t district) const { return {folder, district}; }
    bool none() const { return base.empty(); }
    bool operator==(const JobFiles&) const = default;
};

// The data area the program has open (shell DataFolderPath) with the current
// district (shell CurrentDistrict): what code serving the open area works on.
Area OpenArea();

}  // namespace store

#pragma once
// The classification master files of the data area: bun1.mas (large classes,
// record n = class n), bun2.mas with its index bunIX2.MAS (one byte per
// record: the large class) and bun3.mas with bunIX3.MAS (two bytes per record:
// the large and middle class). Records are read into and written from the
// Bunrui buffers of store::state(); each call opens and closes its files.
#include <cstdint>

namespace store {

// Create the files of a level when they are missing (an area without them
// simply has no classes).
void OpenBunrui1();
void OpenBunrui2();
void OpenBunrui3();

// A record beyond the end of its file reads with a blank name (the rest of
// the buffer keeps what it held); a record cut short raises 62.
void ReadBunrui1(int32_t n);
void ReadBunrui2(int32_t r);
void ReadBunrui3(int32_t r);

void WriteBunrui1(int32_t n);
// The record and its index slot (large class; large and middle class).
void WriteBunrui2(int32_t r);
void WriteBunrui3(int32_t r);
// Appended at (file length \ 30) + 1, with its slot; the record number.
int32_t AppendBunrui2();
int32_t AppendBunrui3();

}  // namespace store

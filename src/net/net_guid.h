#pragma once
// GUID: the 16-byte identifier of a service provider and of a session instance. Compared
// and copied as raw bytes.
#include <cstdint>
#include <cstring>

#pragma pack(push, 1)
struct GUID {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};
#pragma pack(pop)
static_assert(sizeof(GUID) == 16);

inline bool GuidEqual(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

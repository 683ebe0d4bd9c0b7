// Gauge headers and the seven routines that every header names.
#pragma once

#include "host_entry.h"
#include "records.h"

namespace body {
uint32_t routine_1();
uint32_t routine_2(uint32_t value);
uint32_t routine_3();
uint32_t routine_4();
uint32_t routine_5(uint32_t value);
uint32_t routine_6();
uint32_t routine_7();
}  // namespace body
// These are the addresses of the __stdcall entries, not of the bodies, so a header can store them
// as they are. Only the declaration of call is visible here; its code is instantiated beside the
// bodies in module/linkage.cpp.
inline constexpr auto routine_1 = host_entry<body::routine_1>;
inline constexpr auto routine_2 = host_entry<body::routine_2>;
inline constexpr auto routine_3 = host_entry<body::routine_3>;
inline constexpr auto routine_4 = host_entry<body::routine_4>;
inline constexpr auto routine_5 = host_entry<body::routine_5>;
inline constexpr auto routine_6 = host_entry<body::routine_6>;
inline constexpr auto routine_7 = host_entry<body::routine_7>;

constexpr int kGaugeNameSlot = 8;

#pragma pack(push, 4)
// A gauge header with its name in the 8-byte slot just before it.
struct NamedGaugeHeader {
  char name[kGaugeNameSlot];
  GaugeHeader header;
};
#pragma pack(pop)
static_assert(offsetof(NamedGaugeHeader, header) == kGaugeNameSlot);

// Only the address of self.name is taken, so self may be the object still being initialised; it
// must be the one the result is stored in.
template <int N>
constexpr NamedGaugeHeader gauge_header(NamedGaugeHeader& self, const char (&name)[N],
                                        ElementHeader* const* root_cell, uint32_t size_x,
                                        const MouseRect* mouse_table, ServiceCallback service) {
  // N counts the terminating zero, which leaves seven characters at most: "adi1" gives N = 5, and
  // bytes 5 to 7 keep the zeros of g{}.
  static_assert(N <= kGaugeNameSlot, "gauge names fit their 8-byte slot");
  NamedGaugeHeader g{};
  for (int i = 0; i < N; ++i) g.name[i] = name[i];
  g.header.version = kGaugeVersion;
  // Points into self because g, with its own copy of the name, is gone after the return.
  g.header.name = self.name;
  g.header.elements = root_cell;
  g.header.routine_1 = routine_1;
  g.header.routine_2 = routine_2;
  g.header.routine_3 = routine_3;
  g.header.routine_4 = routine_4;
  g.header.routine_5 = routine_5;
  g.header.routine_6 = routine_6;
  g.header.routine_7 = routine_7;
  g.header.size_x = size_x;
  g.header.mouse_table = mouse_table;
  g.header.service = service;
  return g;
}

// The code of the host entries (module/host_entry.h), for the files that define their
// bodies. Each such file instantiates the entries of its bodies explicitly, one line each:
//   template struct HostEntry<body::hsi_card_angle>;
// A body whose entry is not instantiated leaves the link with an undefined symbol.
#pragma once

#include "host_entry.h"
#include "x87_mode.h"

// An update callback's result leaves as the f64 itself (x87::as_f64). Being a store, it also
// keeps the whole computation ahead of the host's control word coming back.
template <typename T>
constexpr bool kReturnsFloat = false;
template <>
constexpr bool kReturnsFloat<double> = true;

// The body and everything it calls are inlined into the entry, so that the host's call costs
// one call, as a plain __stdcall callback would.
template <typename Result, typename... Args, Result (*body)(Args...)>
[[gnu::flatten]] Result CORVANE_STDCALL HostEntry<body>::call(Args... args) {
  const x87::ModuleMode mode;
  if constexpr (kReturnsFloat<Result>) {
    return x87::as_f64(body(args...));
  } else {
    return body(args...);
  }
}

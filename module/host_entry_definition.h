// The code of the host entries (module/host_entry.h), for the files that define their
// bodies. Each such file instantiates the entries of its bodies explicitly, one line each:
//   template struct HostEntry<body::hsi_card_angle>;
// A body whose entry is not instantiated leaves the link with an undefined symbol.
#pragma once

#include "host_entry.h"
#include "x87_mode.h"

template <typename T>
constexpr bool kReturnsFloat = false;
template <>
constexpr bool kReturnsFloat<double> = true;

// The body and everything it calls are inlined into the entry, so that the host's call costs
// one call, as a plain __stdcall callback would. An update callback's result is stored before
// the host's environment comes back and pushed after it, since that environment holds the
// host's empty register stack. The store also makes it the f64 itself: the x87 keeps a wider
// exponent than f64 in its registers even at 53-bit precision, and an overflow becomes the
// infinity, as it would on f64 hardware.
template <typename Result, typename... Args, Result (*body)(Args...)>
[[gnu::flatten]] Result CORVANE_STDCALL HostEntry<body>::call(Args... args) {
  if constexpr (kReturnsFloat<Result>) {
    volatile double result;
    {
      const x87::ModuleMode mode;
      result = body(args...);
    }
    return result;
  } else {
    const x87::ModuleMode mode;
    return body(args...);
  }
}

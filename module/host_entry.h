// Every call from the host enters the module through a host entry: the 32-bit __stdcall
// function that the records name, around a plain function, its body, that does the work.
// The entry gives the body the x87 mode of module/x87_mode.h and the host its own x87 state back,
// so that rule is written once for all of them. The records take host_entry<body>; the
// entry's code is made beside its body (module/host_entry_definition.h), where the body is
// inlined into it.
#pragma once

#include "abi.h"

template <auto body>
struct HostEntry;

template <typename Result, typename... Args, Result (*body)(Args...)>
struct HostEntry<body> {
  static Result CORVANE_STDCALL call(Args... args);
};

template <auto body>
inline constexpr auto host_entry = &HostEntry<body>::call;

// `corvane-bench inspect`: what the host sees of a module.
#pragma once

#include <ostream>

#include "host/loaded_module.h"

void print_module(LoadedModule& module, std::ostream& out);

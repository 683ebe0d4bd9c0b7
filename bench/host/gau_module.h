// The shipped corvane.gau, loaded by the PE loader, as the host sees a module.
#pragma once

#include <memory>
#include <string>

#include "loaded_module.h"

namespace host {

// Loads the PE DLL at path with a fresh image (module-wide state starts afresh on every load);
// its instance handle is the image base. Throws pe::PeError (a std::runtime_error) naming the
// file and the reason: a damaged file, an import without a stand-in, a missing export.
std::unique_ptr<LoadedModule> load_gau_module(const std::string& path);

}  // namespace host

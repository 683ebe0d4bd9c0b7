// Which pictures a render uses: a directory the user names, else the bitmap resources behind
// the module's instance handle (the ELF build's are corvane.gau's), else the artwork the
// build drew.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bench/host/loaded_module.h"
#include "bench/picture/picture_source.h"

namespace run {

std::unique_ptr<picture::PictureSource> choose_pictures(
    const host::LoadedModule& module, const std::optional<std::string>& directory);

// Makes another source of a run's pictures, for a thread of its own (each worker of a render
// decodes its own); called on the thread that runs the module.
using PictureSourceMaker = std::function<std::unique_ptr<picture::PictureSource>()>;

}  // namespace run

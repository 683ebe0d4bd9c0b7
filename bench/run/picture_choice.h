// Which pictures a render uses: a directory the user names, else the module's own bitmap
// resources, else (the ELF build carries no resources) the artwork the build drew for it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "bench/host/loaded_module.h"
#include "bench/render/picture_source.h"

std::unique_ptr<PictureSource> choose_pictures(const LoadedModule& module,
                                               const std::optional<std::string>& directory);

/*
 * Picks one of three picture loaders and wraps it in a cached source, together with a text that
 * says where the pictures come from.
 */
#include "picture_choice.h"

#include "bench/picture/bmp_directory.h"
#include "bench/picture/module_resources.h"
#include "bench/project_paths.h"

using host::LoadedModule;
using picture::bmp_directory_loader;
using picture::CachedPictureSource;
using picture::module_resource_loader;
using picture::PictureSource;

namespace run {

std::unique_ptr<PictureSource> choose_pictures(const LoadedModule& module,
                                               const std::optional<std::string>& directory) {
  // A named directory wins even when the module has pictures of its own; its path doubles as the
  // text.
  if (directory) {
    return std::make_unique<CachedPictureSource>(bmp_directory_loader(*directory), *directory);
  }
  // A null handle means there are no resources to read, and the drawn artwork is used instead.
  if (void* instance = module.instance_handle()) {
    return std::make_unique<CachedPictureSource>(module_resource_loader(instance),
                                                 module.description());
  }
  const std::string artwork = project::drawn_artwork().string();
  return std::make_unique<CachedPictureSource>(bmp_directory_loader(artwork), artwork);
}

}  // namespace run

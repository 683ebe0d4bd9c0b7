/*
 * Chooses where pictures are read from, in falling order of preference, and wraps the loader in a
 * new CachedPictureSource on each call, so two threads need not share one.
 */
#include "picture_choice.h"

#include "bench/project_paths.h"
#include "bench/render/bmp_directory.h"
#include "bench/render/module_resources.h"

using host::LoadedModule;
using render::bmp_directory_loader;
using render::CachedPictureSource;
using render::module_resource_loader;
using render::PictureSource;

namespace run {

std::unique_ptr<PictureSource> choose_pictures(const LoadedModule& module,
                                               const std::optional<std::string>& directory) {
  // A named directory wins outright: when it lacks a picture, nothing here turns to the module
  // instead.
  if (directory) {
    return std::make_unique<CachedPictureSource>(bmp_directory_loader(*directory), *directory);
  }
  // A null handle means there are no resources to read, which leaves the artwork.
  if (void* instance = module.instance_handle()) {
    return std::make_unique<CachedPictureSource>(module_resource_loader(instance),
                                                 module.description());
  }
  const std::string artwork = project::drawn_artwork().string();
  return std::make_unique<CachedPictureSource>(bmp_directory_loader(artwork), artwork);
}

}  // namespace run

#include "picture_choice.h"

#include <stdexcept>

#include "bench/render/bmp_directory.h"

std::unique_ptr<PictureSource> choose_pictures(const LoadedModule& module,
                                               const std::optional<std::string>& directory) {
  if (directory) {
    return std::make_unique<CachedPictureSource>(bmp_directory_loader(*directory), *directory);
  }
  if (module.instance_handle()) {
    throw std::runtime_error(module.description() + ": reading its bitmap resources is not "
                             "available in this build; name a picture directory with --pictures");
  }
  return std::make_unique<CachedPictureSource>(bmp_directory_loader(CORVANE_ARTWORK_DIR),
                                               CORVANE_ARTWORK_DIR);
}

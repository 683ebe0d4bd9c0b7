// Pictures from the bitmap resources of a module loaded in this process, found through the
// platform's Win32 resource calls on its instance handle (the mapped PE image's base), as
// the simulator finds them in corvane.gau.
#pragma once

#include "picture_source.h"

namespace picture {

PictureLoader module_resource_loader(void* instance_handle);

}  // namespace picture

// `corvane-bench check`: what a host relies on when it loads the module, checked on the
// loaded records and the module's resources. Every problem is one line, "where: what".
//
// - Linkage, ImportTable and every header carry the ids and version a host looks for; gauge
//   names are unique; every routine, callback and handler lies in the module's code.
// - The element records of each gauge form a tree of whole records inside the module, each
//   pointing back at its own header, no record shared between gauges; children arrays,
//   failure lists and mouse tables end within the module.
// - Every picture an element names is a bitmap of the module with a readable header: the
//   window picture of moving images and sprites, every picture of an icon, all of an icon's
//   pictures of one size; a sprite's window is centred on its pivot within a pixel; windows
//   lie inside the gauge's background picture, whose width is the header's size_x.
// - Non-linearity points stand in increasing order of value.
// - Mouse tables open with the outermost region (0,0 0x0, help 0), close every region they
//   open before the end entry, and hold their actions inside a region's box.
#pragma once

#include <string>
#include <vector>

#include "module_view.h"

namespace inspect {

std::vector<std::string> check_module(const ModuleView& view);

}  // namespace inspect

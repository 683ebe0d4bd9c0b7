// The red-orange night lighting: a day drawing re-coloured by its brightness, so the night
// pictures are the same drawings with every pixel's red >= green >= blue.
#pragma once

#include "inks.h"

Rgb8 night_tint(Rgb8 day);

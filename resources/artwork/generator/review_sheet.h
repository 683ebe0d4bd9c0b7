// Pictures for a person to review: each picture as a PNG (black shown as transparent) and a
// contact sheet of all of them, labelled with their ids, on a mid-grey ground.
#pragma once

#include <string>
#include <vector>

#include "fonts.h"
#include "picture.h"

struct RenderedPicture {
  const Picture* picture;
  IndexedImage image;
};

void write_review(const std::vector<RenderedPicture>& rendered, const std::string& dir,
                  const Fonts& fonts);

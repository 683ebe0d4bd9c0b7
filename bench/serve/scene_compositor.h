// The integer compositing of a scene (panel_scene.h) that the page does too, line for line
// in page/scene.js: every gauge's pictures over black, in order, each sampled bilinearly through
// its transform (16.16, the sample point of a device pixel taken at its centre, weights of
// 7 bits, pixels outside the picture clear) and, through a mask, scaled by the mask's
// alpha, then put over what is there (premultiplied, rounded as 8-bit multiplies are).
// The result depends on the scene alone, not on what was composited before.
#pragma once

#include <cstdint>
#include <vector>

#include "panel_scene.h"

namespace serve {

// A picture's pixels as the compositor reads them.
struct PictureView {
  const uint8_t* data = nullptr;
  int stride = 0;  // bytes
  int width = 0;
  int height = 0;
  bool alpha_only = false;
};

// A scene picture's cairo surface as the compositor reads it.
PictureView picture_view(const ScenePictures::Entry& entry);

class SceneCompositor {
 public:
  // `pictures[n]` is picture number n.
  SceneCompositor() = default;
  explicit SceneCompositor(std::vector<PictureView> pictures) : pictures_(std::move(pictures)) {}
  void add(PictureView picture) { pictures_.push_back(picture); }
  void set(uint16_t number, PictureView picture) {
    if (number >= pictures_.size()) pictures_.resize(number + 1);
    pictures_[number] = picture;
  }
  size_t pictures() const { return pictures_.size(); }

  // Composites the parts of `scene` that differ from `before` (or all of it, when the two
  // differ in size or gauges) into `pixels` (0x00RRGGBB, rows packed, scene.width wide),
  // and returns the boxes it composited afresh.
  std::vector<PixelBox> composite(const Scene& scene, const Scene* before,
                                  std::vector<uint32_t>& pixels) const;
  // Composites every gauge's part inside `box`, from black.
  void composite_box(const Scene& scene, const PixelBox& box, std::vector<uint32_t>& pixels) const;

 private:
  void draw(const SceneOp& op, const PixelBox& box, int width, uint32_t* pixels) const;

  std::vector<PictureView> pictures_;
};

}  // namespace serve

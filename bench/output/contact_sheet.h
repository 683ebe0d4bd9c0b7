// A contact sheet: chosen moments of a run, each frame shrunk and captioned with its time,
// on one page.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "bench/handles/cairo_handles.h"

namespace output {

class ContactSheet {
 public:
  // `title` heads the page; frames are shrunk to `thumbnail_width` pixels.
  ContactSheet(std::string title, int thumbnail_width);
  ContactSheet(const ContactSheet&) = delete;
  ContactSheet& operator=(const ContactSheet&) = delete;

  // Keeps a shrunk copy of the frame.
  void add(cairo_surface_t* frame, double time, const std::string& caption);
  size_t size() const { return shots_.size(); }
  // Lays out every shot in a grid and writes the page as PNG.
  void write(const std::string& path) const;

 private:
  struct Shot {
    handles::OwnedCairoSurface thumbnail;
    double time;
    std::string caption;
  };
  std::string title_;
  int thumbnail_width_;
  std::vector<Shot> shots_;
};

}  // namespace output

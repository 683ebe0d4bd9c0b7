// An aircraft's panel folder of a designer's own, for the tests of live edits: a panel.cfg
// whose window of 800 x 400 lies over the picture beside it (panel.bmp, one colour), with
// the captain's HSI at a place the test chooses and the RMI; each file saved as editors save
// one, written under another name and renamed over the old.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "test_dib.h"

class DesignerFolder {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 400;
  static constexpr int kHsiY = 10;
  static constexpr int kRmiX = 500, kRmiY = 100;

  // A fresh folder named after `name` and this process, holding the panel with the HSI at
  // `hsi_x` over a picture of `colour`.
  DesignerFolder(const std::string& name, int hsi_x, Rgb colour);
  ~DesignerFolder();
  DesignerFolder(const DesignerFolder&) = delete;
  DesignerFolder& operator=(const DesignerFolder&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path panel() const { return folder_ / "panel.cfg"; }

  // The panel's text with the HSI at `hsi_x`, and with `coordinator` a turn coordinator that
  // leaves the window at the right, which is warned of (kCoordinatorWarning).
  static std::string panel_text(int hsi_x, bool coordinator = false);
  static constexpr const char* kCoordinatorWarning =
      "corvane!coord1 (700, 10, 302 x 302) lies partly outside";
  // The panel with its window's section header broken: no window left to draw.
  static constexpr const char* kBrokenPanel = "[Window00\nfile=panel.bmp\nsize_mm=800,400\n";

  void save(const std::string& name, const std::string& bytes) const;
  void save_panel(const std::string& text) const { save("panel.cfg", text); }
  void save_picture(Rgb colour) const;

 private:
  std::filesystem::path folder_;
};

/*
 * Builds a panel folder in the system's temporary directory, fills it with a panel text and a
 * one-colour picture, and removes it on destruction. Both files go through save, which swaps in
 * the new content by renaming.
 */
#include "designer_folder.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

DesignerFolder::DesignerFolder(const std::string& name, int hsi_x, Rgb colour)
    : folder_(fs::temp_directory_path() / ("corvane-" + name + "-" + std::to_string(getpid()))) {
  // Clears leftovers of an earlier run that had the same name and process id.
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  save_panel(panel_text(hsi_x));
  save_picture(colour);
}

DesignerFolder::~DesignerFolder() {
  // With an error code remove_all reports failure without throwing, as a destructor needs.
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string DesignerFolder::panel_text(int hsi_x, bool coordinator) {
  std::ostringstream s;
  s << "[Window00]\nfile=panel.bmp\nsize_mm=" << kWidth << "," << kHeight << "\n"
    << "gauge00=corvane!hsi1, " << hsi_x << ", " << kHsiY << "\n"
    << "gauge01=corvane!rmi, " << kRmiX << ", " << kRmiY << "\n";
  if (coordinator) s << "gauge02=corvane!coord1, 700, 10\n";
  return s.str();
}

void DesignerFolder::save(const std::string& name, const std::string& bytes) const {
  const fs::path draft = folder_ / (name + "~");
  // The unnamed stream closes at the end of this statement, so the bytes are written out before
  // the rename.
  std::ofstream(draft, std::ios::binary) << bytes;
  fs::rename(draft, folder_ / name);
}

void DesignerFolder::save_picture(Rgb colour) const {
  const std::vector<uint8_t> bmp = bmp_file(solid_dib(kWidth, kHeight, colour));
  save("panel.bmp", std::string(bmp.begin(), bmp.end()));
}

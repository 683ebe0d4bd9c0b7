// corvane-artwork: draws every picture of corvane.gau and its click sound, and writes them
// with the resource script that builds them into the module. Same input, same bytes.
//
//   corvane-artwork --out DIR --fonts FONT_DIR [--review REVIEW_DIR]
//
// DIR receives bitmap_XXXX.bmp for every picture, snd_click.wav and artwork.rc; REVIEW_DIR
// (optional) PNGs of the pictures and contact_sheet.png.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "click_sound.h"
#include "dib_writer.h"
#include "fonts.h"
#include "picture.h"
#include "resource_script.h"
#include "review_sheet.h"

namespace {

constexpr const char* kClickFile = "snd_click.wav";
constexpr const char* kScriptFile = "artwork.rc";
constexpr const char* kUsage =
    "usage: corvane-artwork --out DIR --fonts FONT_DIR [--review REVIEW_DIR]\n";

// A fault in the command line, answered with the usage text.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  std::string out_dir;
  std::string font_dir;
  std::string review_dir;
};

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) throw UsageError("missing value after " + arg);
    const std::string value = argv[++i];
    if (arg == "--out") {
      options.out_dir = value;
    } else if (arg == "--fonts") {
      options.font_dir = value;
    } else if (arg == "--review") {
      options.review_dir = value;
    } else {
      throw UsageError("unknown option " + arg);
    }
  }
  if (options.out_dir.empty() || options.font_dir.empty()) {
    throw UsageError("--out and --fonts are required");
  }
  return options;
}

template <typename Contents>
void write_file(const std::filesystem::path& path, const Contents& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

Catalogue every_picture() {
  Catalogue catalogue;
  add_adi_pictures(catalogue);
  add_hsi_pictures(catalogue);
  add_coord_pictures(catalogue);
  add_rmi_pictures(catalogue);
  return catalogue;
}

void generate(const Options& options) {
  const Fonts fonts(options.font_dir);
  const Catalogue catalogue = every_picture();
  const std::filesystem::path out(options.out_dir);
  std::filesystem::create_directories(out);

  std::vector<RenderedPicture> rendered;
  std::vector<BitmapEntry> bitmaps;
  for (const Picture& picture : catalogue.pictures()) {
    rendered.push_back({&picture, render(picture, fonts)});
    bitmaps.push_back({picture.id, bitmap_file_name(picture.id)});
    write_file(out / bitmaps.back().file_name, bitmap_file(rendered.back().image));
  }
  write_file(out / kClickFile, click_wave());
  write_file(out / kScriptFile, resource_script(bitmaps, kClickFile));
  if (!options.review_dir.empty()) write_review(rendered, options.review_dir, fonts);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    generate(parse(argc, argv));
    return 0;
  } catch (const UsageError& e) {
    std::fprintf(stderr, "corvane-artwork: %s\n%s", e.what(), kUsage);
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvane-artwork: %s\n", e.what());
    return 1;
  }
}

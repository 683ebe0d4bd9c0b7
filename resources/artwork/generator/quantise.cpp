/*
 * Counts the distinct drawn colours of a picture and fits them into a palette. If they all fit
 * beside entry 0 they are taken over as they are; otherwise a median cut picks starting colours
 * and a few k-means rounds improve them. Each colour is then mapped to its nearest entry, and
 * pixels are translated through that map. Counting goes through an ordered map and sorting breaks
 * ties by key, so the order of pixels has no influence on the palette.
 */
#include "quantise.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace {

constexpr int kRefinementRounds = 4;  // k-means passes after the median cut

// Packs a colour into one number that orders by red, then green, then blue: (1,2,3) gives
// 0x010203.
uint32_t key_of(Rgb8 c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

struct ColourCount {
  Rgb8 colour;
  uint64_t count;
};

using Channels = std::array<double, 3>;

Channels channels(Rgb8 c) { return {double(c.r), double(c.g), double(c.b)}; }

// A group of colours that will share one palette entry. It must hold at least one colour, since
// mean divides by the pixel total.
struct Box {
  std::vector<ColourCount> colours;

  Channels mean() const {
    Channels sum{};
    double total = 0;
    for (const ColourCount& cc : colours) {
      const Channels v = channels(cc.colour);
      for (int i = 0; i < 3; ++i) sum[i] += v[i] * double(cc.count);
      total += double(cc.count);
    }
    for (double& s : sum) s /= total;
    return sum;
  }

  // Squared error of the box around its mean, per channel.
  Channels spread() const {
    const Channels m = mean();
    Channels error{};
    for (const ColourCount& cc : colours) {
      const Channels v = channels(cc.colour);
      for (int i = 0; i < 3; ++i) error[i] += (v[i] - m[i]) * (v[i] - m[i]) * double(cc.count);
    }
    return error;
  }
};

double total(const Channels& c) { return c[0] + c[1] + c[2]; }

// Adding 0.5 before the cast rounds to nearest: 99.6 becomes 100.1 and is stored as 100. The clamp
// keeps 255.5 from overflowing the byte.
uint8_t channel_byte(double v) { return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); }

// A drawn colour must never come out as the transparent black.
Rgb8 visible(Channels c) {
  Rgb8 rgb{channel_byte(c[0]), channel_byte(c[1]), channel_byte(c[2])};
  // Rounding can produce black too: a mean of (0.4, 0.2, 0.3) becomes (0,0,0) and is replaced
  // here.
  if (rgb == kTransparent) rgb = kWindowInside;
  return rgb;
}

// Splits the box with the largest error at the weighted median of its widest channel,
// until there are `wanted` boxes or no box can be split.
std::vector<Box> median_cut(std::vector<ColourCount> colours, size_t wanted) {
  std::vector<Box> boxes{Box{std::move(colours)}};
  while (boxes.size() < wanted) {
    size_t worst = boxes.size();
    double worst_error = 0.0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      // A single colour cannot be divided, so such a box is passed over however many pixels it
      // has.
      if (boxes[i].colours.size() < 2) continue;
      const double error = total(boxes[i].spread());
      if (error > worst_error) {
        worst_error = error;
        worst = i;
      }
    }
    // The index still stands one past the end when no box had a positive error, so fewer boxes
    // than wanted may come back.
    if (worst == boxes.size()) break;
    Box& box = boxes[worst];
    const Channels spread = box.spread();
    const int axis = int(std::max_element(spread.begin(), spread.end()) - spread.begin());
    std::sort(box.colours.begin(), box.colours.end(),
              [axis](const ColourCount& a, const ColourCount& b) {
                const double va = channels(a.colour)[axis];
                const double vb = channels(b.colour)[axis];
                return va != vb ? va < vb : key_of(a.colour) < key_of(b.colour);
              });
    uint64_t count = 0;
    for (const ColourCount& cc : box.colours) count += cc.count;
    uint64_t below = 0;
    size_t cut = 1;
    // Stops once the lower part holds half the pixels. Counts 5,1,1,1 cut after the first colour,
    // as 5 * 2 >= 8.
    for (; cut < box.colours.size(); ++cut) {
      below += box.colours[cut - 1].count;
      if (below * 2 >= count) break;
    }
    // Keeps the upper part from being empty. Counts 1,1,6 run the loop to cut = 3, which is
    // brought back to 2, so the last colour gets its own box.
    cut = std::min(cut, box.colours.size() - 1);
    Box upper{std::vector<ColourCount>(box.colours.begin() + long(cut), box.colours.end())};
    box.colours.resize(cut);
    // This may move the boxes in memory, so the reference taken above must not be used afterwards.
    boxes.push_back(std::move(upper));
  }
  return boxes;
}

// Searches from entry 1, so a drawn colour cannot land on the transparent entry. On equal distance
// the lower index wins.
size_t nearest(const std::vector<Rgb8>& palette, size_t used, Rgb8 c) {
  size_t best = 1;
  double best_distance = std::numeric_limits<double>::max();
  const Channels v = channels(c);
  for (size_t i = 1; i < used; ++i) {
    const Channels p = channels(palette[i]);
    const double d = (v[0] - p[0]) * (v[0] - p[0]) + (v[1] - p[1]) * (v[1] - p[1]) +
                     (v[2] - p[2]) * (v[2] - p[2]);
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace

IndexedImage quantise(const RgbaImage& image, int bits_per_pixel) {
  const size_t size = size_t{1} << bits_per_pixel;
  std::map<uint32_t, ColourCount> histogram;
  for (const Rgba8& p : image.pixels) {
    if (p.a < kDrawnAlpha) continue;
    const Rgb8 c{p.r, p.g, p.b};
    auto [it, inserted] = histogram.try_emplace(key_of(c), ColourCount{c, 0});
    ++it->second.count;
  }
  std::vector<ColourCount> colours;
  for (const auto& [key, cc] : histogram) colours.push_back(cc);

  std::vector<Rgb8> palette{kTransparent};
  // One entry is reserved for transparency: at 4 bits up to 15 colours are kept, and the 16th
  // brings in the median cut.
  if (colours.size() < size) {
    for (const ColourCount& cc : colours) palette.push_back(visible(channels(cc.colour)));
  } else if (!colours.empty()) {
    // At 1 bit this asks for a single box, so all drawn colours merge into their weighted mean.
    for (const Box& box : median_cut(colours, size - 1)) palette.push_back(visible(box.mean()));
  }
  const size_t used = palette.size();

  std::map<uint32_t, size_t> entry_of;
  auto assign = [&] {
    entry_of.clear();
    for (const ColourCount& cc : colours)
      entry_of[key_of(cc.colour)] = nearest(palette, used, cc.colour);
  };
  assign();
  if (colours.size() >= size) {
    for (int round = 0; round < kRefinementRounds; ++round) {
      std::vector<Channels> sums(used, Channels{});
      std::vector<double> counts(used, 0.0);
      for (const ColourCount& cc : colours) {
        const size_t e = entry_of[key_of(cc.colour)];
        const Channels v = channels(cc.colour);
        for (int i = 0; i < 3; ++i) sums[e][i] += v[i] * double(cc.count);
        counts[e] += double(cc.count);
      }
      for (size_t e = 1; e < used; ++e) {
        // An entry that attracted no colour keeps its value; dividing by its zero count would
        // spoil it.
        if (counts[e] == 0.0) continue;
        for (double& s : sums[e]) s /= counts[e];
        palette[e] = visible(sums[e]);
      }
      // Colours must be matched again after the entries move, so that the map used for the pixels
      // belongs to the final palette.
      assign();
    }
  }
  // Unused entries repeat the last colour, so the palette holds no black but entry 0.
  const Rgb8 filler = used > 1 ? palette.back() : kWindowInside;
  palette.resize(size, filler);

  IndexedImage out{image.width, image.height, bits_per_pixel, palette, {}};
  out.indices.reserve(image.pixels.size());
  for (const Rgba8& p : image.pixels) {
    out.indices.push_back(
        p.a < kDrawnAlpha ? 0 : static_cast<uint8_t>(entry_of[key_of(Rgb8{p.r, p.g, p.b})]));
  }
  return out;
}

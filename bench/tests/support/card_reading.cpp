#include "card_reading.h"

#include <cmath>

using picture::Picture;

namespace {
constexpr int kBright = 128;  // luma above which a pixel counts as drawn in a light ink

bool bright(Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10 > kBright; }
bool bright_pixel(uint32_t argb) {
  return (argb >> 24) && bright({uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb)});
}
}  // namespace

double top_of_dial_agreement(const Canvas& canvas, const Dial& dial, const Picture& card,
                             double card_bearing, double inner, double outer) {
  const double card_cx = card.width() / 2.0, card_cy = card.height() / 2.0;
  int agree = 0, total = 0;
  for (double offset = -20; offset <= 20; offset += 0.5) {
    for (double r = inner; r <= outer; r += 1.0) {
      const double on_screen = offset * M_PI / 180.0;
      const double on_card = (card_bearing + offset) * M_PI / 180.0;
      const int sx = int(std::floor(dial.centre_x + r * std::sin(on_screen)));
      const int sy = int(std::floor(dial.centre_y - r * std::cos(on_screen)));
      const int px = int(std::floor(card_cx + r * std::sin(on_card)));
      const int py = int(std::floor(card_cy - r * std::cos(on_card)));
      if (px < 0 || py < 0 || px >= card.width() || py >= card.height()) continue;
      const bool card_bright = bright_pixel(card.pixel(px, py));
      const bool screen_bright = bright(canvas.at(sx, sy));
      // Count only where either is drawn in light ink, so the dark card face does not make
      // any angle look right; allow a pixel of slack for the turned picture's filtering.
      if (card_bright == screen_bright) {
        agree += card_bright;
        total += card_bright;
        continue;
      }
      ++total;
      const auto near_bright = [&](auto&& bright_at, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            if (bright_at(x + dx, y + dy)) return true;
          }
        }
        return false;
      };
      if (card_bright) {
        agree += near_bright([&](int x, int y) { return bright(canvas.at(x, y)); }, sx, sy);
      } else {
        agree += near_bright(
            [&](int x, int y) {
              return x >= 0 && y >= 0 && x < card.width() && y < card.height() &&
                     bright_pixel(card.pixel(x, y));
            },
            px, py);
      }
    }
  }
  return total ? double(agree) / total : 0.0;
}

int drum_digit(const Canvas& canvas, int x, int y, int window_height, const Picture& strip) {
  int best = -1, best_score = -1;
  for (int digit = 0; digit <= 9; ++digit) {
    const int cell_index = digit == 0 ? 10 : 10 - digit;  // 0 also tops the strip
    // The first cell is centred half a window below the strip's top, the last half a window
    // above its bottom: the drum's travel from the top edge to the bottom edge.
    const double cell_centre =
        window_height / 2.0 + cell_index * (strip.height() - window_height) / 10.0;
    int score = 0;
    for (int row = 4; row < window_height - 4; ++row) {
      const int strip_row = int(std::lround(cell_centre + row - window_height / 2.0));
      if (strip_row < 0 || strip_row >= strip.height()) continue;
      for (int col = 0; col < strip.width(); ++col) {
        score += bright(canvas.at(x + col, y + row)) == bright_pixel(strip.pixel(col, strip_row));
      }
    }
    if (score > best_score) best = digit, best_score = score;
  }
  return best;
}

double pointer_bearing(const std::vector<Pixel>& pixels, double centre_x, double centre_y,
                       double ends_from) {
  double sxx = 0, syy = 0, sxy = 0;
  for (const Pixel& p : pixels) {
    const double x = p.x + 0.5 - centre_x, y = p.y + 0.5 - centre_y;
    sxx += x * x, syy += y * y, sxy += x * y;
  }
  const double axis = 0.5 * std::atan2(2 * sxy, sxx - syy);  // radians from +x, clockwise
  double spread_ahead = 0, spread_behind = 0;
  for (const Pixel& p : pixels) {
    const double x = p.x + 0.5 - centre_x, y = p.y + 0.5 - centre_y;
    const double along = x * std::cos(axis) + y * std::sin(axis);
    const double across = std::abs(-x * std::sin(axis) + y * std::cos(axis));
    if (along > ends_from) spread_ahead += across;
    if (along < -ends_from) spread_behind += across;
  }
  const double degrees = axis * 180.0 / M_PI + 90.0;  // from up, clockwise
  return angle_difference(spread_ahead >= spread_behind ? degrees : degrees + 180.0, 0.0);
}

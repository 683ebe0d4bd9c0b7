// What the pictures show, as far as the panel relies on it: window shapes, red twins, opaque
// faces and covers, colours, needles drawn the way their trees turn them, the deviation bar,
// the drum digits and the ball's ladder.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "artwork_files.h"
#include "expected_pictures.h"

namespace {

std::string hex(uint32_t id) {
  std::ostringstream out;
  out << "0x" << std::hex << id;
  return out.str();
}

bool opaque(const Bitmap& b, int x, int y) { return !b.transparent(x, y); }

// Weighted grey value from 0 to 255; the weights add up to 1000. Orange (255, 128, 0) gives 151.
// Transparent black gives 0, so it counts as dark in the tests that look for bright pixels.
int brightness(Colour c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

// Accepts colours from red through orange to pale salmon. The last condition rules out greys,
// white and black, whose three parts are equal.
bool red_orange(Colour c) { return c.r >= c.g && c.g >= c.b && c.r > c.b; }

// Each bool adds 0 or 1. In a window picture opaque pixels are exactly the window's pixels,
// because its other colour is black.
int opaque_in_row(const Bitmap& b, int y) {
  int n = 0;
  for (int x = 0; x < b.width; ++x) n += opaque(b, x, y);
  return n;
}

int opaque_in_column(const Bitmap& b, int x) {
  int n = 0;
  for (int y = 0; y < b.height; ++y) n += opaque(b, x, y);
  return n;
}

// Compares opacity, not colour, about a vertical axis. The axis is given doubled so that it can
// lie between two columns: width - 1 is the middle of a picture, and 28 is column 14. A pixel
// whose mirror image falls outside the picture must be transparent.
bool mirrored_left_right(const Bitmap& b, int axis_twice) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const int m = axis_twice - x;
      if (m < 0 || m >= b.width) {
        if (opaque(b, x, y)) return false;
      } else if (opaque(b, x, y) != opaque(b, m, y)) {
        return false;
      }
    }
  return true;
}

// The same about a horizontal axis. For a picture 32 rows high and axis_twice 32, the axis is row
// 16 and row 0 would mirror to row 32, so row 0 must be empty.
bool mirrored_top_bottom(const Bitmap& b, int axis_twice) {
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const int m = axis_twice - y;
      if (m < 0 || m >= b.height) {
        if (opaque(b, x, y)) return false;
      } else if (opaque(b, x, y) != opaque(b, x, m)) {
        return false;
      }
    }
  return true;
}

// ---- Window pictures ----

bool inside(const Bitmap& b, int x, int y) { return b.colour(x, y) == kWindowColour; }

// Checks features of a shape rather than comparing it with a drawn model. The caller must already
// have checked the two-colour palette, since some cases count opaque pixels as window pixels.
void expect_window_shape(const Bitmap& b, Window shape) {
  const int w = b.width, h = b.height;
  int covered = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) covered += inside(b, x, y);
  const double coverage = double(covered) / (w * h);
  switch (shape) {
    case Window::kWhole: EXPECT_EQ(covered, w * h); break;
    case Window::kDisc:
      // A disc that touches all four sides covers pi/4, about 0.785, of its square. The next
      // checks make sure it reaches the middle of each side and leaves the corners free.
      EXPECT_NEAR(coverage, std::numbers::pi / 4, 0.01);
      EXPECT_TRUE(inside(b, w / 2, h / 2) && inside(b, w / 2, 0) && inside(b, 0, h / 2) &&
                  inside(b, w / 2, h - 1) && inside(b, w - 1, h / 2));
      EXPECT_FALSE(inside(b, 0, 0) || inside(b, w - 1, 0) || inside(b, 0, h - 1) ||
                   inside(b, w - 1, h - 1));
      EXPECT_TRUE(mirrored_left_right(b, w - 1) && mirrored_top_bottom(b, h - 1));
      break;
    // Only left and right are compared here, as the symbol need not be the same above and below
    // its middle. In a 117 by 117 picture, the 0.02 taken off the coverage is about 274 pixels.
    case Window::kDiscOpenAtSymbol:
      // The disc less the symbol's two wing bars, their legs and the centre dot.
      EXPECT_NEAR(coverage, std::numbers::pi / 4 - 0.02, 0.01);
      EXPECT_TRUE(inside(b, w / 2, 0) && inside(b, 0, h / 2) && inside(b, w / 2, h - 1) &&
                  inside(b, w - 1, h / 2));
      EXPECT_FALSE(inside(b, w / 2, h / 2)) << "open at the centre dot";
      EXPECT_TRUE(mirrored_left_right(b, w - 1));
      break;
    case Window::kTube:
      // The middle row and the middle column must be filled from end to end, which leaves only the
      // ends to be rounded.
      EXPECT_EQ(opaque_in_row(b, h / 2), w);
      EXPECT_EQ(opaque_in_column(b, w / 2), h);
      EXPECT_FALSE(inside(b, 0, 0) || inside(b, w - 1, 0) || inside(b, 0, h - 1) ||
                   inside(b, w - 1, h - 1));
      EXPECT_TRUE(mirrored_left_right(b, w - 1) && mirrored_top_bottom(b, h - 1));
      break;
    case Window::kRoundedLeftCutCorner:
      EXPECT_TRUE(inside(b, w - 1, 0)) << "square upper right corner";
      EXPECT_FALSE(inside(b, 0, 0) || inside(b, 0, h - 1)) << "rounded at the left";
      // The second point lies 7 pixels in from the corner both ways, so cutting off the corner
      // pixel alone is not enough.
      EXPECT_FALSE(inside(b, w - 1, h - 1) || inside(b, w - 8, h - 8)) << "lower right cut";
      EXPECT_EQ(opaque_in_row(b, h / 2), w);
      // The top and bottom rows together must miss more than 20 pixels. For the width of 126 that
      // means fewer than 232 set.
      EXPECT_EQ(opaque_in_row(b, 0) + opaque_in_row(b, h - 1) < 2 * w - 20, true);
      break;
    case Window::kRoundedTop:
      EXPECT_TRUE(inside(b, 0, h - 1) && inside(b, w - 1, h - 1)) << "square at the bottom";
      EXPECT_FALSE(inside(b, 0, 0) || inside(b, w - 1, 0)) << "rounded at the top";
      EXPECT_EQ(opaque_in_row(b, h - 1), w);
      EXPECT_TRUE(inside(b, w / 2, 0));
      break;
    case Window::kNone: break;
  }
}

TEST(WindowPictures, HoldOnlyTheTwoWindowColoursInTheirShape) {
  int windows = 0;
  for (const ExpectedPicture& expected : kExpectedPictures) {
    if (expected.window == Window::kNone) continue;
    ++windows;
    SCOPED_TRACE(hex(expected.id));
    const Bitmap b = artwork_bitmap(expected.id);
    // Fatal, because both palette entries are read next and the shape checks rest on them.
    ASSERT_EQ(b.palette.size(), 2u);
    EXPECT_EQ(b.palette[0], kBlack);
    EXPECT_EQ(b.palette[1], kWindowColour);
    expect_window_shape(b, expected.window);
  }
  // Guards against rows losing their window shape in the table, which would quietly shorten this
  // test.
  EXPECT_EQ(windows, 20);
}

TEST(WindowPictures, AreTheSameInBothSeries) {
  // These pairs are not in kRedTwins, where a twin has to differ in colour. Here the pixel indices
  // must be equal.
  const std::pair<uint32_t, uint32_t> pairs[] = {
      {0x1101, 0x2101}, {0x1301, 0x2301}, {0x1401, 0x2401}, {0x1501, 0x2501}, {0x1701, 0x2601},
      {0x1a01, 0x2901}, {0x1b01, 0x2a01}, {0x3201, 0x4201}, {0x3601, 0x4601}, {0x3801, 0x4801}};
  for (const auto& [plain, red] : pairs) {
    SCOPED_TRACE(hex(red));
    EXPECT_TRUE(artwork_bitmap(plain).indices == artwork_bitmap(red).indices);
  }
}

// The ADI's face is drawn before its ball, so the fixed aircraft symbol painted on the face
// stays in view only where the ball's window leaves it open: all of the symbol's ink must be
// open, and nothing open may be a see-through pixel of the face.
TEST(WindowPictures, TheAdiBallsWindowLeavesTheFacesAircraftSymbolInView) {
  constexpr int kWindowX = 31, kWindowY = 38;  // where the tree puts the ball's window
  // Half of the window's 117 pixels, which also makes it the coordinate of the centre.
  constexpr double kRadius = 58.5;
  const auto symbol_ink = [](Colour c) { return c.r > 200 && c.g > 100 && c.g < 180 && c.b < 80; };
  for (const auto& [face_id, window_id] : {std::pair{0x1000u, 0x1101u}, {0x2000u, 0x2101u}}) {
    SCOPED_TRACE(hex(window_id));
    const Bitmap face = artwork_bitmap(face_id);
    const Bitmap window = artwork_bitmap(window_id);
    int open = 0, see_through = 0, ink = 0, ink_covered = 0;
    for (int y = 0; y < window.height; ++y)
      for (int x = 0; x < window.width; ++x) {
        // Distances are taken from pixel centres, so pixel (58, 58) is exactly at the centre of
        // the disc. Pixels outside the disc are skipped, as the window leaves them open without
        // showing the symbol.
        const double dx = x + 0.5 - kRadius, dy = y + 0.5 - kRadius;
        if (dx * dx + dy * dy > kRadius * kRadius) continue;
        // Moves a window pixel to the place it covers on the face: the window's centre (58, 58)
        // falls on (89, 96).
        const int fx = x + kWindowX, fy = y + kWindowY;
        const bool is_open = !inside(window, x, y);
        open += is_open;
        see_through += is_open && !opaque(face, fx, fy);
        // The colour of the symbol is looked for on the day face only. The red face is still
        // checked for the size of the opening and for see-through pixels.
        const bool is_ink = face_id == 0x1000u && symbol_ink(face.colour(fx, fy));
        ink += is_ink;
        ink_covered += is_ink && !is_open;
      }
    EXPECT_GT(open, 200) << "the symbol's wings, legs and dot";
    EXPECT_EQ(see_through, 0) << "an open pixel shows neither ball nor face";
    if (face_id == 0x1000u) {
      // Makes sure the colour range matched the symbol at all; with no ink found, the next check
      // would pass for nothing.
      EXPECT_GT(ink, 150);
      EXPECT_EQ(ink_covered, 0) << "the ball covers part of the symbol";
    }
  }
}

// ---- Red twins ----

TEST(RedPictures, AreTheDayDrawingsInRedOrange) {
  for (const RedTwin& twin : kRedTwins) {
    SCOPED_TRACE(hex(twin.red));
    const Bitmap day = artwork_bitmap(twin.plain);
    const Bitmap red = artwork_bitmap(twin.red);
    // Fatal on a difference, because the loops read both pictures at the same coordinates.
    ASSERT_EQ(red.width, day.width);
    ASSERT_EQ(red.height, day.height);
    int drawn = 0, differing = 0, mask_mismatches = 0, not_red = 0;
    for (int y = 0; y < day.height; ++y)
      for (int x = 0; x < day.width; ++x) {
        mask_mismatches += opaque(day, x, y) != opaque(red, x, y);
        // Transparent pixels are black and would fail the red-orange check, so only drawn ones are
        // judged.
        if (!opaque(red, x, y)) continue;
        ++drawn;
        not_red += !red_orange(red.colour(x, y));
        differing += !(red.colour(x, y) == day.colour(x, y));
      }
    EXPECT_EQ(mask_mismatches, 0) << "the same drawing, the same transparent parts";
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(not_red, 0) << "every drawn pixel red >= green >= blue";
    // A colour that happens to be red-orange by day may stay as it is, so more than half of the
    // drawn pixels have to change, not all.
    EXPECT_GT(differing, drawn / 2) << "the red twin is not the day picture";
  }
}

// ---- Opaque where they cover or carry something ----

struct Region {
  double x, y, w, h;  // a rectangle, or, with w < 0, a disc about (x, y) of radius h
};
// Larger than any picture in the table, so the picture's own edges are the limit.
constexpr Region kWhole = {0, 0, 1e9, 1e9};
// A negative width marks the region as a disc, and the radius goes into the height field.
// in_region relies on both.
constexpr Region disc(double x, double y, double r) { return {x, y, -1, r}; }

struct OpaqueRegion {
  uint32_t id;
  Region region;
  const char* why;
};

// Regions are in the pixels of their own picture, with the origin at its upper left. Some belong
// together: the pennant rectangles on 0x1000 are 14 by 62 and 71 by 12, the sizes of the scales
// 0x1900 and 0x1800 that cover them. If one of these moves or changes size, look at its partner
// too.
const OpaqueRegion kOpaqueRegions[] = {
    {0x1100, kWhole, "the ball fills its window at every pitch and bank"},
    {0x2100, kWhole, "the ball fills its window at every pitch and bank"},
    {0x1800, kWhole, "the localizer scale covers the LOC pennant"},
    {0x2700, kWhole, "the localizer scale covers the LOC pennant"},
    {0x1900, kWhole, "the side scales cover the FS and GS pennants"},
    {0x2800, kWhole, "the side scales cover the FS and GS pennants"},
    {0x1300, kWhole, "the localizer pointer is a block"},
    {0x1a00, kWhole, "a flight-director bar"},
    {0x1b00, kWhole, "a flight-director bar"},
    {0x1000, {7, 72, 14, 62}, "the FS pennant"},
    {0x1000, {159, 72, 14, 62}, "the GS pennant"},
    {0x1000, {54, 158, 71, 12}, "the LOC pennant"},
    {0x1000, {10, 0, 159, 24}, "the face above the bank scale"},
    {0x2000, {7, 72, 14, 62}, "the FS pennant"},
    {0x2000, {54, 158, 71, 12}, "the LOC pennant"},
    {0x1600, disc(6.5, 6.5, 5), "the lamp"},
    {0x1700, disc(5.5, 5.5, 4), "the inclinometer ball"},
    {0x3000, disc(153, 221, 121), "the dark hole behind the card"},
    {0x4000, disc(153, 221, 121), "the dark hole behind the card"},
    {0x3000, {20, 0, 300, 14}, "the face"},
    {0x3100, disc(121, 121, 119), "the card"},
    {0x4100, disc(121, 121, 119), "the card"},
    {0x3200, kWhole, "the drum strip"},
    {0x4200, kWhole, "the drum strip"},
    {0x3300, kWhole, "the shutter hides the distance drums"},
    {0x4300, kWhole, "the shutter hides the distance drums"},
    {0x3900, kWhole, "the GS flag"},
    {0x3b00, kWhole, "the NAV flag"},
    {0x4900, kWhole, "the GS flag"},
    {0x4b00, kWhole, "the NAV flag"},
    {0x5000, disc(151, 151, 146), "the dial"},
    {0x5400, disc(151, 151, 146), "the dial"},
    {0x5200, disc(14, 18, 12), "the ball"},
    {0x5300, kWhole, "the window icon covers the face's window"},
    {0x5700, kWhole, "the window icon covers the face's window"},
    {0x6000, disc(119, 100, 98), "the card on the background"},
    {0x6100, disc(100, 100, 98), "the card"},
    {0x6600, disc(100, 100, 98), "the card"},
    {0x6400, disc(30, 30, 17), "a knob"},
    {0x6401, disc(30, 30, 17), "a knob"},
    {0x6500, disc(30, 30, 17), "a knob"},
    {0x6501, disc(30, 30, 17), "a knob"},
    {0x6900, disc(30, 30, 17), "a knob"},
    {0x6901, disc(30, 30, 17), "a knob"},
    {0x6a00, disc(30, 30, 17), "a knob"},
    {0x6a01, disc(30, 30, 17), "a knob"},
};

// Tests the pixel's centre. The rectangle {7, 72, 14, 62} takes columns 7 to 20 and rows 72 to
// 133. A disc includes its rim: about (6.5, 6.5) with radius 5, row 6 runs from column 1 to column
// 11.
bool in_region(const Region& r, int x, int y) {
  const double cx = x + 0.5, cy = y + 0.5;
  if (r.w < 0) return std::hypot(cx - r.x, cy - r.y) <= r.h;
  return cx >= r.x && cx < r.x + r.w && cy >= r.y && cy < r.y + r.h;
}

TEST(Pictures, AreOpaqueWhereTheyCoverOrCarrySomething) {
  for (const OpaqueRegion& entry : kOpaqueRegions) {
    SCOPED_TRACE(hex(entry.id) + ": " + entry.why);
    const Bitmap b = artwork_bitmap(entry.id);
    int checked = 0, see_through = 0;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        if (!in_region(entry.region, x, y)) continue;
        ++checked;
        see_through += b.transparent(x, y);
      }
    // A region that lies outside its picture would have no see-through pixels and pass, so at
    // least one pixel must have been checked.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(see_through, 0);
  }
}

TEST(Pictures, AreTransparentWhereThePanelOrTheBallShowsThrough) {
  const struct {
    uint32_t id;
    int x, y;
    const char* why;
  } kClear[] = {
      {0x1000, 89, 50, "the ball window, above the aircraft symbol"},
      {0x1000, 89, 140, "the ball window, below the aircraft symbol"},
      {0x1000, 45, 96, "the ball window, beside the left wing bar"},
      {0x1000, 134, 96, "the ball window, beside the right wing bar"},
      {0x1000, 0, 0, "the face's rounded corner"},
      {0x5000, 0, 0, "outside the round dial"},
      {0x6000, 0, 200, "the background's field, never shown"},
      {0x6100, 0, 0, "outside the card"},
      {0x6400, 0, 0, "around the knob"},
      {0x3500, 14, 16, "inside the heading bug's outline"},
      {0x3a00, 51, 70, "inside the aircraft's outline"},
  };
  // Each entry samples a single pixel. The coordinates must follow when a drawing is moved, or the
  // test looks at another part of it.
  for (const auto& clear : kClear) {
    SCOPED_TRACE(hex(clear.id) + ": " + clear.why);
    EXPECT_TRUE(artwork_bitmap(clear.id).transparent(clear.x, clear.y));
  }
}

// ---- Colours ----

enum class Ink { kWhite, kOrange, kYellow, kRed, kSkyBlue, kGrey };

// Asks whether a colour fits one ink and does not sort colours into one each, as the ranges
// overlap: (255, 185, 50) is both orange and yellow, and (210, 210, 210) both white and grey.
bool is(Ink ink, Colour c) {
  switch (ink) {
    case Ink::kWhite: return c.r >= 200 && c.g >= 200 && c.b >= 200;
    case Ink::kOrange: return c.r >= 200 && c.g >= 80 && c.g <= 190 && c.b <= 80;
    case Ink::kYellow: return c.r >= 200 && c.g >= 180 && c.b <= 100;
    case Ink::kRed: return c.r >= 150 && c.g <= 80 && c.b <= 80;
    // The sum is made as int, so a red part above 195 does not wrap round.
    case Ink::kSkyBlue: return c.b > c.r + 60 && c.b >= 150;
    case Ink::kGrey:
      return std::abs(c.r - c.g) <= 12 && std::abs(c.g - c.b) <= 12 && c.g >= 100 && c.g <= 225;
  }
  // Reached only by a value that is none of the enumerators.
  return false;
}

TEST(Pictures, ShowTheirPartsInTheirColours) {
  const struct {
    uint32_t id;
    int x, y;
    Ink ink;
    const char* what;
  } kSamples[] = {
      {0x1100, 128, 20, Ink::kSkyBlue, "the sky of the ball"},
      {0x1200, 4, 9, Ink::kWhite, "the bank pointer"},
      {0x1300, 1, 6, Ink::kOrange, "the localizer pointer"},
      {0x1400, 7, 4, Ink::kOrange, "the glideslope pointer"},
      {0x1500, 4, 0, Ink::kOrange, "the speed pointer's ring"},
      {0x1600, 8, 8, Ink::kYellow, "the lamp"},
      {0x1700, 6, 7, Ink::kGrey, "the inclinometer ball"},
      {0x1a00, 1, 35, Ink::kYellow, "the bank bar"},
      {0x1b00, 35, 1, Ink::kYellow, "the pitch bar"},
      {0x1000, 14, 80, Ink::kRed, "the FS pennant"},
      {0x1000, 60, 96, Ink::kOrange, "the aircraft symbol"},
      {0x3400, 68, 20, Ink::kWhite, "the course arrow's head"},
      {0x3500, 14, 23, Ink::kOrange, "the heading bug"},
      {0x3700, 11, 26, Ink::kGrey, "the to/from diamond"},
      {0x3800, 15, 12, Ink::kGrey, "the glideslope pointer"},
      {0x3900, 2, 40, Ink::kRed, "the GS flag"},
      {0x3b00, 3, 3, Ink::kRed, "the NAV flag"},
      {0x3000, 252, 330, Ink::kOrange, "the heading knob's symbol"},
      {0x5200, 14, 24, Ink::kGrey, "the turn coordinator's ball"},
      {0x5100, 100, 14, Ink::kWhite, "the turn needle's tip"},
      {0x6200, 150, 16, Ink::kWhite, "pointer 1"},
      {0x2100, 128, 20, Ink::kOrange, "the sky of the red ball"},
  };
  for (const auto& s : kSamples) {
    SCOPED_TRACE(hex(s.id) + ": " + s.what);
    const Colour c = artwork_bitmap(s.id).colour(s.x, s.y);
    // The parts are cast to int because uint8_t would be printed as characters.
    EXPECT_TRUE(is(s.ink, c)) << "found (" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
  }
}

// ---- Needles and pointers drawn the way the trees turn them ----

TEST(Pointers, PointTheWayTheirElementsAssume) {
  const Bitmap bank = artwork_bitmap(0x1200);
  // The pointed end has fewer opaque pixels than the base, so comparing the first and last rows of
  // this 13-row picture tells which way it points.
  EXPECT_LT(opaque_in_row(bank, 0), opaque_in_row(bank, 12)) << "bank pointer points up";
  EXPECT_TRUE(opaque(bank, 4, 0)) << "its tip is above its pivot column";

  // Both point at a scale from its right side, so the narrow end must be column 0, and they must
  // be even about their middle row.
  for (uint32_t id : {0x1400u, 0x3800u}) {
    SCOPED_TRACE(hex(id));
    const Bitmap gs = artwork_bitmap(id);
    EXPECT_LT(opaque_in_column(gs, 0), opaque_in_column(gs, gs.width - 1)) << "points left";
    EXPECT_TRUE(mirrored_top_bottom(gs, gs.height - 1));
  }

  const Bitmap bug = artwork_bitmap(0x3500);
  EXPECT_LT(opaque_in_row(bug, 2), opaque_in_row(bug, 23)) << "heading bug points up";
  // The axis is given doubled: 28 for column 14 of the 29-column bug, and below 22 for column 11
  // of the 23-column diamond.
  EXPECT_TRUE(mirrored_left_right(bug, 28)) << "symmetric about its pivot column 14";
  EXPECT_TRUE(mirrored_left_right(artwork_bitmap(0x3700), 22)) << "to/from about column 11";
}

TEST(Pointers, TurnNeedleHasItsHubAtTwelveFourteenAndPointsRight) {
  for (uint32_t id : {0x5100u, 0x5500u}) {
    SCOPED_TRACE(hex(id));
    const Bitmap needle = artwork_bitmap(id);
    // First and last opaque rows in the hub's column. Rows 3 and 25, for example, add up to 28 and
    // so centre on row 14. An empty column leaves -1 and -1 and fails.
    int top = -1, bottom = -1;
    for (int y = 0; y < needle.height; ++y) {
      if (!opaque(needle, 12, y)) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    EXPECT_EQ(top + bottom, 28) << "hub centred on row 14";
    int left = needle.width, right = -1;
    for (int x = 0; x < needle.width; ++x) {
      if (!opaque(needle, x, 14)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    // The hub has to reach about 11 pixels to the left of column 12, so its leftmost pixel on row
    // 14 lies in columns 0 to 2.
    EXPECT_NEAR(12 - left, 11, 1) << "hub centred on column 12";
    EXPECT_EQ(right, needle.width - 1) << "the tip at the right end";
    // Starts at column 30, beyond the hub. Rows 5 and 23 are both 9 rows away from the needle's
    // row and must be empty there.
    for (int x = 30; x < needle.width; ++x) {
      EXPECT_EQ(opaque(needle, x, 14), true) << "a continuous needle at column " << x;
      EXPECT_FALSE(opaque(needle, x, 5) || opaque(needle, x, 23)) << "thin, column " << x;
    }
  }
}

TEST(Pointers, RmiPointersPointRightAlongTheirPivotRow) {
  for (uint32_t id : {0x6200u, 0x6300u, 0x6700u, 0x6800u}) {
    SCOPED_TRACE(hex(id));
    const Bitmap pointer = artwork_bitmap(id);
    // The picture has 32 rows, so an axis on row 16 is not its middle: row 0 has no partner and
    // must be empty.
    EXPECT_TRUE(mirrored_top_bottom(pointer, 32)) << "symmetric about row 16, the pivot's";
    EXPECT_TRUE(opaque(pointer, 198, 16)) << "the tip at the right edge";
    // Counts the opaque runs in column 190 by their first pixels: an opaque pixel starts a run if
    // it is on row 0 or the one above it is transparent. A filled arrowhead would give a single
    // run.
    int runs = 0;
    for (int y = 0; y < pointer.height; ++y)
      runs += opaque(pointer, 190, y) && (y == 0 || !opaque(pointer, 190, y - 1));
    EXPECT_GE(runs, 2) << "an open arrowhead: separate arms behind the tip";
    int drawn_left = 0;
    for (int y = 0; y < pointer.height; ++y) drawn_left += opaque(pointer, 8, y);
    EXPECT_GT(drawn_left, 0) << "the tail reaches across the pivot";
  }
}

TEST(Pointers, KnobsFaceTheWayOfTheirSelectorPosition) {
  enum Facing { kRight, kLeft, kUp };
  const struct {
    uint32_t id;
    Facing facing;
  } kKnobs[] = {{0x6400, kRight}, {0x6401, kUp}, {0x6500, kLeft}, {0x6501, kUp},
                {0x6900, kRight}, {0x6901, kUp}, {0x6a00, kLeft}, {0x6a01, kUp}};
  for (const auto& knob : kKnobs) {
    SCOPED_TRACE(hex(knob.id));
    const Bitmap b = artwork_bitmap(knob.id);
    // Offset from the knob's centre (30, 30) to its farthest opaque pixel, which is taken as the
    // end of the pointing part. A blank picture leaves both at 0 and fails for each facing.
    double far_x = 0, far_y = 0, far = 0;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        const double dx = x + 0.5 - 30, dy = y + 0.5 - 30;
        // Strictly greater, so of several pixels at the same distance the first one in row order
        // counts.
        if (opaque(b, x, y) && std::hypot(dx, dy) > far) {
          far = std::hypot(dx, dy);
          far_x = dx;
          far_y = dy;
        }
      }
    switch (knob.facing) {
      case kRight: EXPECT_GT(far_x, 20); break;
      case kLeft: EXPECT_LT(far_x, -20); break;
      case kUp: EXPECT_LT(far_y, -20); break;
    }
  }
  // A difference in either the indices or the palette is enough.
  EXPECT_FALSE(artwork_bitmap(0x6400).indices == artwork_bitmap(0x6900).indices &&
               artwork_bitmap(0x6400).palette == artwork_bitmap(0x6900).palette)
      << "the bright knobs are shaded differently";
}

// ---- HSI details ----

TEST(HsiDeviationBar, IsOneBarFivePixelsWideOnColumns125To129AndRows55To200) {
  for (uint32_t id : {0x3600u, 0x4600u}) {
    SCOPED_TRACE(hex(id));
    const Bitmap bar = artwork_bitmap(id);
    // Counts pixels that are wrong in either direction, so both a gap in the bar and a stray pixel
    // elsewhere are caught. The bar itself is 5 columns by 146 rows.
    int wrong = 0;
    for (int y = 0; y < bar.height; ++y)
      for (int x = 0; x < bar.width; ++x)
        wrong += opaque(bar, x, y) != (x >= 125 && x <= 129 && y >= 55 && y <= 200);
    EXPECT_EQ(wrong, 0);
  }
  // Entry 1 of the two-colour palette is the one the bar is drawn in.
  EXPECT_TRUE(is(Ink::kWhite, artwork_bitmap(0x3600).palette[1]));
  const Colour salmon = artwork_bitmap(0x4600).palette[1];
  // Red-orange alone would also admit a deep red; the lower limit on blue makes the colour pale.
  EXPECT_TRUE(red_orange(salmon) && salmon.r >= 230 && salmon.b >= 120) << "pale salmon";
}

TEST(HsiCourseArrow, LeavesTheDeviationBarsTravelClear) {
  const Bitmap arrow = artwork_bitmap(0x3400);
  EXPECT_TRUE(mirrored_left_right(arrow, 136)) << "symmetric about its pivot column 68";
  EXPECT_TRUE(opaque(arrow, 68, 1)) << "head at the top";
  EXPECT_TRUE(opaque(arrow, 68, 238)) << "tail at the bottom";
  // Only the pivot column is looked at. Head and tail end outside rows 47 to 193, and the band of
  // dots is left out because a dot may sit on the column.
  for (int y = 47; y <= 193; ++y) {
    if (y >= 114 && y <= 125) continue;  // the band of dots across the middle
    EXPECT_FALSE(opaque(arrow, 68, y)) << "row " << y;
  }
  // Counts the dots along row 120 by their left edges: a lit pixel adds one only if the pixel
  // before it was dark. Transparent gaps are black and count as dark.
  int dots = 0;
  bool in_dot = false;
  for (int x = 0; x < arrow.width; ++x) {
    const bool lit = brightness(arrow.colour(x, 120)) > 180;
    dots += lit && !in_dot;
    in_dot = lit;
  }
  EXPECT_EQ(dots, 5) << "five dots across the middle";
}

// The strip reads 0 9 8 ... 1 0 from the top; the drums show digit d at value 10 - d, the
// strip's top at value 0 and its bottom at value 10 in a 30 px window, so the digits stand
// 26.3 px apart from 15 px below the top.
TEST(HsiDrumStrip, DigitsSitWhereTheDrumCallbacksPutThem) {
  for (uint32_t id : {0x3200u, 0x4200u}) {
    SCOPED_TRACE(hex(id));
    const Bitmap strip = artwork_bitmap(id);
    auto bright_row = [&](int y) {
      for (int x = 0; x < strip.width; ++x)
        if (brightness(strip.colour(x, y)) > 140) return true;
      return false;
    };
    // The bright pixels of 21 rows about a centre, as a flat list that can be compared directly.
    // For 278.0 these are rows 268 to 288, which still fit into the strip's 293.
    auto digit_mask = [&](double centre) {
      std::vector<bool> mask;
      for (int y = int(centre) - 10; y <= int(centre) + 10; ++y)
        for (int x = 0; x < strip.width; ++x) mask.push_back(brightness(strip.colour(x, y)) > 140);
      return mask;
    };
    for (int k = 0; k <= 10; ++k) {
      // k counts from the top of the strip, not by the digit shown: k = 0 is the upper 0 at 15, k
      // = 1 the 9 at 41.3, and k = 10 the lower 0 at 278.
      const double centre = 15.0 + 26.3 * k;
      EXPECT_TRUE(bright_row(int(std::lround(centre)))) << "digit " << k << " at " << centre;
      // The rows below a digit must be dark, rows 25 to 31 after the first one. After the last one
      // the strip ends at row 292, which the height check takes care of.
      for (int y = int(centre + 10); y <= int(centre + 16) && y < strip.height; ++y) {
        EXPECT_FALSE(bright_row(y)) << "gap after digit " << k << ", row " << y;
      }
    }
    EXPECT_TRUE(digit_mask(15.0) == digit_mask(278.0)) << "the strip starts and ends with 0";
    EXPECT_FALSE(digit_mask(15.0 + 26.3) == digit_mask(15.0 + 2 * 26.3)) << "9 is not 8";
  }
}

// ---- ADI ball ----

TEST(AdiBall, HasItsHorizonOnRow127AndALineEvery2Point5DegreesAt2PxPerDegree) {
  for (uint32_t id : {0x1100u, 0x2100u}) {
    SCOPED_TRACE(hex(id));
    const Bitmap ball = artwork_bitmap(id);
    // The horizon at column 128 sets the measure for this ball, so the same checks work for the
    // white lines by day and for the red variant. Anything at most 30 darker counts as a line.
    const int lightest = brightness(ball.colour(128, 127));
    auto line_at = [&](int row) { return brightness(ball.colour(128, row)) >= lightest - 30; };
    auto lit_in_row = [&](int row) {
      int lit = 0;
      for (int x = 0; x < ball.width; ++x) lit += brightness(ball.colour(x, row)) >= lightest - 30;
      return lit;
    };
    EXPECT_EQ(lit_in_row(127), ball.width) << "a full-width horizon";
    EXPECT_GT(brightness(ball.colour(5, 60)), brightness(ball.colour(5, 190)) + 60)
        << "light sky above, dark ground below";
    // Thirteen steps of 5 pixels on each side, that is 2.5 degrees each at 2 pixels per degree.
    // The last is 32.5 degrees, at rows 62 and 192.
    for (int step = 1; step <= 13; ++step) {
      for (int direction : {-1, 1}) {
        const int row = 127 + direction * 5 * step;
        EXPECT_TRUE(line_at(row)) << 2.5 * step << " degrees, row " << row;
        // The lines are 5 rows apart, so 2 rows to either side is between two of them.
        EXPECT_FALSE(line_at(row - 2) || line_at(row + 2)) << "between the lines at " << row;
        // Even steps are whole multiples of 5 degrees. Their row must have more lit pixels than
        // the next line further from the horizon, which is an odd step and a short one.
        if (step % 2 == 0) {
          EXPECT_GT(lit_in_row(row), lit_in_row(row + direction * 5))
              << "the " << 2.5 * step << "-degree line is a long, labelled one";
        }
      }
    }
    // These two do not fit the 5-pixel step: 71 pixels are 35.5 degrees, on rows 56 and 198, where
    // a regular line for 35 degrees would be 70 pixels away.
    EXPECT_TRUE(line_at(127 - 71) && line_at(127 + 71)) << "the lines at 35.5 degrees";
  }
}

}  // namespace

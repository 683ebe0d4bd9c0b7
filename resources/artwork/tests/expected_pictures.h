// Every picture the four instruments' trees name, with the size and colour depth their
// tables give, what kind of window each window picture is, and which pictures are the red
// twins of which.
#pragma once

#include <array>
#include <cstdint>

// Selects the checks that expect_window_shape in picture_content_test.cpp makes on a picture. A
// new shape needs its own case there, and the shapes marked as the ADI's are described by that
// instrument's details, such as which corner is cut.
enum class Window {
  // Pictures with this value are skipped by the window tests. It says nothing about colour depth:
  // 0x3600 is a 1-bit picture and still an ordinary one.
  kNone,                  // an ordinary picture
  kWhole,                 // the whole picture is the window
  kDisc,                  // a disc filling the square
  kDiscOpenAtSymbol,      // the ADI ball's: that disc, open where the face's aircraft symbol is
  kTube,                  // a tube with rounded ends
  kRoundedLeftCutCorner,  // the ADI bank bar's: rounded at the left, lower right cut away
  kRoundedTop,            // the ADI pitch bar's
};

// One row of the table below. The resource test compares width, height and bits with the parsed
// bitmap, and the window tests use the last field.
struct ExpectedPicture {
  // The number under which the bitmap stands in corvane.gau, and also what the tests pass to find
  // the generated file. The table must hold each id once, since the resource test compares the ids
  // as sets.
  uint32_t id;
  int width;
  int height;
  // Bits per pixel as stored in the bitmap: 1, 4 or 8 in this table. Twins may differ here, as the
  // ball 0x1100 has 8 and its red twin 0x2100 has 4.
  int bits;
  // Decides whether a picture is a window; the id does not. Ids ending in 01 are windows in the
  // two indicators above the turn coordinator, but 0x6401 is an ordinary 60 by 60 picture.
  Window window;
};

// The element type is spelled out in each row because std::array deduces both its type and its
// length from them. The list must match corvane.gau in both directions: the resource test fails on
// a row without a bitmap and on a bitmap without a row. Twenty rows have a window shape, a number
// that picture_content_test.cpp also checks, so adding or removing a window means changing that
// count too.
inline constexpr std::array kExpectedPictures = {
    // Attitude director indicator, plain and bright variants.
    ExpectedPicture{0x1000, 179, 202, 8, Window::kNone},
    ExpectedPicture{0x1100, 256, 256, 8, Window::kNone},
    ExpectedPicture{0x1101, 117, 117, 1, Window::kDiscOpenAtSymbol},
    ExpectedPicture{0x1200, 9, 13, 8, Window::kNone},
    ExpectedPicture{0x1300, 9, 12, 8, Window::kNone},
    ExpectedPicture{0x1301, 71, 12, 1, Window::kWhole},
    ExpectedPicture{0x1400, 9, 9, 8, Window::kNone},
    ExpectedPicture{0x1401, 14, 62, 1, Window::kWhole},
    ExpectedPicture{0x1500, 9, 9, 8, Window::kNone},
    ExpectedPicture{0x1501, 14, 62, 1, Window::kWhole},
    ExpectedPicture{0x1600, 13, 13, 8, Window::kNone},
    ExpectedPicture{0x1700, 11, 11, 8, Window::kNone},
    ExpectedPicture{0x1701, 48, 13, 1, Window::kTube},
    ExpectedPicture{0x1800, 71, 12, 8, Window::kNone},
    ExpectedPicture{0x1900, 14, 62, 8, Window::kNone},
    ExpectedPicture{0x1a00, 3, 71, 8, Window::kNone},
    ExpectedPicture{0x1a01, 126, 94, 1, Window::kRoundedLeftCutCorner},
    ExpectedPicture{0x1b00, 71, 3, 8, Window::kNone},
    ExpectedPicture{0x1b01, 81, 118, 1, Window::kRoundedTop},
    // Attitude director indicator, red variant (the lamp has no red twin).
    ExpectedPicture{0x2000, 179, 202, 8, Window::kNone},
    ExpectedPicture{0x2100, 256, 256, 4, Window::kNone},
    ExpectedPicture{0x2101, 117, 117, 1, Window::kDiscOpenAtSymbol},
    ExpectedPicture{0x2200, 9, 13, 8, Window::kNone},
    ExpectedPicture{0x2300, 9, 12, 8, Window::kNone},
    ExpectedPicture{0x2301, 71, 12, 1, Window::kWhole},
    ExpectedPicture{0x2400, 9, 9, 8, Window::kNone},
    ExpectedPicture{0x2401, 14, 62, 1, Window::kWhole},
    ExpectedPicture{0x2500, 9, 9, 8, Window::kNone},
    ExpectedPicture{0x2501, 14, 62, 1, Window::kWhole},
    ExpectedPicture{0x2600, 11, 11, 8, Window::kNone},
    ExpectedPicture{0x2601, 48, 13, 1, Window::kTube},
    ExpectedPicture{0x2700, 71, 12, 8, Window::kNone},
    ExpectedPicture{0x2800, 14, 62, 8, Window::kNone},
    ExpectedPicture{0x2900, 3, 71, 8, Window::kNone},
    ExpectedPicture{0x2901, 126, 94, 1, Window::kRoundedLeftCutCorner},
    ExpectedPicture{0x2a00, 71, 3, 8, Window::kNone},
    ExpectedPicture{0x2a01, 81, 118, 1, Window::kRoundedTop},
    // Horizontal situation indicator, plain and bright variants.
    ExpectedPicture{0x3000, 340, 385, 8, Window::kNone},
    ExpectedPicture{0x3100, 242, 242, 8, Window::kNone},
    ExpectedPicture{0x3200, 20, 293, 8, Window::kNone},
    ExpectedPicture{0x3201, 20, 30, 1, Window::kWhole},
    ExpectedPicture{0x3300, 64, 30, 8, Window::kNone},
    ExpectedPicture{0x3400, 137, 240, 8, Window::kNone},
    ExpectedPicture{0x3500, 29, 26, 8, Window::kNone},
    ExpectedPicture{0x3600, 256, 256, 1, Window::kNone},
    ExpectedPicture{0x3601, 242, 242, 1, Window::kDisc},
    ExpectedPicture{0x3700, 23, 53, 8, Window::kNone},
    ExpectedPicture{0x3800, 20, 25, 8, Window::kNone},
    ExpectedPicture{0x3801, 20, 268, 1, Window::kWhole},
    ExpectedPicture{0x3900, 27, 76, 8, Window::kNone},
    ExpectedPicture{0x3a00, 102, 107, 8, Window::kNone},
    ExpectedPicture{0x3b00, 90, 47, 8, Window::kNone},
    // Horizontal situation indicator, red variant; face, card and drum strip in 16 colours.
    ExpectedPicture{0x4000, 340, 385, 4, Window::kNone},
    ExpectedPicture{0x4100, 242, 242, 4, Window::kNone},
    ExpectedPicture{0x4200, 20, 293, 4, Window::kNone},
    ExpectedPicture{0x4201, 20, 30, 1, Window::kWhole},
    ExpectedPicture{0x4300, 64, 30, 8, Window::kNone},
    ExpectedPicture{0x4400, 137, 240, 8, Window::kNone},
    ExpectedPicture{0x4500, 29, 26, 8, Window::kNone},
    ExpectedPicture{0x4600, 256, 256, 1, Window::kNone},
    ExpectedPicture{0x4601, 242, 242, 1, Window::kDisc},
    ExpectedPicture{0x4700, 23, 53, 8, Window::kNone},
    ExpectedPicture{0x4800, 20, 25, 8, Window::kNone},
    ExpectedPicture{0x4801, 20, 268, 1, Window::kWhole},
    ExpectedPicture{0x4900, 27, 76, 8, Window::kNone},
    ExpectedPicture{0x4a00, 102, 107, 8, Window::kNone},
    ExpectedPicture{0x4b00, 90, 47, 8, Window::kNone},
    // Turn coordinator.
    ExpectedPicture{0x5000, 302, 302, 4, Window::kNone},
    ExpectedPicture{0x5100, 115, 28, 8, Window::kNone},
    ExpectedPicture{0x5200, 28, 36, 8, Window::kNone},
    ExpectedPicture{0x5300, 30, 36, 8, Window::kNone},
    ExpectedPicture{0x5400, 302, 302, 4, Window::kNone},
    ExpectedPicture{0x5500, 115, 28, 8, Window::kNone},
    ExpectedPicture{0x5600, 28, 36, 8, Window::kNone},
    ExpectedPicture{0x5700, 30, 36, 8, Window::kNone},
    // Radio magnetic indicator.
    ExpectedPicture{0x6000, 236, 212, 4, Window::kNone},
    ExpectedPicture{0x6100, 200, 200, 4, Window::kNone},
    ExpectedPicture{0x6200, 200, 32, 8, Window::kNone},
    ExpectedPicture{0x6300, 200, 32, 8, Window::kNone},
    ExpectedPicture{0x6400, 60, 60, 8, Window::kNone},
    ExpectedPicture{0x6401, 60, 60, 8, Window::kNone},
    ExpectedPicture{0x6500, 60, 60, 8, Window::kNone},
    ExpectedPicture{0x6501, 60, 60, 8, Window::kNone},
    ExpectedPicture{0x6600, 200, 200, 8, Window::kNone},
    ExpectedPicture{0x6700, 200, 32, 8, Window::kNone},
    ExpectedPicture{0x6800, 200, 32, 8, Window::kNone},
    ExpectedPicture{0x6900, 60, 60, 8, Window::kNone},
    ExpectedPicture{0x6901, 60, 60, 8, Window::kNone},
    ExpectedPicture{0x6a00, 60, 60, 8, Window::kNone},
    ExpectedPicture{0x6a01, 60, 60, 8, Window::kNone},
};

// A day picture and the picture that replaces its colours with red ones. The two must have the
// same size and the same transparent pixels, while their colour depth is free to differ.
struct RedTwin {
  uint32_t plain;
  uint32_t red;
};

// The pairs are written out because the red id cannot be computed from the plain one by a single
// rule. In the attitude indicator the lamp 0x1600 has no twin, so the ids after it move down by
// one step: 0x1700 pairs with 0x2600 and 0x1800 with 0x2700. The horizontal situation indicator
// adds 0x1000, the turn coordinator 0x400 and the radio magnetic indicator 0x500. Window pictures
// are left out, as their colour (1, 1, 1) is no red-orange and their two series are meant to be
// identical; a separate test compares those. The knobs and the background 0x6000 are not listed
// either.
inline constexpr std::array kRedTwins = {
    RedTwin{0x1000, 0x2000}, RedTwin{0x1100, 0x2100}, RedTwin{0x1200, 0x2200},
    RedTwin{0x1300, 0x2300}, RedTwin{0x1400, 0x2400}, RedTwin{0x1500, 0x2500},
    RedTwin{0x1700, 0x2600}, RedTwin{0x1800, 0x2700}, RedTwin{0x1900, 0x2800},
    RedTwin{0x1a00, 0x2900}, RedTwin{0x1b00, 0x2a00}, RedTwin{0x3000, 0x4000},
    RedTwin{0x3100, 0x4100}, RedTwin{0x3200, 0x4200}, RedTwin{0x3300, 0x4300},
    RedTwin{0x3400, 0x4400}, RedTwin{0x3500, 0x4500}, RedTwin{0x3600, 0x4600},
    RedTwin{0x3700, 0x4700}, RedTwin{0x3800, 0x4800}, RedTwin{0x3900, 0x4900},
    RedTwin{0x3a00, 0x4a00}, RedTwin{0x3b00, 0x4b00}, RedTwin{0x5000, 0x5400},
    RedTwin{0x5100, 0x5500}, RedTwin{0x5200, 0x5600}, RedTwin{0x5300, 0x5700},
    RedTwin{0x6100, 0x6600}, RedTwin{0x6200, 0x6700}, RedTwin{0x6300, 0x6800},
};

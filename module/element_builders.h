// Constant-expression builders for element records, so a gauge's tree reads as a table:
// one builder call per element, fields in record order, everything else zero.
#pragma once

#include "records.h"

struct Point {
  int32_t x;
  int32_t y;
};

constexpr Point kNoPivot = {0, 0};

// The fields every element row gives, in the order of the record.
struct ElementRow {
  uint32_t resource_id;
  Point position;
  Point pivot;
  uint32_t image_flags;
  const FailureRecord* failures;
};

// An element's image_flags in its plain copy and in its lit copies (bar the hidden bit). As a
// rule a lit copy adds kLit to the plain value; the few elements that differ state both.
struct CopyFlags {
  constexpr CopyFlags(uint32_t plain_flags) : plain(plain_flags), lit(plain_flags | kLit) {}
  constexpr CopyFlags(uint32_t plain_flags, uint32_t lit_flags)
      : plain(plain_flags), lit(lit_flags) {}

  uint32_t plain;
  uint32_t lit;
};

// The picture of a copy that shows the plain copy's own.
constexpr uint32_t same_picture(uint32_t plain_picture) { return plain_picture; }

// How a lighting copy of an instrument differs from its plain copy: its pictures and its
// flags. Each row of a tree gives the plain copy's values once; every copy is built from them.
// The lit copies (red, bright) start hidden until a service callback shows them.
struct LightingCopy {
  uint32_t (*picture)(uint32_t plain_picture);  // the copy's picture for the plain copy's
  bool lit;                                     // the copy's elements carry kLit

  constexpr ElementRow row(uint32_t plain_picture, Point position, Point pivot, CopyFlags flags,
                           const FailureRecord* failures) const {
    return {picture(plain_picture), position, pivot, lit ? flags.lit | kHidden : flags.plain,
            failures};
  }
};

constexpr LightingCopy kPlainCopy = {same_picture, false};

// Where the element stands: its own gauge and its children (null when it has none).
struct TreePlace {
  GaugeHeader* gauge;
  ElementHeader* const* children;
};

// The header of a Record: its kind is the one the record type carries.
template <ElementRecord Record>
constexpr ElementHeader element_header(const ElementRow& row, TreePlace place) {
  ElementHeader h{};
  h.kind = ElementKindOf<Record>::kind;
  h.resource_id = row.resource_id;
  h.position_x = row.position.x;
  h.position_y = row.position.y;
  h.pivot_x = row.pivot.x;
  h.pivot_y = row.pivot.y;
  h.gauge = place.gauge;
  h.children = place.children;
  h.failures = row.failures;
  h.image_flags = row.image_flags;
  return h;
}

constexpr ModuleVar token_variable(uint32_t token) {
  ModuleVar v{};
  v.token = token;
  return v;
}

constexpr StaticImageElement static_image(const ElementRow& row, TreePlace place) {
  StaticImageElement e{};
  e.header = element_header<StaticImageElement>(row, place);
  return e;
}

struct NeedleFields {
  uint32_t token;
  UpdateCallback update;
  const NonlinearityPoint* nonlinearity;
  uint32_t nonlinearity_count;
  int32_t needle_param;
};

constexpr NeedleElement needle(const ElementRow& row, TreePlace place, const NeedleFields& f) {
  NeedleElement e{};
  e.header = element_header<NeedleElement>(row, place);
  e.variable = token_variable(f.token);
  e.nonlinearity = f.nonlinearity;
  e.nonlinearity_count = f.nonlinearity_count;
  e.needle_param = f.needle_param;
  e.update = f.update;
  return e;
}

constexpr SliderElement slider(const ElementRow& row, TreePlace place, uint32_t token_x,
                               double scale_x) {
  SliderElement e{};
  e.header = element_header<SliderElement>(row, place);
  e.variable_x = token_variable(token_x);
  e.scale_x = scale_x;
  return e;
}

constexpr IconElement icon(const ElementRow& row, TreePlace place, uint32_t token,
                           uint32_t image_count, UpdateCallback update) {
  IconElement e{};
  e.header = element_header<IconElement>(row, place);
  e.variable = token_variable(token);
  e.image_count = image_count;
  e.update = update;
  return e;
}

// One axis of a moving image: its token, its range and its callback.
struct TravelAxis {
  uint32_t token;
  double min;
  double max;
  UpdateCallback update;
};

constexpr TravelAxis kNoTravel = {0, 0.0, 0.0, nullptr};

constexpr MovingImageElement moving_image(const ElementRow& row, TreePlace place,
                                          const TravelAxis& x, const TravelAxis& y) {
  MovingImageElement e{};
  e.header = element_header<MovingImageElement>(row, place);
  e.variable_x = token_variable(x.token);
  e.x_min = x.min;
  e.x_max = x.max;
  e.update_x = x.update;
  e.variable_y = token_variable(y.token);
  e.y_min = y.min;
  e.y_max = y.max;
  e.update_y = y.update;
  return e;
}

// One axis of a sprite: its token, its multiplier and its callback.
struct SpriteAxis {
  uint32_t token;
  double scale;
  UpdateCallback update;
};

constexpr float kSpriteFactor = 1.0f;

constexpr SpriteElement sprite(const ElementRow& row, TreePlace place, const SpriteAxis& x,
                               const SpriteAxis& y, const SpriteAxis& rotation) {
  SpriteElement e{};
  e.header = element_header<SpriteElement>(row, place);
  e.variable_x = token_variable(x.token);
  e.scale_x = x.scale;
  e.update_x = x.update;
  e.variable_y = token_variable(y.token);
  e.scale_y = y.scale;
  e.update_y = y.update;
  e.variable_rotation = token_variable(rotation.token);
  e.scale_rotation = rotation.scale;
  e.update_rotation = rotation.update;
  e.factor_x = kSpriteFactor;
  e.factor_y = kSpriteFactor;
  return e;
}

// Mouse table entries.
constexpr MouseRect mouse_region(int32_t x, int32_t y, int32_t width, int32_t height,
                                 uint32_t help_id) {
  return {kMouseRegion, x, y, width, height, kNoCursor, help_id, 0, 0, nullptr, 0};
}

constexpr MouseRect mouse_action(int32_t x, int32_t y, int32_t width, int32_t height,
                                 int32_t cursor, MouseHandler handler) {
  return {kMouseAction, x, y, width, height, cursor, 0, kActionMouseFlags, 0, handler, 0};
}

constexpr MouseRect kMouseOutermostRegion = mouse_region(0, 0, 0, 0, 0);
constexpr MouseRect kMouseRegionEnd = {kMouseEndOfRegion, 0, 0, 0, 0, kNoCursor, 0, 0, 0,
                                       nullptr,           0};
constexpr MouseRect kMouseTableEnd = {kMouseEndOfTable, 0, 0, 0, 0, kNoCursor, 0, 0, 0, nullptr, 0};

constexpr FailureRecord kFailureListEnd = {0, 0, 0};

// Byte layouts of every record the host reads: variables, elements, failure lists,
// non-linearity tables, mouse tables, gauge headers, Linkage and ImportTable.
// 4-byte packing, little-endian, 32-bit pointers; every size and key offset is asserted below,
// so a layout drift breaks both builds at once. Fields marked host's are zero in our data and
// never touched by module code.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "abi.h"

struct ElementHeader;
struct GaugeHeader;

// The three kinds of routine the host calls.
typedef void(CORVANE_STDCALL* ServiceCallback)(GaugeHeader* gauge, uint32_t service_code,
                                               uint32_t extra);
typedef double(CORVANE_STDCALL* UpdateCallback)(ElementHeader* element);
typedef int32_t(CORVANE_STDCALL* MouseHandler)(uint32_t ignored_1, uint32_t ignored_2);

// Shared header routines: no argument or one 32-bit value; they return the host's result.
typedef uint32_t(CORVANE_STDCALL* HeaderRoutine)();
typedef uint32_t(CORVANE_STDCALL* HeaderRoutineWithValue)(uint32_t value);
typedef void(CORVANE_STDCALL* ModuleRoutine)();

#pragma pack(push, 4)

// A simulator value bound to the module: by token (host fills value) or by name (value_ptr).
struct ModuleVar {
  uint32_t token;      // 0  host's simulator variable number; 0 = none
  void* value_ptr;     // 4  set by link_named_variable for named variables
  uint32_t host_word;  // 8  host's
  double value;        // 12 current value, written by the host
  double host_value;   // 20 host's
};

enum ElementKind : uint32_t {
  kKindStaticImage = 0,
  kKindNeedle = 1,
  kKindSlider = 3,
  kKindIcon = 4,
  kKindMovingImage = 5,
  kKindSprite = 6,
};

// image_flags bits. Only kHidden changes at run time; the others are constant and read by
// the host alone, which gives them their effect on the drawing. Beyond kHidden and kLit that
// effect is not the module's to know, so those bits are named by their place in the word and
// described by the elements that carry them.
constexpr uint32_t kHidden = 0x40000000;  // hides this element only, never its children
constexpr uint32_t kLit = 0x4;            // set on every element of the two lit variants
constexpr uint32_t kFlagBit0 = 0x1;       // all but the lit ADI balls, coord window and RMI root
constexpr uint32_t kFlagBit1 = 0x2;   // all but the faces, the HSI aircraft and the lit ADI balls
constexpr uint32_t kFlagBit4 = 0x10;  // the ADI's plain face alone
constexpr uint32_t kFlagBit7 = 0x80;  // needles and sprites (not the RMI card), the HSI aircraft

struct FailureRecord {
  uint32_t failure_key;     // 0 host's failure number; 0 ends the list
  uint32_t failure_action;  // 4 host's action code
  uint32_t reserved;        // 8 zero
};

struct NonlinearityPoint {
  int32_t x;          // 0  gauge pixel
  int32_t y;          // 4
  double value;       // 8  needle value at that point
  double host_value;  // 16 host's
};

struct ElementHeader {
  uint32_t kind;                   // 0  ElementKind
  uint32_t resource_id;            // 4  bitmap resource of the element
  int32_t position_x;              // 8  place on the gauge (meaning depends on kind)
  int32_t position_y;              // 12
  uint32_t host_16[2];             // 16 host's
  int32_t pivot_x;                 // 24 needles and sprites only
  int32_t pivot_y;                 // 28
  GaugeHeader* gauge;              // 32 the gauge the element belongs to
  uint32_t host_36;                // 36 host's
  ElementHeader* const* children;  // 40 null, or a null-terminated array
  const FailureRecord* failures;   // 44 null, or a list ended by failure_key 0
  uint32_t image_flags;            // 48 drawing flags; only kHidden changes at run time
  uint32_t host_52[2];             // 52 host's
};

struct StaticImageElement {
  ElementHeader header;  // 0
  uint8_t host_60[36];   // 60 host's
};

struct NeedleElement {
  ElementHeader header;                   // 0
  ModuleVar variable;                     // 60
  uint8_t host_88[24];                    // 88 host's
  const NonlinearityPoint* nonlinearity;  // 112
  uint32_t nonlinearity_count;            // 116
  int32_t needle_param;                   // 120 read by the host alone
  uint8_t host_124[100];                  // 124 host's
  UpdateCallback update;                  // 224
  uint8_t host_228[8];                    // 228 host's
};

struct SliderElement {
  ElementHeader header;    // 0
  ModuleVar variable_x;    // 60
  uint32_t host_88;        // 88 host's
  double scale_x;          // 92
  uint8_t unused_100[92];  // 100 zero: no second axis, no callback
};

struct IconElement {
  ElementHeader header;   // 0
  ModuleVar variable;     // 60
  uint8_t host_88[24];    // 88 host's
  uint32_t image_count;   // 112 pictures resource_id .. resource_id + count - 1
  uint8_t host_116[16];   // 116 host's
  UpdateCallback update;  // 132 null, or selects the picture
};

struct MovingImageElement {
  ElementHeader header;     // 0
  ModuleVar variable_x;     // 60
  uint32_t host_88;         // 88 host's
  double x_min;             // 92  value at one end of the horizontal range
  double x_max;             // 100 value at the other end (may be the smaller)
  uint32_t host_108;        // 108 host's
  ModuleVar variable_y;     // 112
  uint32_t host_140;        // 140 host's
  double y_min;             // 144
  double y_max;             // 152
  uint8_t host_160[84];     // 160 host's
  UpdateCallback update_x;  // 244
  UpdateCallback update_y;  // 248
  uint8_t host_252[16];     // 252 host's
};

struct SpriteElement {
  ElementHeader header;            // 0
  ModuleVar variable_x;            // 60
  uint32_t host_88;                // 88 host's
  double scale_x;                  // 92
  ModuleVar variable_y;            // 100
  uint32_t host_128;               // 128 host's
  double scale_y;                  // 132
  ModuleVar variable_rotation;     // 140
  uint32_t host_168;               // 168 host's
  double scale_rotation;           // 172
  float factor_x;                  // 180 read by the host alone
  float factor_y;                  // 184
  uint8_t host_188[128];           // 188 host's
  UpdateCallback update_x;         // 316
  UpdateCallback update_y;         // 320
  UpdateCallback update_rotation;  // 324
  uint8_t host_328[24];            // 328 host's
};

enum MouseRectType : uint32_t {
  kMouseEndOfTable = 0,
  kMouseRegion = 1,
  kMouseAction = 2,
  kMouseEndOfRegion = 3,
};

constexpr int32_t kNoCursor = -1;                   // cursor of every region and end entry
constexpr uint32_t kActionMouseFlags = 0x20000000;  // mouse_flags of every action: a left click

struct MouseRect {
  uint32_t rect_type;    // 0  MouseRectType
  int32_t x;             // 4  box, relative to the enclosing region for actions
  int32_t y;             // 8  may be negative
  int32_t width;         // 12
  int32_t height;        // 16
  int32_t cursor;        // 20 pointer shape code; kNoCursor on regions and ends
  uint32_t help_id;      // 24 help text of a region; 0 on the outermost region and actions
  uint32_t mouse_flags;  // 28
  uint32_t reserved_32;  // 32 zero
  MouseHandler handler;  // 36 null, or the routine called for the action
  uint32_t reserved_40;  // 40 zero
};

struct GaugeHeader {
  uint32_t version;                  // 0  kGaugeVersion
  const char* name;                  // 4  zero-terminated, in an 8-byte slot
  ElementHeader* const* elements;    // 8  one cell holding the root element
  HeaderRoutine routine_1;           // 12
  HeaderRoutineWithValue routine_2;  // 16
  HeaderRoutine routine_3;           // 20
  HeaderRoutine routine_4;           // 24
  HeaderRoutineWithValue routine_5;  // 28
  HeaderRoutine routine_6;           // 32
  HeaderRoutine routine_7;           // 36
  uint32_t reserved_40;              // 40
  uint32_t size_x;                   // 44 width of the background picture
  uint32_t reserved_48[8];           // 48
  const MouseRect* mouse_table;      // 80
  ServiceCallback service;           // 84
  uint32_t reserved_88[7];           // 88
};

constexpr uint32_t kGaugeVersion = 700;
constexpr uint32_t kModuleId = 0x13;
constexpr uint32_t kImportId = 0xF;
constexpr int kGaugeCount = 7;

struct Linkage {
  uint32_t module_id;                // 0  kModuleId
  ModuleRoutine module_start;        // 4
  ModuleRoutine module_end;          // 8
  uint32_t reserved_12[3];           // 12
  GaugeHeader* gauges[kGaugeCount];  // 24 adi1, adi2, hsi1, hsi2, coord1, coord2, rmi
  GaugeHeader* end_of_gauges;        // 52 null
};

struct PanelTable;

struct ImportTable {
  uint32_t import_id;       // 0 kImportId
  const PanelTable* panel;  // 4 stored by the host before any call
  uint32_t reserved_8[2];   // 8
};

#pragma pack(pop)

// Layout checks: each size, and every offset the host or the module relies on.
static_assert(sizeof(ModuleVar) == 28);
static_assert(offsetof(ModuleVar, value_ptr) == 4 && offsetof(ModuleVar, host_word) == 8);
static_assert(offsetof(ModuleVar, value) == 12 && offsetof(ModuleVar, host_value) == 20);

static_assert(sizeof(FailureRecord) == 12);
static_assert(sizeof(NonlinearityPoint) == 24 && offsetof(NonlinearityPoint, value) == 8);

static_assert(sizeof(ElementHeader) == 60);
static_assert(offsetof(ElementHeader, resource_id) == 4);
static_assert(offsetof(ElementHeader, position_x) == 8 &&
              offsetof(ElementHeader, position_y) == 12);
static_assert(offsetof(ElementHeader, pivot_x) == 24 && offsetof(ElementHeader, pivot_y) == 28);
static_assert(offsetof(ElementHeader, gauge) == 32);
static_assert(offsetof(ElementHeader, children) == 40);
static_assert(offsetof(ElementHeader, failures) == 44);
static_assert(offsetof(ElementHeader, image_flags) == 48);

static_assert(sizeof(StaticImageElement) == 96);

static_assert(sizeof(NeedleElement) == 236);
static_assert(offsetof(NeedleElement, variable) == 60);
static_assert(offsetof(NeedleElement, variable) + offsetof(ModuleVar, value) == 72);
static_assert(offsetof(NeedleElement, nonlinearity) == 112);
static_assert(offsetof(NeedleElement, nonlinearity_count) == 116);
static_assert(offsetof(NeedleElement, needle_param) == 120);
static_assert(offsetof(NeedleElement, update) == 224);

static_assert(sizeof(SliderElement) == 192);
static_assert(offsetof(SliderElement, variable_x) == 60 && offsetof(SliderElement, scale_x) == 92);

static_assert(sizeof(IconElement) == 136);
static_assert(offsetof(IconElement, variable) == 60);
static_assert(offsetof(IconElement, image_count) == 112 && offsetof(IconElement, update) == 132);

static_assert(sizeof(MovingImageElement) == 268);
static_assert(offsetof(MovingImageElement, variable_x) == 60);
static_assert(offsetof(MovingImageElement, x_min) == 92 &&
              offsetof(MovingImageElement, x_max) == 100);
static_assert(offsetof(MovingImageElement, variable_y) == 112);
static_assert(offsetof(MovingImageElement, variable_y) + offsetof(ModuleVar, value) == 124);
static_assert(offsetof(MovingImageElement, y_min) == 144 &&
              offsetof(MovingImageElement, y_max) == 152);
static_assert(offsetof(MovingImageElement, update_x) == 244);
static_assert(offsetof(MovingImageElement, update_y) == 248);

static_assert(sizeof(SpriteElement) == 352);
static_assert(offsetof(SpriteElement, variable_x) == 60 && offsetof(SpriteElement, scale_x) == 92);
static_assert(offsetof(SpriteElement, variable_y) == 100 &&
              offsetof(SpriteElement, scale_y) == 132);
static_assert(offsetof(SpriteElement, variable_y) + offsetof(ModuleVar, value) == 112);
static_assert(offsetof(SpriteElement, variable_rotation) == 140);
static_assert(offsetof(SpriteElement, scale_rotation) == 172);
static_assert(offsetof(SpriteElement, factor_x) == 180 && offsetof(SpriteElement, factor_y) == 184);
static_assert(offsetof(SpriteElement, update_x) == 316);
static_assert(offsetof(SpriteElement, update_y) == 320);
static_assert(offsetof(SpriteElement, update_rotation) == 324);

static_assert(sizeof(MouseRect) == 44);
static_assert(offsetof(MouseRect, cursor) == 20 && offsetof(MouseRect, help_id) == 24);
static_assert(offsetof(MouseRect, mouse_flags) == 28 && offsetof(MouseRect, handler) == 36);

static_assert(sizeof(GaugeHeader) == 116);
static_assert(offsetof(GaugeHeader, name) == 4 && offsetof(GaugeHeader, elements) == 8);
static_assert(offsetof(GaugeHeader, routine_1) == 12 && offsetof(GaugeHeader, routine_7) == 36);
static_assert(offsetof(GaugeHeader, size_x) == 44);
static_assert(offsetof(GaugeHeader, mouse_table) == 80 && offsetof(GaugeHeader, service) == 84);

static_assert(sizeof(Linkage) == 56);
static_assert(offsetof(Linkage, module_start) == 4 && offsetof(Linkage, module_end) == 8);
static_assert(offsetof(Linkage, gauges) == 24 && offsetof(Linkage, end_of_gauges) == 52);

static_assert(sizeof(ImportTable) == 16 && offsetof(ImportTable, panel) == 4);

// The kind each element record carries, stated once: the builders write it into the header,
// and only a record with a kind passes the checked cast below.
template <typename Record>
struct ElementKindOf;
template <>
struct ElementKindOf<StaticImageElement> {
  static constexpr ElementKind kind = kKindStaticImage;
};
template <>
struct ElementKindOf<NeedleElement> {
  static constexpr ElementKind kind = kKindNeedle;
};
template <>
struct ElementKindOf<SliderElement> {
  static constexpr ElementKind kind = kKindSlider;
};
template <>
struct ElementKindOf<IconElement> {
  static constexpr ElementKind kind = kKindIcon;
};
template <>
struct ElementKindOf<MovingImageElement> {
  static constexpr ElementKind kind = kKindMovingImage;
};
template <>
struct ElementKindOf<SpriteElement> {
  static constexpr ElementKind kind = kKindSprite;
};

// The element record types: those with a kind.
template <typename Record>
concept ElementRecord = requires {
  ElementKindOf<Record>::kind;
};

// The record an element's header begins: how an update callback reaches its own variables.
// Only element record types compile, and each begins with its header, so the address stays.
// The host passes each callback the element whose record names it, so the kind is the one the
// builder gave that record.
template <ElementRecord Record>
Record* element_record(ElementHeader* element) {
  static_assert(offsetof(Record, header) == 0, "an element record begins with its header");
  return reinterpret_cast<Record*>(element);
}

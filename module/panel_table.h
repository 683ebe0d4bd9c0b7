// The host's table of panel operations, as the module calls it. Only the entries the module
// uses are named; the rest are reserved slots so each named entry sits at its byte position.
#pragma once

#include "records.h"

typedef uint32_t(CORVANE_STDCALL* ElementListOp)(ElementHeader* root);
typedef uint32_t(CORVANE_STDCALL* ElementListOpWithValue)(ElementHeader* root, uint32_t value);
typedef uint32_t(CORVANE_STDCALL* SendEvent)(uint32_t event, int32_t value);
typedef uint32_t(CORVANE_STDCALL* LinkNamedVariable)(ModuleVar* variable, const char* name);
typedef uint32_t(CORVANE_STDCALL* RefreshVariable)(ModuleVar* variable);

#pragma pack(push, 4)
struct PanelTable {
  void* reserved_00[24];                     // 0x00 not called by the module
  ElementListOp element_list_op_1;           // 0x60
  ElementListOpWithValue element_list_op_2;  // 0x64
  ElementListOp element_list_op_3;           // 0x68
  ElementListOp element_list_op_4;           // 0x6C
  ElementListOpWithValue element_list_op_5;  // 0x70
  ElementListOp element_list_op_6;           // 0x74
  void* reserved_78[1];                      // 0x78 not used
  ElementListOp element_list_op_7;           // 0x7C
  void* reserved_80[4];                      // 0x80
  SendEvent send_event;                      // 0x90
  void* reserved_94[2];                      // 0x94
  LinkNamedVariable link_named_variable;     // 0x9C
  RefreshVariable refresh_variable;          // 0xA0
};
#pragma pack(pop)

static_assert(offsetof(PanelTable, element_list_op_1) == 0x60);
static_assert(offsetof(PanelTable, element_list_op_6) == 0x74);
static_assert(offsetof(PanelTable, element_list_op_7) == 0x7C);
static_assert(offsetof(PanelTable, send_event) == 0x90);
static_assert(offsetof(PanelTable, link_named_variable) == 0x9C);
static_assert(offsetof(PanelTable, refresh_variable) == 0xA0);
static_assert(sizeof(PanelTable) == 0xA4);

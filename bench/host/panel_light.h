// The light the simulator draws its panel in. Every part takes it, from the scenario and the
// controls that set it to the renderer that draws in it (bench/render/panel_lighting.h), so
// it stands here with the simulator's other state, below them all.
#pragma once

namespace host {

enum class PanelLight { kDay, kNight };

}  // namespace host

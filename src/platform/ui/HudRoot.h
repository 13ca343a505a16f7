#pragma once
// The root of the 2D toolkit's menus and HUD. Level data tags its object (the game looks it up
// by the tag "NGUI"); the widgets, buttons and the HUD camera live under it.
#include "platform/core/FieldTraits.h"

namespace engine {

class HudRoot : public Behaviour {
public:
    // The first active HUD root tagged `tag`, or null.
    static HudRoot* find(std::string_view tag = "NGUI");

    ENGINE_REFLECT(HudRoot)
};

}  // namespace engine

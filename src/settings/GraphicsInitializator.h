#pragma once
// Render resolutions for known iOS displays (the family of ResolutionTable.h).
#include "settings/ResolutionTable.h"

class GraphicsInitializator : public ResolutionTable {
public:
    GraphicsInitializator();
    ENGINE_REFLECT(GraphicsInitializator, BASE(ResolutionTable))
};

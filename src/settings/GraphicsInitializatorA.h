#pragma once
// Render resolutions for known Android displays (the family of ResolutionTable.h).
#include "settings/ResolutionTable.h"

class GraphicsInitializatorA : public ResolutionTable {
public:
    GraphicsInitializatorA();
    ENGINE_REFLECT(GraphicsInitializatorA, BASE(ResolutionTable))
};

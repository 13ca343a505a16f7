#pragma once
// The preset button of quality 0, "seting" 4 (the family of PresetButton.h).
#include "settings/PresetButton.h"

class Low : public PresetButton {
public:
    Low() : PresetButton(0, 4) {}
    ENGINE_REFLECT(Low, BASE(PresetButton))
};

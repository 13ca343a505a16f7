#pragma once
// The preset button of quality 5, "seting" 1 (the family of PresetButton.h).
#include "settings/PresetButton.h"

class Ultra : public PresetButton {
public:
    Ultra() : PresetButton(5, 1) {}
    ENGINE_REFLECT(Ultra, BASE(PresetButton))
};

#pragma once
// The preset button of quality 4, "seting" 2 (the family of PresetButton.h).
#include "settings/PresetButton.h"

class High : public PresetButton {
public:
    High() : PresetButton(4, 2) {}
    ENGINE_REFLECT(High, BASE(PresetButton))
};

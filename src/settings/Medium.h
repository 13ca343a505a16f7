#pragma once
// The preset button of quality 3, "seting" 3 (the family of PresetButton.h).
#include "settings/PresetButton.h"

class Medium : public PresetButton {
public:
    Medium() : PresetButton(3, 3) {}
    ENGINE_REFLECT(Medium, BASE(PresetButton))
};

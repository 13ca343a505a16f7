#pragma once
// The button that switches shadows off (the family of ShadowButton.h).
#include "settings/ShadowButton.h"

class ShadowOFF : public ShadowButton {
public:
    ShadowOFF() : ShadowButton(false) {}
    ENGINE_REFLECT(ShadowOFF, BASE(ShadowButton))
};

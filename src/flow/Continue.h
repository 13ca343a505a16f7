#pragma once
// The continue button's look on the main menu: when its scene starts it shows the active form
// if a story was begun ("CON" 1) and the greyed-out form if not ("CON" 0). Any other "CON"
// leaves both as the level data set them.
#include "platform/core/Engine.h"

class Continue : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ContinueON;   // the active form of the button
    engine::Ref<engine::GameObject> ContinueOFF;  // the greyed-out form

    void Start() override;

    ENGINE_REFLECT(Continue, FIELDS(ContinueON, ContinueOFF))
};

#pragma once
// A frame-time read-out at the top left of the screen: "16.7 ms (60 fps)".
#include "platform/core/Engine.h"

class FPSDisplay : public engine::Behaviour {
public:
    float deltaTime = 0;  // smoothed real frame time [s]; each frame moves it 10 % of the way

    void Update() override;
    // A label over the full width, 2 % of the screen height tall, text 5 % of the height in
    // white, upper-left aligned.
    void OnGUI() override;

    ENGINE_REFLECT(FPSDisplay, FIELDS(deltaTime))
};

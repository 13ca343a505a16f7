#pragma once
// A cottage door swung with E by turning it about its vertical axis, while the player is closer
// than 2 m; a prompt says what E does. Its state flips when a swing has arrived, so two quick
// presses send two swings to the same side.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/ui/GUI.h"

class CottageDoor : public engine::Behaviour {
public:
    static constexpr float kReach = 2;       // [m] from the player
    static constexpr float kArrived = 0.5f;  // [°] a swing ends this close to its target

    float doorOpenAngle = 90;  // [°] about the local vertical axis
    float doorClosedAngle = 0;
    float speed = 10;  // spherical interpolation factor per second
    engine::Ref<engine::AudioClip> doorSqueak;
    engine::Ref<engine::Font> font;  // of the prompt
    engine::Quaternion doorOpen, doorClosed;
    bool doorStatus = false;  // open
    bool playerInRange = false;
    engine::Ref<engine::Transform> player;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    ENGINE_REFLECT(CottageDoor, FIELDS(doorOpenAngle, doorClosedAngle, speed, doorSqueak, font,
                                       doorOpen, doorClosed, doorStatus, playerInRange, player))

private:
    engine::Co swing(engine::Quaternion target);
};

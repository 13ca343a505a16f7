#pragma once
// Look sensitivity: sets the horizontal and vertical sensitivity of the touch-look control on
// the player from a fixed row per level, the stored one when it starts.
//
// | "Sen" | level   | operation | x    | y    |
// |-------|---------|-----------|------|------|
// | 0     | default | `Deff`    | 0.43 | 0.33 |
// | 1     | low     | `Low`     | 0.25 | 0.2  |
// | 2     | medium  | `Medium`  | 0.53 | 0.4  |
// | 3     | high    | `High`    | 0.63 | 0.43 |
#include "platform/core/Engine.h"

class MouseLookPref : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Player;  // carries the touch-look control (or a child does)

    // Applies the stored level; values outside 0..3 change nothing.
    void Start() override;

    // Each applies its row and stores its level in "Sen".
    void Deff() { choose(0); }
    void Low() { choose(1); }
    void Medium() { choose(2); }
    void High() { choose(3); }

    // The sensitivities [degrees per pixel] of a level, or null outside 0..3.
    static const engine::Vector2* sensitivityFor(int level);

    ENGINE_REFLECT(MouseLookPref, FIELDS(Player), OPS(Deff, Low, Medium, High))

private:
    void choose(int level);
    void apply(int level);
};

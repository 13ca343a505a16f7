#pragma once
// The screen fader: a black overlay drawn over every other immediate-mode GUI element. Its
// direction, speed and opacity are class-wide, so any sequence anywhere fades the picture by
// writing them, and they carry over into the next scene.
#include "platform/core/Engine.h"
#include "platform/render/Material.h"

class FadeInOut : public engine::Behaviour {
public:
    // One set for the whole game, kept across scene changes.
    static inline float fadeSpeed = 0.3f;  // alpha per second, applied on every GUI call
    static inline float alpha = 1;         // overlay opacity 0..1; 1 = fully black
    static inline int fadeDir = -1;        // -1 towards clear, 1 towards black, 0 holds

    engine::Ref<engine::Texture2D> fadeOutTexture;  // the overlay picture, normally plain black
    int drawDepth = -1000;  // GUI depth; -1000 puts the overlay in front of everything

    // A scene always opens from black. The speed is left as the last fade set it, so a
    // scene entered after a 0.5 fade-out fades in at 0.5 too.
    void Start() override;
    // Runs on both GUI passes of a frame: the overlay moves at twice fadeSpeed per second,
    // so a fade at 0.5 is black in about one second, which the game's 1 s waits rely on.
    void OnGUI() override;

    // Towards black or clear at `speed` (alpha per second): the fades of the game's sequences.
    static void fadeOut(float speed = 0.5f);
    static void fadeIn(float speed = 0.5f);

    ENGINE_REFLECT(FadeInOut, FIELDS(fadeSpeed, alpha, fadeDir, fadeOutTexture, drawDepth),
                   OP_AS(turnIn, "fadeIn") OP_AS(turnOut, "fadeOut"))

private:
    // The level-data operations turn the direction only and keep the speed.
    void turnIn() { fadeDir = -1; }
    void turnOut() { fadeDir = 1; }
};

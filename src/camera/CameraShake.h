#pragma once
// Makes its object wander smoothly around where it started: a slow wide drift plus a quick
// small tremble, in the object's x and y.
#include "platform/core/Engine.h"

// One smooth random signal: walks diagonally through 2D Perlin noise from a random start.
class Noise {
public:
    engine::Vector2 seed;  // where in the noise field the walk is; starts in [0, 1]²
    float speed = 0;       // [noise units / s] along each axis

    Noise() = default;
    explicit Noise(float speed);

    // Advances by this frame's time; returns a value in [-1, 1].
    float Update();

    ENGINE_RECORD(Noise, FIELDS(seed, speed))
};

class CameraShake : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> myTransform;
    engine::Vector3 initPos;
    float bigRadius = 3;       // [units] of the slow drift
    float bigSpeed = 0.5f;     // [noise units / s]
    float smallRadius = 0.5f;  // [units] of the tremble
    float smallSpeed = 2;      // [noise units / s]
    Noise noiseBigX, noiseBigY, noiseSmallX, noiseSmallY;

    void Start() override;
    void Update() override;

    ENGINE_REFLECT(CameraShake, FIELDS(myTransform, initPos, bigRadius, bigSpeed, smallRadius,
                                       smallSpeed, noiseBigX, noiseBigY, noiseSmallX, noiseSmallY))
};

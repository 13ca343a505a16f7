/*
 * Each frame adds a slow wide and a quick small noise signal per axis and places the object at its
 * recorded start plus that sum, so offsets do not accumulate.
 */
#include "camera/CameraShake.h"

#include "platform/core/Noise.h"

using namespace engine;

Noise::Noise(float speed) : seed(RandomF::value(), RandomF::value()), speed(speed) {}

float Noise::Update() {
    float step = speed * Time::deltaTime;
    seed.x += step;
    seed.y += step;
    // PerlinNoise yields about 0 to 1; 0.75 becomes 0.5 and 0.25 becomes -0.5.
    return 2 * Mathf::PerlinNoise(seed.x, seed.y) - 1;
}

void CameraShake::Start() {
    myTransform = transform();
    initPos = transform()->position();
    noiseBigX = Noise(bigSpeed);
    noiseBigY = Noise(bigSpeed);
    noiseSmallX = Noise(smallSpeed);
    noiseSmallY = Noise(smallSpeed);
}

void CameraShake::Update() {
    Transform* t = need(myTransform);
    if (!t) return;
    float x = noiseBigX.Update() * bigRadius + noiseSmallX.Update() * smallRadius;
    float y = noiseBigY.Update() * bigRadius + noiseSmallY.Update() * smallRadius;
    t->setPosition(initPos + Vector3(x, y, 0));
}

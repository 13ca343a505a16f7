/*
 * Scales the turn by frame time: at speed 10, a 0.02 s frame turns 0.2 degrees.
 */
#include "scares/Spin1.h"

using namespace engine;

void Spin1::Update() {
    transform()->Rotate(Vector3::up, speed * Time::deltaTime);
}

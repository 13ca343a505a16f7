#include "doors/DoorSobitiya.h"

using namespace engine;

namespace {

// The scare's flashes: shown or not, then the wait before the next step.
struct Flash {
    bool on;
    float hold;  // [s]
};
constexpr float kBeforeScare = 2;  // [s] from the start of opening
constexpr Flash kFlashes[] = {
    {true, 0.15f}, {false, 0.15f}, {true, 0.15f}, {false, 0.35f}, {true, 0.5f}};

}  // namespace

void DoorSobitiya::opening() {
    OccludingDoor::opening();
    if (sobitiya) StartCoroutine(Horror());
}

void DoorSobitiya::opened() {
    OccludingDoor::opened();
    sobitiya = false;
}

void DoorSobitiya::scare(bool on) {
    engine::setEnabled(Camera1, !on);
    engine::setEnabled(Camera2, !on);
    setActive(SaundGHUM, on);
    setActive(Ispug, on);
}

Co DoorSobitiya::Horror() {
    co_await wait(kBeforeScare);
    for (Flash f : kFlashes) {
        scare(f.on);
        co_await wait(f.hold);
    }
    scare(false);
    hide(Horror1);
    playOnce(SaundObjectPlay, SaundPlay, volume);
}

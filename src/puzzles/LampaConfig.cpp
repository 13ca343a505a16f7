/*
 * Switches between a lit and a dark object on each Picap, through a coroutine that stores the new
 * state last.
 */
#include "puzzles/LampaConfig.h"

#include "platform/physics/Collider.h"

using namespace engine;

void LampaConfig::Picap() {
    StartCoroutine(turn(lampclose));
}

Co LampaConfig::turn(bool on) {
    // Off before the wait, because lampclose still holds the old value until then and a second tap
    // would repeat the same switch.
    setColliderEnabled(LampOFFpicap, false);
    if (GameObject* root = need(LampRoot))
        playOnce(audioSourceOn(root), on ? openSound : closeSound, on ? openvolum : closevolum);
    setActive(LampOFF, !on);
    setActive(LampON, on);
    co_await wait(kRest);
    lampclose = !on;
    setColliderEnabled(LampOFFpicap, true);
}

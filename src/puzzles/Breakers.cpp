/*
 * Turns a call to opendoor into one opening or closing move of the lever, handing the subclass's
 * switchObjects to that move as a callback.
 */
#include "puzzles/Breakers.h"

using namespace engine;

void Breaker::opendoor() {
    // The current state picks the direction: with dclosed true the lever opens, with false it
    // closes.
    StartCoroutine(move(dclosed));
}

Co Breaker::move(bool opening) {
    const TogglePart lever{*this, DoorAnimationRoot, dclosed, {&DoorOFFpicap}};
    const ToggleMotion motion = opening ? ToggleMotion{DoorOpen, openSound, openvolum}
                                        : ToggleMotion{DoorClose, closeSound, closevolum};
    if (!AnimatedToggle::canMove(lever, motion)) co_return;
    co_await AnimatedToggle::move(lever, motion, !opening,
                                  [this, opening] { switchObjects(opening); });
}

void RubilnikLevel_3::switchObjects(bool opened) {
    setActive(OpenDoorTrigger1, opened);
    setActive(OpenDoorTrigger2, !opened);
}

void RubilnikTokONOFF::switchObjects(bool opened) {
    setActive(Molniya1, !opened);
    setActive(Molniya2, !opened);
    setActive(OpenDoorTrigger1, opened);
    setActive(OpenDoorTrigger2, opened);
}

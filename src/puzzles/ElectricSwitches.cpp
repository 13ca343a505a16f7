/*
 * Carries out each touch in a single call without checking for an earlier one, so a repeat sets
 * the same states again.
 */
#include "puzzles/ElectricSwitches.h"

using namespace engine;

void TouchSwitch::playTouch() {
    setClipAndPlayOnce(Sound, touchSound);
}

void ElectricLevel1::Picap() {
    playTouch();
    hide(QestElectric);
}

void ElectricQestL2::Picap() {
    hide(ActiveE);
    hide(ElectricON);
    playTouch();
}

void Level4_Electric::Picap() {
    hide(ElectoFlic);
    hide(QestElectric);
    hide(DoorBloc);
    show(TargetM);
}

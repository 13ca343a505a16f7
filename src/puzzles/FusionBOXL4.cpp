/*
 * Moves three doors through one coroutine, chosen by number, and applies each door's effects in
 * switchAfter. door returns references to the members, so the moves share the same closed flags.
 * Door 2's move then starts closing moves for the other two if they are open.
 */
#include "puzzles/FusionBOXL4.h"

using namespace engine;

FusionBOXL4::Door FusionBOXL4::door(int n) {
    if (n == 1) return {F1AnimationRoot, DoorOFFpicap1, dclosed1};
    if (n == 2) return {F2AnimationRoot, DoorOFFpicap2, dclosed2};
    return {F3AnimationRoot, DoorOFFpicap3, dclosed3};
}

void FusionBOXL4::toggle(int n) {
    StartCoroutine(move(n, door(n).closed));
}

Co FusionBOXL4::move(int n, bool opening) {
    Door d = door(n);
    const TogglePart part{*this, d.root, d.closed, {&d.tap}};
    const ToggleMotion motion = opening ? ToggleMotion{F1Open, openSound, openvolum}
                                        : ToggleMotion{F1Close, closeSound, closevolum};
    if (!AnimatedToggle::canMove(part, motion)) co_return;
    co_await AnimatedToggle::move(part, motion, !opening,
                                  [this, n, opening] { switchAfter(n, opening); });
    if (n != 2) co_return;
    // Not awaited, so the wait for door 3 counts from the start of door 1's move.
    if (!dclosed1) StartCoroutine(move(1, false));
    co_await wait(kSecondDoorShuts);
    if (!dclosed3) StartCoroutine(move(3, false));
}

void FusionBOXL4::switchAfter(int n, bool opened) {
    if (n == 2) {
        show(DoorClose1);
        show(DoorClose2);
        hide(DoorCloseDv1);
        return;
    }
    const Ref<GameObject>& closedLamp = n == 1 ? DoorClose1 : DoorClose2;
    if (!opened) {
        show(closedLamp);
        return;
    }
    hide(closedLamp);
    show(DoorCloseDv1);
    AIStartO();
}

void FusionBOXL4::AIStartO() {
    // When switchAfter calls this, the moved door's flag must already be false.
    if (!dclosed1 && !dclosed3) show(AIStart);
}

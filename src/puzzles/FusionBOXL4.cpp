#include "puzzles/FusionBOXL4.h"

#include "platform/physics/Collider.h"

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
    if (opening)
        co_await moveToggle({d.root, d.tap, F1Open, openSound, openvolum});
    else
        co_await moveToggle({d.root, d.tap, F1Close, closeSound, closevolum});
    d.closed = !opening;
    if (n == 2) {
        show(DoorClose1);
        show(DoorClose2);
        hide(DoorCloseDv1);
        setColliderEnabled(d.tap, true);
        if (!dclosed1) StartCoroutine(move(1, false));
        co_await wait(kSecondDoorShuts);
        if (!dclosed3) StartCoroutine(move(3, false));
        co_return;
    }
    if (opening) {
        hide(n == 1 ? DoorClose1 : DoorClose2);
        show(DoorCloseDv1);
        AIStartO();
    } else {
        show(n == 1 ? DoorClose1 : DoorClose2);
    }
    setColliderEnabled(d.tap, true);
}

void FusionBOXL4::AIStartO() {
    if (!dclosed1 && !dclosed3) show(AIStart);
}

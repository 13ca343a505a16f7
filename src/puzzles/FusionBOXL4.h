#pragma once
// The fuse box: three animated doors. With doors 1 and 3 both open it switches on its level
// object (AIStart); door 2, whether it opens or closes, shuts doors 1 and 3 again, half a second
// apart.
#include "doors/AnimatedToggle.h"

class FusionBOXL4 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> F1AnimationRoot, F2AnimationRoot, F3AnimationRoot;
    engine::Ref<engine::GameObject> DoorOFFpicap1, DoorOFFpicap2, DoorOFFpicap3;
    engine::Ref<engine::AnimationClip> F1Open, F1Close;  // every door's
    bool dclosed1 = true, dclosed2 = true, dclosed3 = true;
    engine::Ref<engine::AudioClip> openSound, closeSound;
    float openvolum = 1, closevolum = 1;  // [0..1]
    engine::Ref<engine::GameObject> DoorClose1, DoorClose2, DoorCloseDv1, AIStart;

    static constexpr float kSecondDoorShuts = 0.5f;  // [s] after the first

    void opendoor1() { toggle(1); }
    void opendoor2() { toggle(2); }
    void opendoor3() { toggle(3); }
    // AIStart on when doors 1 and 3 are both open.
    void AIStartO();

    ENGINE_REFLECT(FusionBOXL4,
                   FIELDS(F1AnimationRoot, F2AnimationRoot, F3AnimationRoot, DoorOFFpicap1,
                          DoorOFFpicap2, DoorOFFpicap3, F1Open, F1Close, dclosed1, dclosed2,
                          dclosed3, openSound, closeSound, openvolum, closevolum, DoorClose1,
                          DoorClose2, DoorCloseDv1, AIStart),
                   OPS(opendoor1, opendoor2, opendoor3, AIStartO))

private:
    struct Door {
        engine::Ref<engine::GameObject>& root;
        engine::Ref<engine::GameObject>& tap;
        bool& closed;
    };
    Door door(int n);
    void toggle(int n);
    engine::Co move(int n, bool opening);
    // What door n switches once it has moved; door 2 switches the same either way.
    void switchAfter(int n, bool opened);
};

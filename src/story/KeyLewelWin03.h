#pragma once
// Level three's breaker and final door: finding the breaker tells the player by message,
// taking its handle wakes the saw monster, and "opendoor" then puts the breaker in, opens the
// extra doors and, 2 s later, the final door.
#include "platform/audio/Audio.h"
#include "story/Timetable.h"

class KeyLewelWin03 : public engine::Behaviour {
public:
    bool sclosed = true;  // the door is still closed
    bool dclosed = true;  // the breaker has not been found yet
    engine::Ref<engine::GameObject> PicapRubilnik, SMSRubilnikON, SMSRubilnikOFF, RubilnikCubeOFF,
        MenuVopros, MenuRubilnik, SMS, MonstrPila, DoorDop, DoorDop2, RubilnikObject, SaunRubilnik,
        SaundL, RubilnikWin, DoorAnimationRoot, DoorOFFpicap, OpenDoorTrigger2;
    engine::Ref<engine::AnimationClip> DoorOpen;
    engine::Ref<engine::AudioClip> openSound;
    float openvolum = 1;  // [0..1]

    static constexpr float kBeforeDoor = 2;  // [s] scaled, breaker in to the door opening

    void RubilnikFind();
    void PicapRub();
    void opendoor();
    engine::Co Open();
    void Close();

    ENGINE_REFLECT(KeyLewelWin03,
                   FIELDS(sclosed, dclosed, PicapRubilnik, SMSRubilnikON, SMSRubilnikOFF,
                          RubilnikCubeOFF, MenuVopros, MenuRubilnik, SMS, MonstrPila, DoorDop,
                          DoorDop2, RubilnikObject, SaunRubilnik, SaundL, RubilnikWin,
                          DoorAnimationRoot, DoorOFFpicap, OpenDoorTrigger2, DoorOpen, openSound,
                          openvolum),
                   OPS(RubilnikFind, PicapRub, opendoor, Open, Close))

private:
    bool opening_ = false;  // a second "opendoor" during the 2 s and the move is ignored
};

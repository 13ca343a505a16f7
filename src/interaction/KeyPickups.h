#pragma once
// Story items taken with a tap: the item in the level is hidden, its icon among the on-screen
// controls shows the version with the item, and the doors or quest objects it opens are
// swapped for their open versions. Each member is its pick-up's own list of switches.
#include "platform/core/Engine.h"

// Hides `without` and shows `with`: an icon pair, or a closed and an open door.
inline void swapFor(const engine::Ref<engine::GameObject>& without,
                    const engine::Ref<engine::GameObject>& with) {
    engine::hide(without);
    engine::show(with);
}

// A key for a KeyDoorOpen door: lowers the shared key counter (KeyDoorCounter.h).
class KeyPicap : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Key;                  // the key in the level
    engine::Ref<engine::GameObject> TargetM1, TargetM2;   // start the next story steps
    engine::Ref<engine::GameObject> KeyGUIOFF, KeyGUION;  // icon without and with the key
    engine::Ref<engine::GameObject> DoorON1, DoorON2, DoorOFF1, DoorOFF2;  // open, closed

    engine::Co Picap();

    ENGINE_REFLECT(KeyPicap,
                   FIELDS(Key, TargetM1, TargetM2, KeyGUIOFF, KeyGUION, DoorON1, DoorON2, DoorOFF1,
                          DoorOFF2),
                   OPS(Picap))
};

class PicapKey : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> KeyOFF, KeyON;  // icon states
    engine::Ref<engine::GameObject> KeyPicap;       // the key in the level
    engine::Ref<engine::GameObject> DoorClose, DoorOpen;

    void Picap();

    ENGINE_REFLECT(PicapKey, FIELDS(KeyOFF, KeyON, KeyPicap, DoorClose, DoorOpen), OPS(Picap))
};

// The videotape: taking it switches the television on.
class KasetaPicap : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> VHS;                          // the tape in the level
    engine::Ref<engine::GameObject> KasetaOFFNGUI, KasetaONNGUI;  // icon states
    engine::Ref<engine::GameObject> TVEcranON;                    // the television screen
    engine::Ref<engine::GameObject> TextVHS;                      // a text about the tape

    void Picap();

    ENGINE_REFLECT(KasetaPicap, FIELDS(VHS, KasetaOFFNGUI, KasetaONNGUI, TVEcranON, TextVHS),
                   OPS(Picap))
};

class KeyLevel_3 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> KeyOFF, KeyGUI;

    void Picap();

    ENGINE_REFLECT_AS(KeyLevel_3, "KeyLevel-3", FIELDS(KeyOFF, KeyGUI), OPS(Picap))
};

// Taking this key releases the monster.
class KeyLevel02 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> KeyOFF, KeyON;
    engine::Ref<engine::GameObject> DoorClosed1, DoorClosed2, DoorOpen;
    engine::Ref<engine::GameObject> Monstr;
    engine::Ref<engine::GameObject> ObjectKey;  // the key in the level

    void Key();

    ENGINE_REFLECT(KeyLevel02,
                   FIELDS(KeyOFF, KeyON, DoorClosed1, DoorClosed2, Monstr, DoorOpen, ObjectKey),
                   OPS(Key))
};

class KeyWinLevel01 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Key;  // the key in the level
    engine::Ref<engine::GameObject> KeyNGUIOFF, KeyNGUION;
    engine::Ref<engine::GameObject> QestKeyBOX, QestKeyBOX2;  // the locked quest boxes
    engine::Ref<engine::GameObject> BoxWin;

    void Picap();

    ENGINE_REFLECT(KeyWinLevel01,
                   FIELDS(Key, KeyNGUIOFF, KeyNGUION, QestKeyBOX, QestKeyBOX2, BoxWin), OPS(Picap))
};

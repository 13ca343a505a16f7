#pragma once
// A locked door of level 5 that shows a note. A tap reaches `Close`, which shows the note, only
// once `dclosed` is false, and nothing here sets it false: the level data binds `Close` itself
// where the note is to show.
#include "platform/core/Engine.h"

class DoorCloseL5 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Zametka;  // the note
    bool dclosed = true;

    void Picap();
    void Open();
    void Close();

    ENGINE_REFLECT(DoorCloseL5, FIELDS(Zametka, dclosed), OPS(Picap, Open, Close))
};

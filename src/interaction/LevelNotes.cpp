/*
 * Shows and hides a note's text with a sound, and toggles a panel: starting from dclosed true, the
 * first opendoor() activates Zapiska1 and stores false, the second reverses both.
 */
#include "interaction/LevelNotes.h"

#include "platform/physics/Collider.h"

using namespace engine;

namespace {
constexpr float kNoteVolume = 0.6f;
}

void ZapiskaLevel::Picap() {
    setColliderEnabled(ZAPOBJ, false);
    playOnce(Source, openSound, kNoteVolume);
    show(Zapiska);
}

void ZapiskaLevel::closePicap() {
    setColliderEnabled(ZAPOBJ, true);
    playOnce(Source, closeSound, kNoteVolume);
    hide(Zapiska);
}

void Opisanie1Level1::opendoor() {
    setActive(Zapiska1, dclosed);
    dclosed = !dclosed;
}

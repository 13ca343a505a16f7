#pragma once
// Switches the pause screen between the notes and the options, with a quieter touch sound
// (volume 0.7) than the other settings buttons.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class OptionsNGUIC : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> NOTESMenu;  // the notes screen
    engine::Ref<engine::GameObject> Options;    // the options screen
    engine::Ref<engine::AudioClip> touchSound;  // played on each switch
    engine::Ref<engine::GameObject> Sound;      // the object whose audio source plays it

    void OptionsTouch();  // to the options
    void NotesTouch();    // to the notes
    void CloseBlock();    // to the notes, as NotesTouch

    ENGINE_REFLECT(OptionsNGUIC, FIELDS(NOTESMenu, Options, touchSound, Sound),
                   OPS(OptionsTouch, NotesTouch, CloseBlock))

private:
    void showOptions(bool on);
};

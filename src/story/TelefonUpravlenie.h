#pragma once
// The player's own mobile phone ringing on screen. Hanging up locks it (the lock animation,
// then the lock picture for 3 s), unlocks it and it rings again; only answering leaves the
// loop: the loudspeaker comes on, the view takes the VHS-tape look, and the end scene loads.
#include "platform/audio/Audio.h"
#include "story/Timetable.h"

class TelefonUpravlenie : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> PlayerCamera;                // carries the VHS-tape filter
    engine::Ref<engine::AudioSource> ZvukSource;             // plays the button sound
    engine::Ref<engine::AudioClip> PolojitSound;             // the button sound, either button
    engine::Ref<engine::GameObject> OtvetitSound;            // the answered call
    engine::Ref<engine::GameObject> TelefonZvonokAnimation;  // the ringing
    engine::Ref<engine::GameObject> Otvet, Otvet2;  // the answer button, and its pressed state
    engine::Ref<engine::GameObject> Polojit;        // the hang-up button
    engine::Ref<engine::GameObject> TelefonText;    // the caller
    engine::Ref<engine::GameObject> ObjectRootAnimationBG;  // animates the phone's lower bar
    engine::Ref<engine::AnimationClip> SpriteBGNizBloc, SpriteBGNizUnloc;  // lock, unlock
    engine::Ref<engine::GameObject> Zamok;                                 // the lock picture
    engine::Ref<engine::GameObject> DinamikON;                             // the loudspeaker
    engine::Ref<engine::GameObject> ReverZone;                             // its echo

    static constexpr float kBeforeLook = 2;       // [s] scaled, answer to the VHS look
    static constexpr float kVoice = 5.3f;         // [s] the answered call, to the fade-out
    static constexpr float kFadeSpeed = 0.3f;     // alpha per second
    static constexpr float kInBlack = 2;          // [s] the fade, to the end scene
    static constexpr float kLocked = 3;           // [s] the lock picture stays
    static constexpr float kBeforeCaller = 0.3f;  // [s] ringing again, to the caller's name

    engine::Co ActiveTelefon();  // answer
    engine::Co Brake();          // hang up
    engine::Co OnBrake();        // unlock and ring again

    ENGINE_REFLECT(TelefonUpravlenie,
                   FIELDS(PlayerCamera, ZvukSource, PolojitSound, OtvetitSound,
                          TelefonZvonokAnimation, Otvet, Otvet2, Polojit, TelefonText,
                          ObjectRootAnimationBG, SpriteBGNizBloc, SpriteBGNizUnloc, Zamok,
                          DinamikON, ReverZone),
                   OPS(ActiveTelefon, Brake, OnBrake))

private:
    void pressed();  // the button sound, and the ringing and both buttons go
};

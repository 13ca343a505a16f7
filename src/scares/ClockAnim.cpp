/*
 * Plays an opening clip and a sound, first switching off the collider so that it takes no further
 * taps.
 */
#include "scares/ClockAnim.h"

#include "platform/physics/Collider.h"
#include "scares/ScareSteps.h"

using namespace engine;

void ClockAnim::Picap() {
    scares::setPart<Collider>(*this, TriggerClock, false);
    if (auto* player = scares::partOf<Animation>(*this, ClockAnimationRoot))
        if (AnimationClip* open = need(ClockOpen)) {
            // Play looks the clip up by name, so it must be on the player first.
            if (!player->HasState(open->name)) player->AddClip(open);
            player->Play(open->name);
        }
    if (AudioClip* sound = need(openSound)) {
        if (auto* source = GetComponent<AudioSource>())
            source->PlayOneShot(sound);
        else
            scares::warnMissing(*this, *gameObject(), "AudioSource");
    }
}

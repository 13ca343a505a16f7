#pragma once
// An occluding door whose first opening sets off a scare: two seconds after the door starts to
// open, the player's cameras black out in flashes over the scare image and a noise, and a sound
// plays when it is over. Later openings are plain.
#include "doors/AnimatedDoors.h"
#include "platform/render/Camera.h"

class DoorSobitiya : public OccludingDoor {
public:
    bool sobitiya = true;                          // the scare has not happened yet
    engine::Ref<engine::Camera> Camera1, Camera2;  // off while the scare shows
    engine::Ref<engine::GameObject> Ispug;         // the scare image
    engine::Ref<engine::GameObject> SaundGHUM;     // the noise
    engine::Ref<engine::GameObject> Horror1;       // hidden when the scare is over
    engine::Ref<engine::AudioSource> SaundObjectPlay;
    engine::Ref<engine::AudioClip> SaundPlay;  // played once when the scare is over
    float volume = 1;                          // [0..1] of SaundPlay

    engine::Co Horror();

    ENGINE_REFLECT(DoorSobitiya, BASE(OccludingDoor),
                   FIELDS(DoorAnimationRoot, DoorOFFpicap, sobitiya, Camera1, Camera2, Ispug,
                          SaundGHUM, Horror1, SaundObjectPlay, SaundPlay, volume),
                   OPS(Horror))

protected:
    void opening() override;
    void opened() override;

private:
    void scare(bool on);
};

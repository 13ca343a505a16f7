#pragma once
// Footsteps that sound like the ground under the player: a ray down from RayGo picks the clips
// by the tag of what it hits, while any of W, A, S, D is held.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

class FootStepSound : public engine::Behaviour {
public:
    engine::RaycastHit hit;                 // the last ground hit
    engine::Ref<engine::GameObject> RayGo;  // the ground ray starts here
    std::vector<engine::Ref<engine::AudioClip>> clipsMetal, clipsTree, clipsGrass, clipsDirt,
        clipsWater;
    float dist = 2;       // [m] ray length
    std::string tagProv;  // kept for the level data; unused
    // 1 while that surface (metal, tree, grass, dirt, water) was the last one stepped on.
    int go = 0, go1 = 0, go2 = 0, go3 = 0, go4 = 0;
    engine::Ref<engine::AudioSource> AS;
    float PitchWalk = 1, PitchRun = 1;

    void Update() override;

    ENGINE_REFLECT(FootStepSound,
                   FIELDS(RayGo, clipsMetal, clipsTree, clipsGrass, clipsDirt, clipsWater, dist,
                          tagProv, go, go1, go2, go3, go4, AS, PitchWalk, PitchRun))

private:
    struct Surface {
        const char* tag;
        std::vector<engine::Ref<engine::AudioClip>> FootStepSound::*clips;
        int FootStepSound::*flag;
    };
    static const Surface kSurfaces[5];

    static bool walking();
    void standStill(engine::AudioSource& source);
    void step(engine::AudioSource& source, const Surface& surface);
    void clearFlagsExcept(const Surface* keep);
};

/*
 * Each frame sets the pitch, then either silences the source or finds the ground's tag in
 * kSurfaces and lets step choose a random clip of that surface. The flags carry the last surface
 * from frame to frame, so step can notice a change.
 */
#include "camera/FootStepSound.h"

#include "platform/input/Input.h"

using namespace engine;

// Member pointers let one step method serve all five surfaces; a new surface needs its own clips,
// flag and row.
const FootStepSound::Surface FootStepSound::kSurfaces[5] = {
    {"Metal", &FootStepSound::clipsMetal, &FootStepSound::go},
    {"Tree", &FootStepSound::clipsTree, &FootStepSound::go1},
    {"Grass", &FootStepSound::clipsGrass, &FootStepSound::go2},
    {"Dirt", &FootStepSound::clipsDirt, &FootStepSound::go3},
    {"Water", &FootStepSound::clipsWater, &FootStepSound::go4},
};

bool FootStepSound::walking() {
    for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D})
        if (Input::GetKey(k)) return true;
    return false;
}

void FootStepSound::clearFlagsExcept(const Surface* keep) {
    for (const Surface& s : kSurfaces)
        if (&s != keep) this->*s.flag = 0;
}

void FootStepSound::standStill(AudioSource& source) {
    source.clip = nullptr;
    source.Stop();
    go = 0;
}

void FootStepSound::step(AudioSource& source, const Surface& surface) {
    if (!(this->*surface.flag)) {
        // The step under way finishes; the next one is of the new surface.
        source.clip = nullptr;
        this->*surface.flag = 1;
    }
    clearFlagsExcept(&surface);
    const auto& clips = this->*surface.clips;
    // The next clip waits for the current one to end, so clip length sets the walking rhythm.
    if (source.isPlaying() || clips.empty()) return;
    source.clip = clips[RandomF::Range(0, int(clips.size()))];
    if (source.clip) source.Play();
}

void FootStepSound::Update() {
    AudioSource* source = need(AS);
    if (!source) return;
    // Shift counts only together with W; moving sideways or back keeps the walking pitch.
    bool running = Input::GetKey(KeyCode::LeftShift) && Input::GetKey(KeyCode::W);
    source->pitch = running ? PitchRun : PitchWalk;
    if (!walking()) return standStill(*source);

    GameObject* origin = need(RayGo);
    if (!origin) return;
    if (!Physics::Raycast(origin->transform()->position(), Vector3(0, -1, 0), hit, dist)) return;
    GameObject* ground = hit.gameObject();
    if (!ground) return;
    const std::string& tag = ground->tag();
    for (const Surface& s : kSurfaces)
        if (tag == s.tag) return step(*source, s);
    // Ground with an unlisted tag cuts the sound at once, whereas a missed ray leaves it playing.
    source->Stop();
    clearFlagsExcept(nullptr);
}

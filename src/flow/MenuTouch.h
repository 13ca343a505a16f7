#pragma once
// Steps shared by the menu buttons: the touch sound and the fade out before a scene change.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

// Sets `clip` on the audio source of `sound` and plays it once at `volume`. An unset object, a
// missing source or an unset clip is a warning and plays nothing.
void playTouchSound(const engine::Ref<engine::GameObject>& sound,
                    const engine::Ref<engine::AudioClip>& clip, float volume = 1);

// Fades out (direction 1, speed 0.5), waits 1 s (about the time the fade takes) and loads
// `scene` asynchronously. A scene that cannot be loaded is reported and the picture fades back
// in. Resumes once the load is done or has failed; sets *loaded (when given) to whether the
// load succeeded.
engine::Co fadeOutAndLoad(const engine::Component& button, std::string scene, bool* loaded);

#pragma once
// The end scene: after 6 s an end sting plays and the view gets the VHS-tape look; 2 s later the
// picture fades out and, 2 s after that, `LoadLevel` loads asynchronously.
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

// Switches the camera's VHS-tape filter on; a warning names the component and the camera when
// the camera has none.
void startVhsLook(const engine::Component& self, const engine::Ref<engine::Camera>& camera);

class TheEND : public engine::Behaviour {
public:
    static constexpr float kBeforeSting = 6;  // [s] scaled
    static constexpr float kBeforeFade = 2;   // [s] after the sting
    static constexpr float kInBlack = 2;      // [s] after the fade-out starts

    std::string LoadLevel;                       // the scene loaded at the end
    engine::Ref<engine::AudioClip> touchSound1;  // the end sting
    engine::Ref<engine::GameObject> Sound;       // the object whose audio source plays it
    engine::Ref<engine::Camera> PlayerCamera;    // carries the VHS-tape filter, disabled

    void Start() override;

    ENGINE_REFLECT(TheEND, FIELDS(LoadLevel, touchSound1, Sound, PlayerCamera))

private:
    engine::Co Run();
};

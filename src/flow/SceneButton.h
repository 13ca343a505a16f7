#pragma once
// The fade-out buttons of the menus: on a touch a button plays its touch sound (the members
// that have one), fades out, waits 1 s and loads its scene asynchronously. Each member states
// only what differs:
//
// | member          | touch sound (`touchSound`, `Sound`) | scene loaded  |
// |-----------------|-------------------------------------|---------------|
// | `ContinueTouch` | yes                                 | "Continue"    |
// | `ContinueYes`   | no                                  | "IntroSinema" |
// | `ContinueNot`   | no                                  | "MainMenu"    |
// | `Start`         | yes                                 | by "CON" (StartButton.h) |
#include "platform/core/Engine.h"

class SceneButton : public engine::Behaviour {
public:
    // A touch while the scene change is under way is ignored, so one touch loads one scene; after
    // a scene that could not be loaded the button works again.
    void OnPointerDown() override;

    ENGINE_REFLECT(SceneButton)

protected:
    explicit SceneButton(const char* scene) : scene_(scene) {}
    SceneButton(const SceneButton&) = default;
    // The scene a touch leads to now; null: the touch does nothing.
    virtual const char* sceneToLoad() const { return scene_; }
    // Runs first on a touch; the members with a touch sound play it here.
    virtual void onTouch() {}

private:
    engine::Co Go(const char* scene);
    const char* scene_;  // the fixed scene this button loads
    bool busy_ = false;  // a touch's sequence is running
};

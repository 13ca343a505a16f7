#pragma once
// The fade-out buttons of the menus: on a touch a button plays its touch sound (the members that
// have one), fades out, waits 1 s and loads its scene asynchronously. Each member states only its
// scene. `Start` (StartButton.h) picks its scene by "CON". "Yes" and "No" of the confirmation
// before a new game erase nothing: the savers rewrite the story point as the story runs again.
#include "platform/audio/Audio.h"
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

// The members that play the touch sound first.
class SceneButtonWithSound : public SceneButton {
public:
    engine::Ref<engine::AudioClip> touchSound;  // played on touch
    engine::Ref<engine::GameObject> Sound;      // the object whose audio source plays it

    ENGINE_REFLECT(SceneButtonWithSound, BASE(SceneButton), FIELDS(touchSound, Sound))

protected:
    using SceneButton::SceneButton;
    SceneButtonWithSound(const SceneButtonWithSound&) = default;
    void onTouch() override;
};

// clang-format off
class ContinueTouch : public SceneButtonWithSound { public: ContinueTouch() : SceneButtonWithSound("Continue") {} ENGINE_REFLECT(ContinueTouch, BASE(SceneButtonWithSound)) };
class ContinueYes   : public SceneButton          { public: ContinueYes()   : SceneButton("IntroSinema") {}        ENGINE_REFLECT(ContinueYes, BASE(SceneButton)) };
class ContinueNot   : public SceneButton          { public: ContinueNot()   : SceneButton("MainMenu") {}           ENGINE_REFLECT(ContinueNot, BASE(SceneButton)) };
// clang-format on

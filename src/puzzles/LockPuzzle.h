#pragma once
// What the close-up puzzles (the bomb, the safe) share: the container they report to, the
// player they hide, the way out, and a list of the parts a template must have. While one runs
// it says a panel is open, so a desktop player gets the pointer for the wires and the dial.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/ui/GUI.h"

class LHcontainer;

// Plays the clip once at volume 1 on the owner's own audio source (a warning without one).
void playOwn(const engine::Component& owner, const engine::Ref<engine::AudioClip>& clip);

class LockPuzzle : public engine::Behaviour {
public:
    std::string requiredTool;                   // the tool that belongs to it; for the container
    engine::Ref<engine::Transform> lockParent;  // the container that hears the outcome
    engine::Ref<engine::GameObject> activator;  // hidden while the puzzle runs
    std::string controlsType;                   // "android" once it starts

    // The parts this copy lacks ("wires", "puzzle camera"), empty when it can run.
    virtual std::vector<std::string> missingParts() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    ENGINE_REFLECT(LockPuzzle, FIELDS(requiredTool, lockParent, activator, controlsType))

protected:
    explicit LockPuzzle(std::string tool) : requiredTool(std::move(tool)) {}
    LockPuzzle(const LockPuzzle&) = default;

    // The LHcontainer on lockParent, or null after a warning.
    LHcontainer* container() const;
    // The container's object switched on, `locked` cleared and Activate called.
    void reportSuccess() const;
    // The container's object switched on and FailActivate called.
    void reportFailure() const;
    void playOwn(const engine::Ref<engine::AudioClip>& clip) const { ::playOwn(*this, clip); }
    // The instructions' skin, full colour and the top depth under the fader: what an earlier
    // OnGUI left (the fader's alpha) must not hide them.
    static void beginGUI(const engine::Ref<engine::GUISkin>& skin);
    // The player back, the container switched on again, this puzzle gone.
    void exit();
    // How this puzzle goes once it has reported: exit, and what else it gives back.
    virtual void leave() { exit(); }
    // Solved: the own source falls silent for the unlock sound; after `seconds` the container
    // hears of it and the puzzle leaves.
    engine::Co unlock(const engine::Ref<engine::AudioClip>& sound, float seconds);
};

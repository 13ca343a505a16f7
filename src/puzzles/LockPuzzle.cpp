/*
 * Gives close-up puzzles their shared ending: outcomes go to the LHcontainer found through
 * lockParent, then exit brings the player back and destroys the puzzle. The panel flag follows the
 * component being enabled and disabled.
 */
#include "puzzles/LockPuzzle.h"

#include "platform/input/Input.h"
#include "puzzles/LHcontainer.h"

using namespace engine;

void playOwn(const Component& owner, const Ref<AudioClip>& clip) {
    if (AudioSource* source = audioSourceOn(owner.gameObject())) playOnce(source, clip);
}

void LockPuzzle::beginGUI(const Ref<GUISkin>& skin) {
    GUI::skin = skin;
    GUI::color = Color::white;
    GUI::depth = 0;
}

void LockPuzzle::OnEnable() {
    Input::setPanelOpen(this, true);
}

void LockPuzzle::OnDisable() {
    Input::setPanelOpen(this, false);
}

LHcontainer* LockPuzzle::container() const {
    Transform* parent = need(lockParent);
    if (!parent) return nullptr;
    auto* c = parent->gameObject()->GetComponent<LHcontainer>();
    if (!c)
        Log::warning(gameObject()->path() + ": " + type().name + ".lockParent " +
                     parent->gameObject()->path() + " has no LHcontainer");
    return c;
}

// The lock is cleared before Activate, which would otherwise take the locked path and try to bring
// in another puzzle.
void LockPuzzle::reportSuccess() const {
    if (LHcontainer* c = container()) {
        c->gameObject()->SetActive(true);
        c->locked = false;
        c->Activate();
    }
}

void LockPuzzle::reportFailure() const {
    if (LHcontainer* c = container()) {
        c->gameObject()->SetActive(true);
        c->FailActivate();
    }
}

// Reporting comes before leave, since leave ends in the destruction of this object. The clip is a
// reference and is used only before the wait.
Co LockPuzzle::unlock(const Ref<AudioClip>& sound, float seconds) {
    if (auto* source = GetComponent<AudioSource>()) source->Stop();
    playOwn(sound);
    co_await wait(seconds);
    reportSuccess();
    leave();
}

void LockPuzzle::exit() {
    // The close-up's ear goes before the player's comes back, so that one is heard at a time.
    for (AudioListener* ear : GetComponentsInChildren<AudioListener>()) ear->setEnabled(false);
    // The player is shown even when no container is found, so a missing lockParent cannot keep
    // them hidden.
    show(activator);
    if (LHcontainer* c = container()) c->setEnabled(true);
    Destroy(gameObject());
}

#include "puzzles/LHcontainer.h"

#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"
#include "puzzles/LockPuzzle.h"

using namespace engine;

namespace {

// Sends each message whose receiver exists and whose name is set; the receiver must have it.
template <class Message>
void sendAll(const std::vector<Message>& messages) {
    for (const Message& m : messages)
        if (m.reciever && !m.functionName.empty())
            m.reciever->SendMessage(m.functionName, {}, SendMessageOptions::RequireReceiver);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

}  // namespace

void LHcontainer::Start() {
    thisTransform = transform();
    controlsType = "android";
    Log::info(controlsType);
    activator = GameObject::FindWithTag(activatorTag);
    if (GameObject* original = lockobj.get())
        if (auto* puzzle = original->GetComponent<LockPuzzle>())
            requiredTool = puzzle->requiredTool;
}

void LHcontainer::setControls(bool on) {
    if (Camera* camera = need(PlayerCamera)) camera->setEnabled(on);
    for (const Ref<GameObject>* control :
         {&NGUIPause, &NGUIRun, &NGUIForvard, &NGUITouch, &CameraNGUI})
        if (*control) setColliderEnabled(*control, on);  // a desktop level has no run button
}

void LHcontainer::Activate() {
    ControlsOff();
    if (!locked) {
        sendAll(activateFunctions);
        return;  // a message such as AnimateContainer gives the controls back
    }
    GameObject* original = lockobj.get();
    if (!original) {
        Log::info("");
        refuse();
        return;
    }
    activatorDetected = false;
    if (activator && !activator->activeInHierarchy()) return;  // a puzzle is already up
    bringPuzzleIn(*original);
}

void LHcontainer::bringPuzzleIn(GameObject& original) {
    Vector3 at = activator ? activator->transform()->position() : transform()->position();
    // The player goes before the close-up comes in, so that the close-up's ear is the only one.
    hide(activator);
    GameObject* copy = Instantiate(&original, at, Quaternion::identity);
    auto* puzzle = copy ? copy->GetComponent<LockPuzzle>() : nullptr;
    // A template names no scene object, so the copy learns here whom it reports to.
    if (puzzle && !puzzle->lockParent) puzzle->lockParent = thisTransform.get();
    if (puzzle && !puzzle->activator) puzzle->activator = activator.get();
    std::vector<std::string> missing =
        puzzle ? puzzle->missingParts() : std::vector<std::string>{"puzzle component"};
    if (missing.empty()) return;  // the puzzle runs and reports back
    Log::error(gameObject()->path() + ": LHcontainer.lockobj " + original.name() +
               " cannot run, it has no " + joined(missing) + "; the container stays locked");
    copy->SetActive(false);  // gone at the end of the frame; it must not start before that
    Destroy(copy);
    show(activator);
    refuse();
}

void LHcontainer::refuse() {
    ControlsOn();
    playOwn(*this, soundLocked);
}

void LHcontainer::FailActivate() {
    sendAll(failFunctions);
}

void LHcontainer::AnimateContainer() {
    ControlsOn();
    auto* animation = GetComponent<Animation>();
    if (!animation || animation->isPlaying()) return;
    if (activateAnimation.empty())
        animation->Play();
    else
        animation->Play(activateAnimation);
    if (soundActivate) playOwn(*this, soundActivate);
}

bool LHcontainer::CheckRequiredTool() const {
    return requiredTool.empty() || lockobj;
}

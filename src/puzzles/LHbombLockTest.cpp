/*
 * Runs the wire-cutting puzzle from its setup to its win or loss. Start shuffles the wires and
 * stores each dealt role as the wire's object name; Update then counts down, orbits the camera,
 * picks the wire under the pointer and passes it through currentWire to cut. cutWire reads the
 * name and counts towards Success or Failure, or changes the timer's speed. The success and
 * failure flags stop the countdown, orbit and picking, so both coroutines set theirs before their
 * first wait.
 */
#include "puzzles/LHbombLockTest.h"

#include <cmath>
#include <cstdio>

#include "platform/anim/Animation.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"

using namespace engine;

namespace {

constexpr const char* kWireTag = "LHwire";
constexpr float kPickRange = 100;    // [m]
constexpr float kCutterMove = 0.2f;  // [s] the cutter's glide to a wire

// In place, never leaving an element where it was: i swaps with some j below it.
template <class T>
void shuffle(std::vector<T>& items) {
    // The cast matters for an empty list: the index starts at -1 and the loop is skipped, where an
    // unsigned size would wrap round.
    for (int i = int(items.size()) - 1; i >= 1; --i)
        std::swap(items[size_t(i)], items[size_t(RandomF::Range(0, i))]);
}

GameObject* child(Transform& wire, const char* name) {
    Transform* t = wire.Find(name);
    return t ? t->gameObject() : nullptr;
}

void setChildActive(Transform* wire, const char* name, bool on) {
    if (GameObject* go = wire ? child(*wire, name) : nullptr) go->SetActive(on);
}

void setColor(GameObject* go, Color c) {
    if (auto* r = go ? go->GetComponent<Renderer>() : nullptr)
        if (Material* m = r->material()) m->setColor(c);
}

// Turns `t` about the world point `pivot` by `degrees` about `axis`.
void rotateAround(Transform& t, Vector3 pivot, Vector3 axis, float degrees) {
    // Offset and orientation turn by the same rotation, so a camera keeps its distance to the
    // pivot and the pivot keeps its place in the view.
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    t.SetPositionAndRotation(pivot + q * (t.position() - pivot), q * t.rotation());
}

}  // namespace

std::string LHbombLockTest::countdownText(float left) {
    // 75.5 s gives 1 minute, 15 seconds and 5 tenths, shown as 01:15:5.
    int m = Mathf::FloorToInt(left / 60);
    int s = Mathf::FloorToInt(left - float(m) * 60);
    int tenths = Mathf::FloorToInt(std::fmod(left, 1.0f) * 10);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%d", m, s, tenths);
    return text;
}

std::vector<std::string> LHbombLockTest::missingParts() const {
    std::vector<std::string> missing;
    bool anyWire = false;
    for (const auto& w : wires) anyWire |= bool(w);
    if (!anyWire) missing.push_back("wires");
    if (!cameraObject || !cameraObject->gameObject()->GetComponent<Camera>())
        missing.push_back("puzzle camera");
    if (!cutterObject) missing.push_back("cutter");
    return missing;
}

void LHbombLockTest::Start() {
    controlsType = "android";
    thisTransform = transform();
    hide(activator);
    if (int(wires.size()) < winWiresCount + failWiresCount + timerWiresCount)
        Log::warning(
            "The number of win/fail/timer wires is larger than the total number of wires "
            "available");
    // Must come before dealRoles, which hands out the roles in list order.
    shuffle(wires);
    shuffle(wireColors);
    // dealRoles reads colours 0 to 2, so with fewer it is not called and the wires keep their
    // names.
    if (wireColors.size() < 3)
        Log::warning("Must have at least 3 wire colors");
    else
        dealRoles();
    highlightShader = Shader::Find("Self-Illumin/Diffuse");
    tempShader = baseShader();
    playCutter(0);
}

// The shader of the bomb's own material, else (a bomb body drawn by a child) of the first wire's.
Shader* LHbombLockTest::baseShader() const {
    auto shaderOf = [](const GameObject* go) -> Shader* {
        auto* r = go ? go->GetComponent<Renderer>() : nullptr;
        return r && r->sharedMaterial() ? r->sharedMaterial()->shader() : nullptr;
    };
    if (Shader* own = shaderOf(gameObject())) return own;
    for (const auto& w : wires)
        if (w) return shaderOf(w->gameObject());
    return nullptr;
}

void LHbombLockTest::dealRoles() {
    struct Role {
        int* count;
        const char* name;
        size_t colour;
    };
    const Role roles[] = {{&winWiresCount, "winWire", 0},
                          {&failWiresCount, "failWire", 1},
                          {&timerWiresCount, "timerWire", 2}};
    for (const auto& ref : wires) {
        Transform* wire = ref.get();
        if (!wire) continue;
        setChildActive(wire, "WireCut", false);
        // The first role with a count left takes the wire. With counts 1, 2 and 1 and five wires,
        // the first becomes a win wire, the next two fail wires, the fourth a timer wire, and the
        // fifth keeps its name and colour. The member counts themselves are used up by this.
        for (const Role& role : roles) {
            if (*role.count <= 0) continue;
            --*role.count;
            wire->gameObject()->setName(role.name);
            setColor(wire->gameObject(), wireColors[role.colour]);
            setColor(child(*wire, "WireCut"), wireColors[role.colour]);
            break;
        }
    }
}

void LHbombLockTest::Update() {
    if (!success && !failure) {
        countDown();
        if (timeLeft <= 0) StartCoroutine(Failure());
        if (!success && !failure) orbit();
        // No picking during a cut, so currentWire cannot change to another wire halfway.
        if (!success && !failure && !isCuttingWire) pick();
    }
    cut();
    if (Input::GetButtonUp("Fire1")) StartCoroutine(StopCutting(0));
}

void LHbombLockTest::countDown() {
    timeLeft -= Time::deltaTime * timerSpeed;
    minutes = Mathf::FloorToInt(timeLeft / 60);
    seconds = Mathf::FloorToInt(timeLeft - float(minutes) * 60);
    if (Transform* timer = need(timerObject))
        if (auto* text = timer->gameObject()->GetComponent<TextMesh>())
            text->text = countdownText(timeLeft);
    if (timeLeft <= 10) beep();
}

// Once a second below 10 s (scaled by the speed-up factor), twice below 5 s, every frame below 2.
void LHbombLockTest::beep() {
    beeperCount += Time::deltaTime * timerSpeedChange;
    if (beeperCount >= 1 || (timeLeft <= 5 && beeperCount >= 0.5f)) {
        StartCoroutine(Highlight(beeperObject, 0.2f));
        beeperCount = 0;
    } else if (timeLeft <= 2 && beeperCount >= 0) {
        // Once this branch has cleared the count, the one above runs again only if a single frame
        // adds at least 0.5.
        StartCoroutine(Highlight(beeperObject, 0.5f));
        beeperCount = 0;
    }
}

void LHbombLockTest::orbit() {
    Transform* camera = need(cameraObject);
    if (!camera || !Input::GetButton("Fire3")) return;
    Vector3 centre = thisTransform->position();
    float pitch = -(rotateSpeed * Input::GetAxis("Mouse Y") * Time::deltaTime);
    rotateAround(*camera, centre, camera->right(), pitch);
    float yaw = Input::GetAxis("Mouse X") * Time::deltaTime * rotateSpeed;
    rotateAround(*camera, centre, camera->up(), yaw);
    // pitch and yaw are this frame's turn in degrees, so the limit is per frame. rotateFailTime is
    // an allowance in seconds that only frames above the limit use up, and it is not refilled
    // here.
    if (std::fabs(pitch) <= rotateFailSpeed && std::fabs(yaw) <= rotateFailSpeed) return;
    rotateFailTime -= Time::deltaTime;
    StartCoroutine(Highlight(beeperObject, 0.1f));
    if (rotateFailTime <= 0) StartCoroutine(Failure());
}

void LHbombLockTest::pick() {
    Camera* camera = cameraObject ? cameraObject->gameObject()->GetComponent<Camera>() : nullptr;
    RaycastHit hit;
    Transform* hitWire = nullptr;
    // Only what the puzzle camera draws can be picked: the room behind the close-up cannot.
    if (camera) {
        Ray ray = camera->ScreenPointToRay(Input::mousePosition());
        if (Physics::Raycast(ray.origin, ray.direction, hit, kPickRange, camera->cullingMask) &&
            hit.collider->CompareTag(kWireTag))
            hitWire = hit.transform();
    }
    if (hitWire) {
        // On before off: while the pointer stays on the same wire, both calls reach the same icon
        // and it must end up hidden.
        setChildActive(currentWire.get(), "IconCut", true);
        currentWire = hitWire;
        setShader(hitWire, highlightShader.get());
        setChildActive(hitWire, "IconCut", false);
        if (Transform* cutter = need(cutterObject)) {
            // Points from the bomb out to the cutter; a zero vector gives no direction to look
            // along, so the rotation is then kept.
            Vector3 away = cutter->position() - thisTransform->position();
            if (away.sqrMagnitude() > 0) cutter->setRotation(Quaternion::LookRotation(away));
            auto* sphere = hitWire->gameObject()->GetComponent<SphereCollider>();
            Vector3 target =
                sphere ? hitWire->TransformPoint(sphere->center()) : hitWire->position();
            StartCoroutine(Move(cutterObject, target, kCutterMove));
        }
    }
    for (const auto& w : wires)
        if (w && w.get() != hitWire) setShader(w.get(), tempShader.get());
    auto* animation =
        cutterObject ? cutterObject->gameObject()->GetComponent<Animation>() : nullptr;
    // After 0.3 s of cutting, 0.1 s of reopening leaves 0.2 s for a new press to build on; once
    // the animation stops, the progress is dropped.
    if (animation && animation->isPlaying() && wireCutTimeCount > 0)
        wireCutTimeCount -= Time::deltaTime;  // the progress unwinds while the cutter reopens
    else
        wireCutTimeCount = 0;
}

void LHbombLockTest::cut() {
    Transform* wire = currentWire.get();
    if (!wire) return;
    if (Input::GetButtonDown("Fire1")) {
        isCuttingWire = true;
        playCutter(1);
    }
    if (!isCuttingWire) return;
    // The press frame counts too: with a wireCutTime of 1 and frames of 0.25 s, the fourth frame
    // cuts.
    wireCutTimeCount += Time::deltaTime;
    if (wireCutTimeCount >= wireCutTime) cutWire(*wire);
}

void LHbombLockTest::cutWire(Transform& wire) {
    StartCoroutine(StopCutting(1));
    // The name dealt at the start decides the effect; a wire without a role changes no counter or
    // speed but is still removed.
    const std::string& role = wire.gameObject()->name();
    if (role == "winWire") {
        if (--cutsToWin <= 0) StartCoroutine(Success());
    } else if (role == "failWire") {
        if (--cutsToFail <= 0 && !failure) StartCoroutine(Failure());
    } else if (role == "timerWire") {
        // The factor compounds: at 1.5, two timer wires take a speed of 1 to 2.25.
        timerSpeed *= timerSpeedChange;
    }
    if (GameObject* cutModel = child(wire, "WireCut")) {
        cutModel->SetActive(true);
        cutModel->transform()->SetParent(wire.parent());  // the cut ends outlive the wire
    }
    playOwn(soundCut);
    Destroy(wire.gameObject());
}

// Speed 1 plays the cut, -1 runs it backwards to reopen the cutter, and 0 holds the pose.
void LHbombLockTest::playCutter(float speed) {
    Transform* cutter = need(cutterObject);
    auto* animation = cutter ? animationOn(cutter->gameObject()) : nullptr;
    if (!animation || !animation->Play(cutterAnimation)) return;
    AnimationState& state = (*animation)[cutterAnimation];
    // From the pose it shows, so a reversal moves at once instead of running out a held end.
    state.time = Mathf::Clamp(state.time, 0.0f, state.length());
    state.speed = speed;
}

void LHbombLockTest::setShader(Transform* target, Shader* shader) const {
    if (!target || !shader) return;
    if (auto* r = target->gameObject()->GetComponent<Renderer>())
        if (Material* m = r->material()) m->setShader(shader);
}

Co LHbombLockTest::StopCutting(float delay) {
    // Cleared before the wait, so a finished cut gains no further progress during the delay.
    isCuttingWire = false;
    co_await wait(delay);
    currentWire = nullptr;
    playCutter(-1);
}

Co LHbombLockTest::Highlight(Ref<Transform> target, float secondsLit) {
    setShader(target.get(), highlightShader.get());
    playOwn(soundBeep);
    co_await wait(secondsLit);
    // The target may have been destroyed during the wait.
    if (target) setShader(target.get(), tempShader.get());
}

Co LHbombLockTest::Move(Ref<Transform> object, Vector3 target, float duration) {
    for (float remaining = duration; remaining > 0;) {
        remaining -= Time::deltaTime;
        co_await nextFrame();
        if (!object) co_return;
        // The lerp starts from the current position, not the first one, so the glide is uneven:
        // over four equal frames the fractions 0.25, 0.5, 0.75 and 1 leave 0.75, 0.375, about 0.09
        // and 0 of the distance.
        object->setPosition(
            Vector3::Lerp(object->position(), target, (duration - remaining) / duration));
    }
    // Ends exactly on the target, and is the only step taken when duration is 0.
    if (object) object->setPosition(target);
}

Co LHbombLockTest::Success() {
    success = true;
    timerSpeed = 0;
    co_await unlock(soundUnlock, kDefusedFor);
}

Co LHbombLockTest::Failure() {
    failure = true;
    timerSpeed = 0;
    // With failure set, Update no longer calls countDown, so this text is not overwritten.
    if (timerObject)
        if (auto* text = timerObject->gameObject()->GetComponent<TextMesh>())
            text->text = "BYE BYE";
    playOwn(soundFail);
    co_await wait(kBlownFor);
    reportFailure();
    exit();
}

void LHbombLockTest::OnGUI() {
    beginGUI(GUISkin);
    float w = float(Screen::width()), h = float(Screen::height());
    // On a screen 1080 high the label spans y 1020 to 1080 at full width.
    GUI::Label(Rect(0, h - 60, w, 60), kInstructions);
}

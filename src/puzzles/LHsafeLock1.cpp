/*
 * Runs a combination puzzle on a door set in front of the camera, solved by ear. Each frame Update
 * refreshes the focus, places the stethoscope and sets the volume, then turns the dial and draws
 * it; listen needs the new focus and showDial the new dialTarget. DialLeft and DialRight share
 * sequenceIndex, direction and dialResetCount: turning the expected way can click a number,
 * turning the other way adds up towards a reset. When the sequence is used up, lockState becomes 2
 * and the inherited unlock coroutine reports to the container and leaves.
 */
#include "puzzles/LHsafeLock1.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "puzzles/LHcontainer.h"

using namespace engine;

namespace {

constexpr float kListenRange = 50;         // [m] of the stethoscope ray
constexpr float kStethoscopeLift = 0.02f;  // [m] off the door, pressed in as the focus grows
constexpr float kFocusRate = 5;            // [1/s]

// A touch began beyond this share of the screen width drives the stethoscope, one below the
// other share drives the dial.
constexpr float kStethoscopeSide = 0.6f, kDialSide = 0.3f;

}  // namespace

// The container asks this of a fresh copy and destroys the copy if anything is listed. Parts that
// the code tests for null before use, such as the audio source, are left out.
std::vector<std::string> LHsafeLock1::missingParts() const {
    std::vector<std::string> missing;
    if (!dial) missing.push_back("dial");
    if (!stethoscope) missing.push_back("stethoscope");
    if (!hotspotObject) missing.push_back("listening spot");
    if (!GetComponent<BoxCollider>()) missing.push_back("door collider");
    if (!Camera::main()) missing.push_back("puzzle camera");
    return missing;
}

int LHsafeLock1::dialNumber() const {
    // Turning left lowers the angle and so raises the number: 36 degrees is 10 steps and reads 90,
    // 18 degrees reads 95.
    return 100 - int(std::nearbyint(dialTarget / kDegreesPerNumber));  // halves go to even
}

// With range 0.05 and falloff 0.1, a distance of 0.125 gives (0.15 - 0.125) / 0.05 = 0.5. Just
// past the range the result is near 2, so callers must clamp it.
float LHsafeLock1::volumeAt(float d) const {
    if (d <= hotspotRange) return 1;
    // Divided by the range, not the falloff: the volume stays full some way beyond the range.
    if (d <= hotspotRange + hotspotFalloff)
        return (hotspotRange + hotspotFalloff - d) / hotspotRange;
    return 0;
}

void LHsafeLock1::Start() {
    // A desktop player turns the dial with keys and is told so; a phone swipes.
    controlsType = Application::isDesktop() ? "desktop" : "android";
    thisTransform = transform();
    if (GameObject* suka = GameObject::FindWithTag("Suka"))
        PlayerCamera = suka->GetComponent<Camera>();
    // A level without a "Suka" camera gets back the one its container switched off.
    if (!PlayerCamera)
        if (LHcontainer* c = container()) PlayerCamera = c->PlayerCamera;
    // The door has to be in its final place before the hotspot is read below, because that is kept
    // as a world position.
    faceTheView();
    if (!touchScheme() && mobileIcons) mobileIcons->gameObject()->SetActive(false);
    if (randomHotspot) placeHotspot();
    if (hotspotObject) hotspot = hotspotObject->position();
    // The dial methods compare with exactly 1 and -1, and click flips the sign, so a 0 from level
    // data would stay 0 and neither way would count as wrong.
    if (direction != -1 && direction != 1) direction = 1;
    lockState = 1;
    if (auto* source = GetComponent<AudioSource>()) source->volume = 0;
}

void LHsafeLock1::faceTheView() {
    Camera* view = Camera::main();
    if (!view) return;
    Transform* self = transform();
    self->SetPositionAndRotation(view->transform()->position(), view->transform()->rotation());
    // The offset runs along the view's forward axis, so it must come before the half turn, which
    // would send the door behind the view.
    self->Translate(Vector3(0, 0, cameraOffset), Space::Self);
    self->Rotate(Vector3(0, 180, 0), Space::Self);
}

// Picks a random point across the collider's width and height and keeps the spot's own depth. The
// numbers are in the box's local units, so they fit a spot parented directly to the door.
void LHsafeLock1::placeHotspot() {
    auto* box = GetComponent<BoxCollider>();
    Transform* spot = hotspotObject.get();
    if (!box || !spot) return;
    Vector3 p = spot->localPosition();
    p.x = box->center().x + box->size().x * RandomF::Range(-0.5f, 0.5f);
    p.y = box->center().y + box->size().y * RandomF::Range(-0.5f, 0.5f);
    spot->setLocalPosition(p);
}

void LHsafeLock1::Update() {
    if (touchScheme()) trackTouches();
    // Touches are tracked in every state, but play stops once solved, which also keeps unlock from
    // being started twice.
    if (lockState != 1) return;
    updateFocus();
    listen();
    turnDial();
    dialResetCount = Mathf::Clamp(dialResetCount, 0.0f, dialReset * kDegreesPerNumber);
    showDial();
    // An empty sequence counts as solved on the first running frame.
    if (sequenceIndex >= int(sequence.size())) {
        lockState = 2;
        StartCoroutine(unlock(soundUnlock, kOpensAfter));
    }
}

void LHsafeLock1::trackTouches() {
    int count = Input::touchCount();
    // touches_ holds two entries; with more fingers down the previous tracking is kept unchanged.
    if (count > 2) return;
    for (int i = 0; i < count; ++i) {
        Touch t = Input::GetTouch(i);
        touches_[i] = t;
        float width = float(Screen::width());
        // On a screen 1000 wide, a touch begun beyond 600 takes the stethoscope and one begun
        // below 300 the dial; between them it takes neither. What is stored is the touch's index,
        // not a finger id.
        if (t.phase == TouchPhase::Began && t.position.x > kStethoscopeSide * width)
            touchStethoscopeIndex = i;
        if (t.phase == TouchPhase::Began && t.position.x < kDialSide * width) touchDialIndex = i;
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (ended && i == touchStethoscopeIndex) touchStethoscopeIndex = -1;
        if (ended && i == touchDialIndex) touchDialIndex = -1;
    }
    touchStethoscope = touchStethoscopeIndex != -1;
    touchDial = touchDialIndex != -1;
}

// The pointer leads into touches_, whose entries trackTouches overwrites, so it is good for the
// current frame only.
const Touch* LHsafeLock1::drivingTouch(int trackedIndex) const {
    int count = Input::touchCount();
    if (count == 1) return &touches_[0];
    if (count == 2 && trackedIndex >= 0 && trackedIndex < 2) return &touches_[trackedIndex];
    return nullptr;
}

void LHsafeLock1::updateFocus() {
    float target;
    if (touchStethoscope) {
        const Touch* t = drivingTouch(touchStethoscopeIndex);
        if (!t) return;
        target = t->phase == TouchPhase::Moved ? 0 : 1;
    } else {
        target = Input::GetAxis("Mouse X") == 0 ? 1 : 0;
    }
    // Focus closes a share of the gap each frame, about 8% at 60 frames per second, so it fades in
    // at rest and out while moving.
    focus = Mathf::Lerp(focus, target, Time::deltaTime * kFocusRate);
}

// Puts the stethoscope where the pointer's ray meets the door and sets the volume from its
// distance to the hotspot. A distance of 0.125 with focus 0.5 gives 0.5 * 0.5 = 0.25 at the
// default ranges.
void LHsafeLock1::listen() {
    Camera* view = Camera::main();
    if (!view) return;
    Vector3 at = Input::mousePosition();
    if (touchStethoscope)
        if (const Touch* t = drivingTouch(touchStethoscopeIndex))
            at = Vector3(t->position.x, t->position.y, 0);
    Ray ray = view->ScreenPointToRay(at);
    RaycastHit hit;
    // Only what the view draws is in reach: the room behind the close-up is not.
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kListenRange, view->cullingMask) ||
        hit.transform() != transform())
        return;  // off the door the volume stays as it was
    float distance = 0;
    if (Transform* s = stethoscope.get()) {
        s->setPosition(hit.point + Vector3::forward * kStethoscopeLift);
        s->Translate(Vector3(0, 0, -kStethoscopeLift * focus), Space::Self);
        // Measured after the press-in, so the focus shifts the distance slightly too.
        distance = Vector3::Distance(s->position(), hotspot);
    }
    if (auto* source = GetComponent<AudioSource>())
        source->volume = Mathf::Clamp01(volumeAt(distance)) * focus;
}

void LHsafeLock1::turnDial() {
    if (!touchDial) {
        float h = Input::GetAxis("Horizontal");
        if (h > 0) DialLeft(1);
        if (h < 0) DialRight(1);
        return;
    }
    int count = Input::touchCount();
    const Touch* t = drivingTouch(touchDialIndex);
    if (!t || t->deltaPosition.x == 0) return;
    bool right = t->deltaPosition.x > 0;
    // One finger turns the way it swipes; the dial finger of two turns the other way.
    if (count == 1 ? right : !right)
        DialRight(1);
    else
        DialLeft(1);
}

void LHsafeLock1::showDial() {
    if (!touchDial) {
        auto* source = GetComponent<AudioSource>();
        if (Input::GetAxis("Horizontal") != 0)
            rotateDialDisplay();
        else if (lockState != 2 && source && source->isPlaying())
            source->Stop();
        return;
    }
    if (const Touch* t = drivingTouch(touchDialIndex); t && t->deltaPosition.x != 0)
        rotateDialDisplay();
}

void LHsafeLock1::DialLeft(float multiplier) {
    // Below 0 the angle wraps by a full turn: 1 degree less 2 becomes 359, and the reading goes
    // from 100 to 0.
    dialTarget -= dialSpeed * Time::deltaTime * multiplier;
    if (dialTarget < 0) dialTarget += 360;
    if (direction == -1) return resetCheck();
    if (sequenceIndex < int(sequence.size()) && dialNumber() == sequence[size_t(sequenceIndex)])
        click();
}

void LHsafeLock1::DialRight(float multiplier) {
    dialTarget += dialSpeed * Time::deltaTime * multiplier;
    if (dialTarget > 360) dialTarget -= 360;
    if (direction == 1) return resetCheck();
    if (sequenceIndex < int(sequence.size()) && dialNumber() == sequence[size_t(sequenceIndex)])
        click();
}

void LHsafeLock1::click() {
    dialResetCount = 0;
    ++sequenceIndex;
    // The next number has to be reached from the other side, so the way that just clicked now
    // counts towards a reset.
    direction = -direction;
    playOwn(soundClick);
}

// Wrong-way turning adds up across separate turns, and only a click or a reset clears it. With 20
// numbers the limit is 72 degrees, or 0.72 s at 100 degrees per second.
void LHsafeLock1::resetCheck() {
    dialResetCount += dialSpeed * Time::deltaTime;
    if (dialResetCount < dialReset * kDegreesPerNumber) return;
    // An odd index means an odd number of flips, so one more restores the starting direction;
    // after two clicks it is already back.
    if (sequenceIndex % 2 == 1) direction = -direction;  // a flip per clicked number
    sequenceIndex = 0;
    dialResetCount = 0;
    playOwn(soundReset);
}

void LHsafeLock1::rotateDialDisplay() {
    if (auto* source = GetComponent<AudioSource>()) {
        source->clip = soundTurn;
        // Called on each turning frame, so a sound already playing is left to run instead of being
        // restarted.
        if (!source->isPlaying()) source->Play();
    }
    if (Transform* d = need(dial)) {
        // Snaps to whole numbers with the same rounding as dialNumber: 10 degrees is shown as
        // 10.8, which reads 97.
        Vector3 e = d->localEulerAngles();
        d->setLocalEulerAngles(
            Vector3(e.x, e.y, std::nearbyint(dialTarget / kDegreesPerNumber) * kDegreesPerNumber));
    }
}

void LHsafeLock1::leave() {
    engine::setEnabled(PlayerCamera, true);
    exit();
}

void LHsafeLock1::Abort() {
    // Nothing else gives the on-screen controls back on this way out.
    if (LHcontainer* c = container()) c->ControlsOn();
    // No outcome is reported, so the container's locked flag is left alone.
    leave();
}

void LHsafeLock1::OnGUI() {
    beginGUI(GUISkin);
    if (GUI::Button(abortRect, abortText)) Abort();
    float w = float(Screen::width()), h = float(Screen::height());
    GUI::Label(Rect(0, h - 100, w, 100), touchScheme() ? kTouchInstructions : kDesktopInstructions);
}

/*
 * Runs recording as coroutines around the flag isActive. StartRecord launches the raise in
 * Example, which then starts Record, sets the flag and shows the recording view. Record drains the
 * front battery once per frame and ends by itself when none is left, while StopRecord ends it from
 * outside; shutDown restores the idle picture. Zoom and noise bursts run beside it in coroutines
 * of their own, with handles kept so that a new run can replace an old one.
 */
#include "camera/CineCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

constexpr float kRaiseTime = 2;  // [s] until recording begins
constexpr float kLowerTime = 1;  // [s] the lowering indicator stays
// A damaged store must not make us build millions of batteries.
constexpr int kMaxBatteries = 10000;

// One noise burst of a cycle: the quiet gap before it and how long it shows [s].
struct Burst {
    float gap;
    float length;
};
constexpr float kFirstBurst = 0.5f;  // the burst StartEffect switched on stays this long [s]
// With the first burst and the pause, a cycle takes about 0.5 + 1.7 + 1.7 + 1.5 + 25 = 30.4 s.
constexpr Burst kBursts[] = {{1.5f, 0.2f}, {1.3f, 0.4f}, {1.2f, 0.3f}};
constexpr float kCyclePause = 25;  // [s] of quiet before the next cycle

template <class Filter>
void setFilter(const Ref<GameObject>& camera, bool on) {
    if (GameObject* go = need(camera))
        if (auto* filter = go->GetComponent<Filter>()) filter->setEnabled(on);
}

void setMainFieldOfView(float degrees) {
    if (Camera* cam = Camera::main()) cam->fieldOfView = degrees;
}

// Clears the flag when the sequence ends, however it ends (finished, stopped, owner gone).
struct FlagWhileRunning {
    bool& flag;
    explicit FlagWhileRunning(bool& f) : flag(f) { flag = true; }
    ~FlagWhileRunning() { flag = false; }
};

}  // namespace

// ---- lifecycle ----

void CineCamera::Awake() {
    if (!instance) instance = this;
}

void CineCamera::Start() {
    auto* own = GetComponent<AudioSource>();
    m_SaundS = own;
    m_source = own;
    // Must come before gui.Init: Load raises no events, and Init reads the battery count for its
    // first text.
    Load();
    gui.Init(this);
}

// ---- batteries ----

void CineCamera::AddBattery(Battery battery) {
    batteryHolder.push_back(battery);
    OnBatteryCountUpdate(BatteryCount());
}

// Removes spent batteries from the front, raising the count event once for each. A battery emptied
// by drain stays in front until the next frame's call.
void CineCamera::popEmptyBatteries() {
    while (!batteryHolder.empty() && batteryHolder.front().Energy <= 0) {
        batteryHolder.erase(batteryHolder.begin());
        OnBatteryCountUpdate(BatteryCount());
    }
}

// Energy is measured in seconds of recording, as the same dt is added to time and taken from the
// battery. It may end below 0: 0.01 left and a 0.02 s frame give -0.01, which is why
// popEmptyBatteries tests for <= 0.
void CineCamera::drain(Battery& battery) {
    float dt = Time::deltaTime;
    time += dt;
    OnCameraTimeUpdate(time);
    battery.Energy -= dt;
    OnBatteryEnergyUpdate(battery.DischargePrecent());
}

// ---- saved state ----

void CineCamera::Save() {
    PlayerPrefs::SetFloat(keyTime, time);
    PlayerPrefs::SetInt(keyBatteryCount, BatteryCount());
    // Only the front battery's charge is stored; Load brings the others back as default batteries.
    // With none left an older charge value stays in the store, but Load reads it only for a count
    // above 0.
    if (!batteryHolder.empty())
        PlayerPrefs::SetFloat(keyBatteryCharge, batteryHolder.front().Energy);
    PlayerPrefs::Save();
}

void CineCamera::Load() {
    int count = PlayerPrefs::HasKey(keyBatteryCount) ? PlayerPrefs::GetInt(keyBatteryCount) : 0;
    if (count > kMaxBatteries) {
        Log::warning("CineCamera: stored BatteryCount " + std::to_string(count) +
                     " is too large; loading " + std::to_string(kMaxBatteries));
        count = kMaxBatteries;
    }
    // A missing, zero or negative count leaves batteryHolder as it is rather than emptying it.
    if (count > 0) {
        std::vector<Battery> loaded(static_cast<size_t>(count));
        float charge = PlayerPrefs::GetFloat(keyBatteryCharge);
        if (std::isfinite(charge))
            loaded.front().Energy = charge;
        else
            Log::warning("CineCamera: stored BatteryCharge is not a number; the battery is full");
        batteryHolder = std::move(loaded);
    }
    if (PlayerPrefs::HasKey(keyTime)) {
        float stored = PlayerPrefs::GetFloat(keyTime);
        if (std::isfinite(stored))
            time = stored;
        else
            Log::warning("CineCamera: stored Time is not a number; keeping " +
                         std::to_string(time));
    }
}

// Clears the store only. The batteries and time in memory stay, so a later Save writes them back.
void CineCamera::ClearSave() {
    for (const char* key : {keyBatteryCharge, keyBatteryCount, keyTime})
        if (PlayerPrefs::HasKey(key)) PlayerPrefs::DeleteKey(key);
    PlayerPrefs::Save();
}

// ---- raising, recording, lowering ----

void CineCamera::setArcadeTV(bool on) {
    setFilter<ArcadeTVEffect>(PlayerCamera, on);
}
void CineCamera::setNightVision(bool on) {
    setFilter<NightVisionEffect>(PlayerCamera, on);
}
void CineCamera::setNoise(bool on) {
    setFilter<TVNoiseEffect>(PlayerCamera, on);
    setActive(Serdce, on);
}
void CineCamera::setRecordButton(bool on) {
    setColliderEnabled(ButtonCamera, on);
}
void CineCamera::setRecordingControls(bool on) {
    for (auto* object : {&BB, &BB1, &IC, &Plus, &Minus, &BB2}) setActive(*object, on);
}

void CineCamera::StartRecord() {
    // CanRecord alone would allow a second start during the raise, because isActive is still false
    // then; raising_ closes that gap.
    if (!CanRecord() || raising_) return;
    // The button's collider stays off until showRecordingView enables it at the end of the raise.
    setRecordButton(false);
    setRecordingControls(false);
    hide(ICOFF);
    StartCoroutine(Example());
    show(CameraUP);
    playOnce(m_source, enable);
}

Co CineCamera::Example() {
    FlagWhileRunning raising(raising_);
    co_await wait(kRaiseTime);
    // Started by name because StopRecord stops it by the same name. Record waits for the end of
    // the frame before it touches a battery, so the flag below is set by then.
    StartCoroutine("Record");
    // Has to precede StartEffect, which returns at once while this is false.
    isActive = true;
    showRecordingView();
    if (horrorOn())
        StartEffect();
    else
        StopEffect();
}

void CineCamera::showRecordingView() {
    setRecordingControls(true);
    setArcadeTV(true);
    for (auto* object : {&OBJCamera1, &OBJCamera2, &OBJCamera3, &CameraON}) show(*object);
    hide(CameraOFF);
    hide(CameraUP);
    setRecordButton(true);
}

Co CineCamera::Record() {
    for (;;) {
        co_await endOfFrame();
        // Popping before draining means drain gets a battery with charge left, and an empty list
        // ends the recording.
        popEmptyBatteries();
        if (batteryHolder.empty()) break;
        drain(batteryHolder.front());
    }
    // Cleared before the event, so listeners already see the recording as over.
    isActive = false;
    // Without a display listening, the picture is left as it was.
    if (!OnStopCameraRecord.empty()) {
        OnStopCameraRecord();
        shutDown();
    }
    playOnce(m_source, disable);
}

void CineCamera::StopRecord() {
    if (!isActive) return;
    // A stopped Record never reaches its closing steps, so they are done here. Unlike there,
    // shutDown runs even when nobody listens to the event.
    StopCoroutine("Record");
    isActive = false;
    playOnce(m_source, disable);
    shutDown();
    OnStopCameraRecord();
}

// BB, BB1 and BB2 are not hidden here, unlike the other objects setRecordingControls switches on.
void CineCamera::shutDown() {
    setArcadeTV(false);
    setNightVision(false);
    for (auto* object : {&OBJCamera1, &OBJCamera2, &OBJCamera3, &CameraON, &IC, &ICOFF, &PointL,
                         &ICSaund, &Plus, &Minus})
        hide(*object);
    show(CameraOFF);
    show(CameraDOWN);
    StartCoroutine(Example1());
    StopEffect();
}

Co CineCamera::Example1() {
    setMainFieldOfView(kViewFoV);
    // A zoom still under way would pull the lowered view off 60 again.
    StopCoroutine(coChangeFoV);
    StopCoroutine(coChangeFoM);
    co_await wait(kLowerTime);
    hide(CameraDOWN);
}

// ---- zoom ----

void CineCamera::PlusS() {
    Camera* cam = Camera::main();
    // The exact comparison also refuses presses in mid-zoom, as does the one in MinusS. It can
    // succeed after a zoom because the last step lands exactly on the target: 60 + (20 - 60) * 1 /
    // 1 = 20.
    if (!cam || cam->fieldOfView != kViewFoV) return;
    playOnce(m_SaundS, otherClip);
    ChangeFoV(kZoomTime, kZoomFoV);
}

void CineCamera::MinusS() {
    Camera* cam = Camera::main();
    if (!cam || cam->fieldOfView != kZoomFoV) return;
    playOnce(m_SaundS, otherClipV2);
    ChangeFoM(kZoomTime, kViewFoV);
}

// Replaces a zoom in that is still running. Zoom out has its own handle, so Example1 must stop
// both.
void CineCamera::ChangeFoV(float duration, float target) {
    StopCoroutine(coChangeFoV);
    coChangeFoV = StartCoroutine(CoChangeFoV(duration, target));
}

void CineCamera::ChangeFoM(float duration, float target) {
    StopCoroutine(coChangeFoM);
    coChangeFoM = StartCoroutine(CoChangeFoM(duration, target));
}

Co CineCamera::CoChangeFoV(float duration, float target) {
    return ChangeFoVOver(duration, target);
}
Co CineCamera::CoChangeFoM(float duration, float target) {
    return ChangeFoVOver(duration, target);
}

// Linear from the current field of view to `target` over `duration` [s]; ends one frame
// after reaching it.
Co CineCamera::ChangeFoVOver(float duration, float target) {
    // Held as a Ref because the camera may be destroyed between frames; it is tested again after
    // each wait.
    Ref<Camera> cam = Camera::main();
    if (!cam) co_return;
    float start = cam->fieldOfView;
    // A duration of 0 or less skips the loop, which leaves the view unchanged and avoids dividing
    // by zero.
    for (float t = 0; t < duration; co_await nextFrame()) {
        // The cap makes the last step hit the target: 0.9 s gone plus a 0.3 s frame gives t = 1,
        // not 1.2.
        t = std::min(t + Time::deltaTime, duration);
        if (!cam) co_return;
        cam->fieldOfView = start + (target - start) * t / duration;
    }
}

// ---- night vision ----

void CineCamera::ICEffect() {
    setNightVision(true);
    show(ICSaund);
    show(PointL);
    // The on and off buttons trade places, so the player is offered just the one that applies;
    // ICEffectOFF mirrors this.
    hide(IC);
    show(ICOFF);
}

void CineCamera::ICEffectOFF() {
    setNightVision(false);
    hide(ICSaund);
    hide(PointL);
    show(IC);
    hide(ICOFF);
}

// ---- horror bursts ----

bool CineCamera::horrorOn() const {
    // Read at the end of each raise and each cycle, so switching it off while recording lets the
    // current cycle finish first.
    return PlayerPrefs::GetInt("CameraHoror") == 1;
}

void CineCamera::StartEffect() {
    if (!isActive) return;
    setNoise(true);
    // One cycle at a time, even when recording restarts while an old cycle still waits.
    StopCoroutine(coEffect_);
    coEffect_ = StartCoroutine(Effect());
}

// Turns the noise off without stopping a waiting Effect; once recording is over, that coroutine
// ends at its own isActive check.
void CineCamera::StopEffect() {
    setNoise(false);
}

Co CineCamera::Effect() {
    if (!isActive) co_return;
    co_await wait(kFirstBurst);
    for (const Burst& burst : kBursts) {
        setNoise(false);
        co_await wait(burst.gap);
        // Recording may have stopped during the gap. The noise is already off at this point, so
        // there is nothing to undo.
        if (!isActive) co_return;
        setNoise(true);
        co_await wait(burst.length);
    }
    setNoise(false);
    co_await wait(kCyclePause);
    // StartEffect stops the coroutine held in coEffect_, normally this very one, so nothing may
    // follow that call.
    if (horrorOn())
        StartEffect();
    else
        StopEffect();
}

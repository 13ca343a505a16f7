/*
 * Measure gathers acceleration events at the end of each frame and, when a window closes, raises
 * the count by one if an event exceeded the threshold. The setter raises the event that updates
 * the display. Awake loads the count before the view first shows it, and OnDestroy saves it.
 */
#include "camera/Shake.h"

#include <string>

#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

// ---- ShakeView ----

void ShakeView::Initialize(Shake& shake) {
    UpdateText(shake.AccelerationCounter());
    // Awake initializes the kept view again for later scenes; without clearing, listeners would
    // pile up.
    shake.OnUpdateAccelerationCounter.clear();
    shake.OnUpdateAccelerationCounter.add([this](int count) { UpdateText(count); });
}

void ShakeView::UpdateText(int count) {
    if (UIText* text = need(counter)) text->setText(std::to_string(count));
}

// ---- Shake ----

void Shake::AccelerationCounter(int value) {
    accelerationCounter = value;
    OnUpdateAccelerationCounter(value);
}

void Shake::Load() {
    if (PlayerPrefs::HasKey(keyAccelerationCounter))
        accelerationCounter = PlayerPrefs::GetInt(keyAccelerationCounter);
}

void Shake::Save() {
    PlayerPrefs::SetInt(keyAccelerationCounter, accelerationCounter);
    PlayerPrefs::Save();
}

void Shake::ResetCounter() {
    AccelerationCounter(0);
    // The key returns with the current count at the next Save, including the one in OnDestroy.
    PlayerPrefs::DeleteKey(keyAccelerationCounter);
}

void Shake::Awake() {
    if (Shake* kept = Instance(); kept && kept != this) {
        // A later scene's display shows the count the player has built up, not a fresh 0.
        if (view.counter) {
            kept->view = view;
            kept->view.Initialize(*kept);
        }
        Destroy(gameObject());
        return;
    }
    Load();
    instance = this;
    DontDestroyOnLoad(gameObject());
    view.Initialize(*this);
    StartCoroutine(Measure());
}

void Shake::OnDestroy() {
    // A duplicate discarded in Awake also ends up here and must neither save nor clear the kept
    // instance.
    if (Instance() != this) return;
    Save();
    instance = nullptr;
}

void Shake::collectEvents() {
    int n = Input::accelerationEventCount();
    for (int i = 0; i < n; ++i) acceleration.push_back(Input::GetAccelerationEvent(i));
}

bool Shake::windowHasShake() const {
    for (auto it = acceleration.rbegin(); it != acceleration.rend(); ++it)
        if (it->acceleration.magnitude() > accelerationThreshold) return true;
    return false;
}

Co Shake::Measure() {
    bool firstFrame = true;
    for (;;) {
        co_await endOfFrame();
        // The first frame's delta covers time before measuring began, so it is left out.
        if (!firstFrame) timer += Time::deltaTime;
        firstFrame = false;
        collectEvents();
        // The window closes on the first frame past the period: with 0.5 s and 0.2 s frames, at
        // 0.6 s. The excess is dropped, not carried over.
        if (timer <= measuredPeriod) continue;
        // However hard or long the shaking, one window adds at most 1.
        if (windowHasShake()) AccelerationCounter(accelerationCounter + 1);
        timer = 0;
        acceleration.clear();
    }
}

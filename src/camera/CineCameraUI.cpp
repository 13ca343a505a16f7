/*
 * Connects the widgets and the camcorder in both directions. A click goes through
 * ChangeRecordState to StartRecord or StopRecord, and the camcorder's events come back to the
 * update methods, which write the widgets. Gauge, counter and timer stay hidden until a recording
 * is started and are hidden again by Reset when it stops. Widgets are fetched through need, so a
 * missing one skips only its own update.
 */
#include "camera/CineCameraUI.h"

#include <cmath>
#include <cstdio>

#include "camera/CineCamera.h"

using namespace engine;

CineCameraUI::TimeSpan CineCameraUI::TimeSpan::FromSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // fmod keeps huge recorded times exact enough and far from integer overflow.
    double whole = std::floor(seconds);
    // For 3725.9 s whole is 3725, giving 5 seconds, 62 % 60 = 2 minutes and 1 hour: "01:02:05".
    TimeSpan span;
    span.Seconds = int(std::fmod(whole, 60));
    span.Minutes = int(std::fmod(std::floor(whole / 60), 60));
    span.Hours = int(std::fmod(std::floor(whole / 3600), 24));
    return span;
}

std::string CineCameraUI::TimeSpan::text() const {
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", Hours, Minutes, Seconds);
    return out;
}

std::string CineCameraUI::TimerText(float seconds) {
    return TimeSpan::FromSeconds(seconds).text();
}

bool CineCameraUI::hasDisplay() const {
    // recordText is not counted, so a display with only that set is treated as having none.
    return batteryIcon || batteryCounter || timerText || recordButton;
}

template <class T>
T* CineCameraUI::need(const Ref<T>& ref, Part part, const char* field) {
    if (T* target = ref.get()) return target;
    // Each Part is one bit: once icon and timer are reported, warned_ is 1 + 4 = 5 and both return
    // null silently.
    if (warned_ & part) return nullptr;
    warned_ |= part;
    std::string where =
        camera_ && camera_->gameObject() ? camera_->gameObject()->path() + ": " : std::string();
    Log::warning(where + "CineCamera.gui." + field + " is not set");
    return nullptr;
}

void CineCameraUI::Init(CineCamera* camera) {
    camera_ = camera;
    if (!hasDisplay()) {
        Log::warning(camera->gameObject()->path() +
                     ": CineCamera.gui has no display objects; recording runs without a display");
        return;
    }
    if (HudButton* button = need(recordButton, kButton, "recordButton"))
        button->onClick.AddListener([owner = Ref<CineCamera>(camera)] {
            if (owner) owner->gui.ChangeRecordState();
        });
    UpdateBatteryCount(camera->BatteryCount());
    SetActive(false);
    camera->OnBatteryCountUpdate.add(this, &CineCameraUI::UpdateBatteryCount);
    camera->OnBatteryEnergyUpdate.add(this, &CineCameraUI::UpdateBatterySprite);
    camera->OnStopCameraRecord.add(this, &CineCameraUI::Reset);
    camera->OnCameraTimeUpdate.add(this, &CineCameraUI::UpdateTimerText);
}

void CineCameraUI::ChangeRecordState() {
    if (!camera_) return;
    if (camera_->CanRecord()) {
        // The display opens as the raise begins. A press during the raise also lands in this
        // branch, and StartRecord ignores it.
        if (!isActive) SetActive(true);
        camera_->StartRecord();
    } else {
        camera_->StopRecord();
    }
}

void CineCameraUI::UpdateBatteryCount(int count) {
    if (HudLabel* label = need(batteryCounter, kCounter, "batteryCounter"))
        label->setText(" " + std::to_string(count));
}

void CineCameraUI::UpdateBatterySprite(float percent) {
    if (HudSprite* gauge = need(batteryIcon, kIcon, "batteryIcon"))
        gauge->setFillAmount(percent * 0.01f);
}

void CineCameraUI::UpdateTimerText(float seconds) {
    timer = TimeSpan::FromSeconds(seconds);
    if (HudLabel* label = need(timerText, kTimer, "timerText")) label->setText(timer.text());
}

void CineCameraUI::showPart(Component* widget, bool on) {
    if (widget) widget->gameObject()->SetActive(on);
}

// Leaves the record button alone, since it must stay available to start the next recording.
void CineCameraUI::SetActive(bool enable) {
    showPart(need(batteryIcon, kIcon, "batteryIcon"), enable);
    showPart(need(batteryCounter, kCounter, "batteryCounter"), enable);
    showPart(need(timerText, kTimer, "timerText"), enable);
    isActive = enable;
}

void CineCameraUI::Reset() {
    if (isActive) SetActive(false);
}

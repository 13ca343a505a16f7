#pragma once
// The camcorder's on-screen display: record button, battery gauge, battery counter and the
// recording timer. A plain record inside the camcorder, wired to it once when it starts.
// Display objects left unset are skipped with one warning each; a display with none set at
// all listens to nothing, so the camcorder behaves as one without a display.
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/HudButton.h"
#include "platform/ui/HudLabel.h"
#include "platform/ui/HudSprite.h"

class CineCamera;

class CineCameraUI {
public:
    // A recorded time as the timer shows it; hours wrap after 23 (whole days are dropped).
    struct TimeSpan {
        int Hours = 0;    // 0..23
        int Minutes = 0;  // 0..59
        int Seconds = 0;  // 0..59, fractions dropped
        // Negative or non-finite seconds read as 0.
        static TimeSpan FromSeconds(double seconds);
        std::string text() const;  // "hh:mm:ss"
        ENGINE_RECORD(TimeSpan, FIELDS(Hours, Minutes, Seconds))
    };

    engine::Ref<engine::HudSprite> batteryIcon;  // fill 0 = empty .. 1 = full
    engine::Ref<engine::HudLabel> batteryCounter;
    engine::Ref<engine::HudLabel> timerText;
    engine::Ref<engine::HudLabel> recordText;  // kept for the level data; never written
    engine::Ref<engine::HudButton> recordButton;
    TimeSpan timer;         // the recorded time last shown
    bool isActive = false;  // the gauge, counter and timer are shown

    // "hh:mm:ss" of a recorded time [s].
    static std::string TimerText(float seconds);

    // Once, from the camcorder's Start: the button's click, the counter, hidden, the events.
    void Init(CineCamera* camera);
    void UpdateBatteryCount(int count);
    void UpdateBatterySprite(float percent);  // [0..100] of the front battery
    void UpdateTimerText(float seconds);
    void Reset();
    void ChangeRecordState();
    void SetActive(bool enable);

    ENGINE_RECORD(CineCameraUI, FIELDS(batteryIcon, batteryCounter, timerText, recordText,
                                       recordButton, timer, isActive))

private:
    enum Part : unsigned { kIcon = 1, kCounter = 2, kTimer = 4, kButton = 8 };

    bool hasDisplay() const;
    // The target, or null after one warning per part naming the camcorder's object.
    template <class T>
    T* need(const engine::Ref<T>& ref, Part part, const char* field);
    void showPart(engine::Component* widget, bool on);

    CineCamera* camera_ = nullptr;  // the camcorder holding this record
    unsigned warned_ = 0;           // Parts already reported unset
};

#pragma once
// Counts how often the device has been shaken and keeps the count between runs. One instance is
// kept across scene loads; a later scene's copy hands its display to the kept one and goes.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UIText.h"

class Shake;

// The display of the count.
class ShakeView {
public:
    engine::Ref<engine::UIText> counter;

    // Shows the shake's count and follows it from now on (the only follower of its event).
    void Initialize(Shake& shake);
    void UpdateText(int count);

    ENGINE_RECORD(ShakeView, FIELDS(counter))
};

class Shake : public engine::Behaviour {
public:
    static constexpr const char* keyAccelerationCounter = "AccelerationCounter";

    static Shake* Instance() { return instance.get(); }

    ShakeView view;
    float measuredPeriod = 0.5f;                          // [s] one measuring window
    float accelerationThreshold = 1.2f;                   // [g] a stronger event counts as a shake
    float timer = 0;                                      // [s] into the current window
    std::vector<engine::AccelerationEvent> acceleration;  // this window's events, newest last
    int accelerationCounter = 0;
    engine::Event<int> OnUpdateAccelerationCounter;  // the new count, whenever it is set

    int AccelerationCounter() const { return accelerationCounter; }
    void AccelerationCounter(int value);

    void Load();
    void Save();
    void ResetCounter();

    void Awake() override;
    void OnDestroy() override;

    engine::Co Measure();

    ENGINE_REFLECT(Shake,
                   FIELDS(view, measuredPeriod, accelerationThreshold, timer, accelerationCounter),
                   OPS(Load, Save, ResetCounter))

private:
    static inline engine::Ref<Shake> instance;

    void collectEvents();
    bool windowHasShake() const;
};

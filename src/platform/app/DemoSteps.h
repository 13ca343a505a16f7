#pragma once
// Two small components that show the frame loop working headless, used by the runner's own
// test content (tests/scenarios/content/scenes/Boot.json and DemoRoom.json):
//
// | component      | what it does                                                          |
// |----------------|-----------------------------------------------------------------------|
// | DemoSequence   | waits `wait` s of game time, stores `prefValue` under `prefKey`, logs |
// |                | `message` (info) and loads `nextScene` (when not empty)                |
// | DemoKeyCounter | counts presses of `key`, stores the count under `prefKey`, logs       |
// |                | "`message` N" (info) and flips `toggle`'s active flag on each press   |
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace engine {

class DemoSequence : public Behaviour {
public:
    float wait = 1;  // [s] of scaled game time, >= 0
    std::string prefKey = "demo.booted";
    int prefValue = 1;
    std::string message = "demo: boot sequence done";
    std::string nextScene;  // empty: stay
    bool done = false;      // set once the sequence has run

    void Start() override;
    Co Run();

    ENGINE_REFLECT(DemoSequence, FIELDS(wait, prefKey, prefValue, message, nextScene, done),
                   OPS(Run))
};

class DemoKeyCounter : public Behaviour {
public:
    KeyCode key = KeyCode::Space;
    int presses = 0;
    std::string prefKey = "demo.presses";
    std::string message = "demo: key pressed";
    Ref<GameObject> toggle;  // optional

    void Update() override;

    ENGINE_REFLECT(DemoKeyCounter, FIELDS(key, presses, prefKey, message, toggle))
};

}  // namespace engine

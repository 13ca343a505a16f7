#pragma once
// The bomb close-up: a countdown on the bomb's display, coloured wires picked with the pointer
// and cut by holding the button. One colour disarms, one sets it off, one speeds the countdown;
// which wire and which colour is shuffled each time the puzzle comes up. Orbiting the view too
// roughly (the middle button) shakes the bomb, and shaken for long enough it goes off.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/render/Material.h"
#include "platform/ui/GUI.h"
#include "puzzles/LockPuzzle.h"

class LHbombLockTest : public LockPuzzle {
public:
    engine::Ref<engine::Transform> thisTransform;  // the bomb centre, taken as it starts
    engine::Ref<engine::Transform> cameraObject;   // the puzzle camera: picks and orbits
    engine::Ref<engine::Transform> cutterObject;   // carries the cutter's clip player
    std::string cutterAnimation = "SnipSnip";
    engine::Ref<engine::Transform> timerObject;         // carries the countdown's TextMesh
    engine::Ref<engine::Transform> beeperObject;        // the lamp lit at each beep
    std::vector<engine::Ref<engine::Transform>> wires;  // tagged "LHwire", sphere colliders
    engine::Ref<engine::Transform> currentWire;         // the wire a cut acts on
    int winWiresCount = 1, failWiresCount = 1, timerWiresCount = 1;  // used up dealing roles
    int cutsToWin = 1, cutsToFail = 1;
    float timerSpeedChange = 1.1f;          // speed-up per timer-wire cut; also the beep rate
    float timeLeft = 99;                    // [s]
    float timerSpeed = 1;                   // countdown seconds per second
    std::vector<engine::Color> wireColors;  // after the shuffle: disarm, explode, speed-up
    float beeperCount = 1;
    engine::Ref<engine::Shader> highlightShader, tempShader;
    float rotateSpeed = 300;     // [degrees per unit of pointer axis per second]
    float rotateFailSpeed = 3;   // [degrees per frame] a larger orbit step shakes the bomb
    float rotateFailTime = 1;    // [s] of shaking it takes; never restored
    float wireCutTime = 1;       // [s] the button is held on a wire to cut it
    float wireCutTimeCount = 0;  // [s]
    bool isCuttingWire = false;
    int minutes = 0, seconds = 0;
    bool success = false, failure = false;
    engine::Ref<engine::AudioClip> soundCut, soundBeep, soundFail, soundUnlock;
    engine::Ref<engine::GUISkin> GUISkin;

    static constexpr float kDefusedFor = 2, kBlownFor = 1;  // [s] before the container hears
    static constexpr const char* kInstructions =
        "Click on a wire to cut it. Choose the correct color to disarm the bomb and be careful "
        "not to cut \nthe wrong wire. Hold the Middle Mouse Button to rotate the bomb and get a "
        "better view of the wires.";

    LHbombLockTest() : LockPuzzle("bomb defusal set") {}

    std::vector<std::string> missingParts() const override;
    // "MM:SS:T", as the bomb's display shows the time.
    static std::string countdownText(float seconds);

    void Start() override;
    void Update() override;
    void OnGUI() override;

    ENGINE_REFLECT(LHbombLockTest, BASE(LockPuzzle),
                   FIELDS(thisTransform, cameraObject, cutterObject, cutterAnimation, timerObject,
                          beeperObject, wires, currentWire, winWiresCount, failWiresCount,
                          timerWiresCount, cutsToWin, cutsToFail, timerSpeedChange, timeLeft,
                          timerSpeed, wireColors, beeperCount, highlightShader, tempShader,
                          rotateSpeed, rotateFailSpeed, rotateFailTime, wireCutTime,
                          wireCutTimeCount, isCuttingWire, minutes, seconds, success, failure,
                          soundCut, soundBeep, soundFail, soundUnlock, GUISkin))

private:
    void dealRoles();
    engine::Shader* baseShader() const;
    void countDown();
    void beep();
    void orbit();
    void pick();
    void cut();
    void cutWire(engine::Transform& wire);
    void playCutter(float speed);
    void setShader(engine::Transform* target, engine::Shader* shader) const;

    engine::Co StopCutting(float delay);
    engine::Co Highlight(engine::Ref<engine::Transform> target, float seconds);
    engine::Co Move(engine::Ref<engine::Transform> object, engine::Vector3 target, float duration);
    engine::Co Success();
    engine::Co Failure();
};

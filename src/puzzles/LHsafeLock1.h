#pragma once
// The safe close-up: the player moves a stethoscope over the door to find the spot where the
// dial's clicks are loudest, and turns the dial one way and then the other until every number
// of the combination has clicked. The door faces the view; there is no failing, only aborting.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/GUI.h"
#include "puzzles/LockPuzzle.h"

class LHsafeLock1 : public LockPuzzle {
public:
    engine::Ref<engine::Transform> thisTransform;  // the door; its collider takes the ray
    engine::Ref<engine::Camera> PlayerCamera;      // on the "Suka" object; back on at the end
    engine::Ref<engine::Transform> stethoscope, hotspotObject;
    float focus = 0;                      // [0..1] how still the stethoscope is; scales the volume
    engine::Ref<engine::Transform> dial;  // its local z angle shows the dial
    float dialSpeed = 100;                // [degrees per second]
    float dialTarget = 0;                 // [degrees 0..360]
    engine::Vector3 hotspot;              // world position of the listening spot
    float hotspotRange = 0.05f;           // [m] full volume inside
    float hotspotFalloff = 0.1f;          // [m] ring beyond it where the volume falls
    std::vector<int> sequence;            // the combination, dial numbers 0..100
    int sequenceIndex = 0;                // numbers clicked so far
    int direction = 1;         // +1: the next number comes with DialLeft, -1 with DialRight
    float dialReset = 20;      // [dial numbers] wrong-way turning that resets
    float dialResetCount = 0;  // [degrees]
    int lockState = 0;         // 0 not started, 1 running, 2 solved
    bool randomHotspot = true;
    float cameraOffset = 2;  // [m] of the door in front of the view
    std::string abortText = "Abort";
    engine::Rect abortRect{0, 0, 100, 50};
    engine::Ref<engine::AudioClip> soundTurn, soundClick, soundReset, soundUnlock;
    engine::Ref<engine::GUISkin> GUISkin;
    bool touchStethoscope = false;
    int touchStethoscopeIndex = -1;
    bool touchDial = false;
    int touchDialIndex = -1;
    engine::Ref<engine::Transform> mobileIcons;

    static constexpr float kDegreesPerNumber = 3.6f;
    static constexpr float kOpensAfter = 1;  // [s] from the last number
    static constexpr const char* kTouchInstructions =
        "Move the stethoscope (Swipe right side of the screen) while turning the dial (Swipe left "
        "side of the screen) until you find the spot with the highest click sound. Then turn the "
        "dial either left or right until you hear a louder click, then turn the other way until "
        "you hear another click, and so on until the sequence is complete and the safe is "
        "unlocked.";
    static constexpr const char* kDesktopInstructions =
        "Move the stethoscope (Mouse) while turning the dial (A/D) until you find the spot with "
        "the highest click sound. Then turn the dial either left or right until you hear a louder "
        "click, then turn the other way until you hear another click, and so on until the "
        "sequence is complete and the safe is unlocked.";

    LHsafeLock1() : LockPuzzle("safecracking tools") {}

    std::vector<std::string> missingParts() const override;
    // The number the dial reads against the combination: 100 at 0 degrees, 0 at 360.
    int dialNumber() const;
    // The reading at a stethoscope distance d [m] from the spot, before focus.
    float volumeAt(float d) const;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    void DialLeft(float multiplier);
    void DialRight(float multiplier);
    void Abort();

    ENGINE_REFLECT(LHsafeLock1, BASE(LockPuzzle),
                   FIELDS(thisTransform, PlayerCamera, stethoscope, hotspotObject, focus, dial,
                          dialSpeed, dialTarget, hotspot, hotspotRange, hotspotFalloff, sequence,
                          sequenceIndex, direction, dialReset, dialResetCount, lockState,
                          randomHotspot, cameraOffset, abortText, abortRect, soundTurn, soundClick,
                          soundReset, soundUnlock, GUISkin, touchStethoscope, touchStethoscopeIndex,
                          touchDial, touchDialIndex, mobileIcons),
                   OPS(Abort))

private:
    bool touchScheme() const { return controlsType == "android" || controlsType == "iphone"; }
    void faceTheView();
    void placeHotspot();
    void trackTouches();
    // The touch that drives the stethoscope (or the dial): the only one, or the tracked one of
    // two; null with any other count.
    const engine::Touch* drivingTouch(int trackedIndex) const;
    void updateFocus();
    void listen();
    void turnDial();
    void showDial();
    void click();
    void resetCheck();
    void rotateDialDisplay();
    void leave() override;  // the player's camera back on, then out

    engine::Touch touches_[2];  // this frame's touches when at most two are down
};

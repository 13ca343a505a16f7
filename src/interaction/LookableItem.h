#pragma once
// A loose object the player takes into the view, turns with the look control and puts back.
// The first-person package's interaction manager calls TryInteract when the player uses the
// interact control on it: the item floats to `lookPosition` in front of the camera while
// walking and looking freeze, the look control then turns it, and using the control again
// (or the "Attack" button) floats it back to the exact pose it had when the level started.
//
// While taken or moving the item is carried: its rigid body has no gravity and no velocity of
// its own, so it neither falls from the hand nor drifts on its way; it rests at its start pose
// with its own settings once it is back.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/fps/Fps.h"
#include "platform/physics/Rigidbody.h"

class LookableItem : public engine::Interactable, public engine::PlayerEventListener {
public:
    engine::LevelEvent onStartGrab, onGrabbed, onStartPutAway, onPutAway;
    engine::Ref<engine::Transform> pivot;  // what moves and turns; empty: the item itself
    float fetchSpeed = 0.2f;           // [1/s] interpolation rate per second of smoothed frame time
    float lookSpeed = 5;               // [degrees] of item turn per degree of the look control
    std::string lookLayer = "Weapon";  // layer of the item and its direct children while held
    int defaultMask = 0;               // the item's own layer, read at start
    std::string OnGrabText;            // sent to the HUD when taken; empty sends nothing
    engine::Ref<engine::Texture> GrabStateCrosshair;  // crosshair while held; empty: none
    engine::Vector3 lookPosition;                     // [m] where it is held, in the camera's space
    engine::Vector3 lookRotation;          // [degrees] its held rotation relative to the camera
    bool m_IsFetching = false;             // moving towards the view
    bool m_IsGrabbed = false;              // taken
    engine::Vector2 SoundsPitch{1, 1.5f};  // pitch range of the grab and drop sounds
    std::vector<engine::Ref<engine::AudioClip>> GrabSounds, DropSounds;  // one picked at random
    engine::Vector3 initialPosition;  // the start-of-level pose it returns to
    engine::Quaternion initialRotation;

    engine::Transform* Transform() const;
    engine::PlayerEventHandler* FPPlayer();

    // ---- called by the first-person package, in this order of slots ----
    void Start() override;
    bool TryInteract(engine::PlayerEventHandler* player) override;
    void FinishInteraction() override;
    void Update() override;
    virtual void UpdateInput();
    virtual void StartGrab();
    void OnStop_SetWeapon() override;  // the weapon switch is over
    virtual void StopGrab();
    virtual engine::Co Fetch();

    // Gameplay and camera input are allowed exactly when `state` is false.
    void Freeze(bool state);
    // false: the item and its direct children take `lookLayer`; true: back to their own.
    void SetLayers(bool isDefault);
    engine::Co PutAway();
    engine::Co UpdateRotation();

    ENGINE_REFLECT(LookableItem,
                   BASE(engine::Interactable)
                       FIELDS(onStartGrab, onGrabbed, onStartPutAway, onPutAway, pivot, fetchSpeed,
                              lookSpeed, lookLayer, defaultMask, OnGrabText, GrabStateCrosshair,
                              lookPosition, lookRotation, m_IsFetching, m_IsGrabbed, SoundsPitch,
                              GrabSounds, DropSounds, initialPosition, initialRotation),
                   OPS(FinishInteraction))

private:
    // One step towards the pose; true once it is there (within 0.02 m and 1 degree), snapped.
    bool approach(engine::Vector3 position, engine::Quaternion rotation);
    void carry();   // no gravity, no velocity of its own
    void settle();  // its own rigid-body settings again, at rest
    void allowInteraction(bool on);
    void noCrosshair();
    void setPitchDownLimit(float degrees);
    engine::Collider* playerCollider() const;
    bool collidersEnabled() const;

    engine::Ref<engine::InteractionManager> m_InteractManager;
    engine::Ref<engine::AudioSource> m_Audio;
    engine::Ref<engine::TouchLook> look;
    engine::Ref<engine::PlayerEventHandler> m_FPPlayer;
    engine::Ref<engine::PlayerEventHandler> player_;  // the one who took it
    engine::Ref<engine::PlayerCamera> camera_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::Collider> collider_;
    int m_LastWeaponEquipped = 0;
    float m_OriginalPitchDownLimit = 0;
    bool m_DefaultGravity = true;
    float m_DefaultDrag = 0, m_DefaultAngularDrag = 0;
    std::vector<std::pair<engine::Ref<engine::GameObject>, int>> childs;  // their own layers
    engine::NotCopied<std::shared_ptr<engine::Texture2D>> noCrosshair_;   // 0 x 0
};

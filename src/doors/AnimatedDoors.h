#pragma once
// The scripted animated doors: a door model plays its opening or closing clip with a sound when
// the player taps its touch object (the level data binds the tap to `opendoor`), and its touch
// colliders are off while it moves (doors/AnimatedToggle.h). Auto-closing doors shut by
// themselves a while after they opened unless the player closed them first; occluding doors let
// the room behind them be drawn from the first step of opening until they are shut again;
// monster doors also open for the monster and close behind it. Each member states which of its
// fields the level data names the door model and its touch objects with.
#include "doors/AnimatedToggle.h"
#include "platform/render/OcclusionPortal.h"

class AnimatedDoor : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DoorAnimationRoot;  // the door model: Animation, AudioSource
    engine::Ref<engine::GameObject> DoorOFFpicap;       // touch object; the other side's below
    engine::Ref<engine::GameObject> DoorOFFpicap2;
    engine::Ref<engine::AnimationClip> DoorOpen_, DoorClose;
    bool dclosed = true;
    engine::Ref<engine::AudioClip> openSound, closeSound;
    float openvolum = 1, closevolum = 1;  // [0..1]

    void Start() override;
    // The tap: opens a closed door, closes an open one.
    virtual void opendoor();
    engine::Co Open();
    engine::Co Close();

    ENGINE_REFLECT(AnimatedDoor, FIELD_AS(DoorOpen_, "DoorOpen"),
                   FIELDS(DoorClose, dclosed, openSound, closeSound, openvolum, closevolum),
                   OPS(opendoor, Open, Close))

protected:
    AnimatedDoor() = default;
    AnimatedDoor(const AnimatedDoor&) = default;

    // The steps members add around a move; each runs only for a move that takes place.
    virtual void opening() {}  // before the door starts to open
    virtual void opened() {}   // once it is open and its touch colliders are on again
    virtual void closing() {}  // before it starts to close
    virtual void shut() {}     // right after it counts as closed
    virtual void closed() {}   // once its touch colliders are on again

    // The door with the touch objects its member's level data names.
    TogglePart part();
};

class AutoClosingDoor : public AnimatedDoor {
public:
    bool autoclose = true;  // the door is open and may still close by itself

    // Closes the door after the wait, unless it was closed in the meantime.
    engine::Co AutoCloseF();

    ENGINE_REFLECT(AutoClosingDoor, BASE(AnimatedDoor), FIELDS(autoclose), OPS(AutoCloseF))

protected:
    explicit AutoClosingDoor(float closeAfter = 10) : closeAfter_(closeAfter) {}
    AutoClosingDoor(const AutoClosingDoor&) = default;

    // True while the door must not close by itself.
    virtual bool heldOpen() const { return false; }

    void opening() override;
    void opened() override;
    void closing() override;
    void closed() override;

private:
    float closeAfter_;  // [s] from the end of opening
};

class OccludingDoor : public AutoClosingDoor {
public:
    engine::Ref<engine::OcclusionPortal> OccluBox;  // open: the room behind is drawn

    ENGINE_REFLECT(OccludingDoor, BASE(AutoClosingDoor), FIELDS(OccluBox))

protected:
    using AutoClosingDoor::AutoClosingDoor;
    OccludingDoor(const OccludingDoor&) = default;

    void opening() override;
    void shut() override;
};

// Opens when a collider tagged "Monstr" enters the door's trigger volume and closes a second
// after it has left, besides the player's taps.
class MonsterDoor : public OccludingDoor {
public:
    static constexpr float kCloseBehind = 1;  // [s] after the monster left

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    ENGINE_REFLECT(MonsterDoor, BASE(OccludingDoor))

protected:
    using OccludingDoor::OccludingDoor;
    MonsterDoor(const MonsterDoor&) = default;

private:
    engine::Co closeBehindMonster();
};

// clang-format off
class DoorOpen             : public AnimatedDoor    { public: ENGINE_REFLECT(DoorOpen, BASE(AnimatedDoor), FIELDS(DoorAnimationRoot, DoorOFFpicap)) };
class DoorOpenSH           : public AnimatedDoor    { public: ENGINE_REFLECT(DoorOpenSH, BASE(AnimatedDoor), FIELD_AS(DoorAnimationRoot, "Door"), FIELD_AS(DoorOFFpicap, "DoorO")) };
class DoorOpenTooStopAvto  : public AnimatedDoor    { public: ENGINE_REFLECT(DoorOpenTooStopAvto, BASE(AnimatedDoor), FIELDS(DoorAnimationRoot)) };
class DoorOpenAuto         : public AutoClosingDoor { public: ENGINE_REFLECT(DoorOpenAuto, BASE(AutoClosingDoor), FIELDS(DoorAnimationRoot), FIELD_AS(DoorOFFpicap, "DoorOFFpicap1")) };
class DoorOpenToo          : public AutoClosingDoor { public: ENGINE_REFLECT(DoorOpenToo, BASE(AutoClosingDoor), FIELDS(DoorAnimationRoot, DoorOFFpicap2), FIELD_AS(DoorOFFpicap, "DoorOFFpicap1")) };
class DoorOpenTooOcl       : public OccludingDoor   { public: ENGINE_REFLECT(DoorOpenTooOcl, BASE(OccludingDoor), FIELDS(DoorAnimationRoot, DoorOFFpicap2), FIELD_AS(DoorOFFpicap, "DoorOFFpicap1")) };
class DoorOpenOclusion     : public OccludingDoor   { public: ENGINE_REFLECT(DoorOpenOclusion, BASE(OccludingDoor), FIELDS(DoorAnimationRoot, DoorOFFpicap)) };
class DoorOpenGLuk         : public OccludingDoor   { public: ENGINE_REFLECT(DoorOpenGLuk, BASE(OccludingDoor), FIELDS(DoorAnimationRoot)) };
class DoorMonstrOpen       : public MonsterDoor     { public: ENGINE_REFLECT(DoorMonstrOpen, BASE(MonsterDoor), FIELDS(DoorAnimationRoot, DoorOFFpicap)) };
class DoorCloseOPenMonstr2 : public MonsterDoor     { public: DoorCloseOPenMonstr2() : MonsterDoor(1) {} ENGINE_REFLECT(DoorCloseOPenMonstr2, BASE(MonsterDoor), FIELDS(DoorAnimationRoot, DoorOFFpicap)) };
// clang-format on

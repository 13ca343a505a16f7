#pragma once
// An occluding door that stays open after it opened until one of two level events has happened:
// each shuts it (showing or hiding a blocker) and from then on it closes by itself 10 s after
// each opening.
#include "doors/AnimatedDoors.h"

class DoorOpenAvtomativa : public OccludingDoor {
public:
    bool auto_ = true;  // closing by itself is suspended
    engine::Ref<engine::GameObject> DoorCloseOBJ;

    // 0.7 s later: shows (Block) or hides (Block2) DoorCloseOBJ, lifts the suspension, closes.
    engine::Co DoorAvtoBlock() { return block(true); }
    engine::Co DoorAvtoBlock2() { return block(false); }

    ENGINE_REFLECT(DoorOpenAvtomativa, BASE(OccludingDoor),
                   FIELDS(DoorAnimationRoot, DoorOFFpicap, DoorCloseOBJ), FIELD_AS(auto_, "auto"),
                   OPS(DoorAvtoBlock, DoorAvtoBlock2))

protected:
    bool heldOpen() const override { return auto_; }

private:
    static constexpr float kBeforeBlock = 0.7f;  // [s]
    engine::Co block(bool showBlocker);
};

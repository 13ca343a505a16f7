#pragma once
// An auto-closing door behind a code panel: its touch object shows only once the code has been
// entered at the panel. A second door nearby can be slammed shut by a level event.
#include "doors/AnimatedDoors.h"
#include "doors/BlockingDoors.h"

class DoorOpenAvtoCod : public AutoClosingDoor, public BlockingDoor {
public:
    float volume = 1;                                        // [0..1] of SaundPlay2
    engine::Ref<engine::GameObject> BlockCode1, BlockCode2;  // block the door until the code
    engine::Ref<engine::GameObject> OpenCODE;                // shown once the code is in
    engine::Ref<engine::GameObject> PanelCode;               // the panel; its collider goes off

    // The code has been entered at the panel.
    void CODEON();
    // The second door slams shut and blocks the way.
    engine::Co ClosedD() { return slamShut(volume); }

    ENGINE_REFLECT(DoorOpenAvtoCod, BASE(AutoClosingDoor), FIELDS(DoorAnimationRoot),
                   FIELD_AS(DoorOFFpicap, "DoorOFFpicap1"), BLOCKING_DOOR_FIELDS,
                   FIELDS(volume, BlockCode1, BlockCode2, OpenCODE, PanelCode),
                   OPS(CODEON, ClosedD))
};

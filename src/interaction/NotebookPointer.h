#pragma once
// While its object (the open notebook) is active the player stands still and the pointer is
// free, so that the mouse reaches the panel's buttons: on a desktop the window takes a free
// pointer for mouse look only while a first-person player can move. Switching the object off
// gives the player back; the next click takes the pointer for looking again.
#include "platform/core/Engine.h"
#include "platform/fps/FirstPersonController.h"

class NotebookPointer : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    ENGINE_REFLECT(NotebookPointer)

private:
    engine::Ref<engine::FirstPersonController> stopped_;  // the player it stopped, if any
};

#pragma once
// "No" of the confirmation before a new game (the family of SceneButton.h): no sound; fades out
// and goes back to the main menu.
#include "flow/SceneButton.h"

class ContinueNot : public SceneButton {
public:
    ContinueNot() : SceneButton("MainMenu") {}
    ENGINE_REFLECT(ContinueNot, BASE(SceneButton))
};

#pragma once
// "Yes" of the confirmation before a new game (the family of SceneButton.h): no sound; fades
// out and starts the story again from the intro cinema. Nothing is erased: the savers rewrite
// the story point as the story runs again.
#include "flow/SceneButton.h"

class ContinueYes : public SceneButton {
public:
    ContinueYes() : SceneButton("IntroSinema") {}
    ENGINE_REFLECT(ContinueYes, BASE(SceneButton))
};

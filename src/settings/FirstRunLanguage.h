#pragma once
// The first-run language button family: a tap stores the language and the first-run defaults
// (look sensitivity 0, frame rate 30 fps), fades out and after 1 s loads the settings scene "st".
// After a failed load the button works again.
//
// | member   | "NewLeng" |
// |----------|-----------|
// | `RUSLEN` | 1 Russian |
// | `ENGLEN` | 2 English |
// | `PORLEN` | 3 Portuguese |
#include "settings/LanguageButton.h"

class FirstRunLanguage : public LanguageButton {
public:
    ENGINE_REFLECT(FirstRunLanguage, BASE(LanguageButton))

protected:
    using LanguageButton::LanguageButton;
    engine::Co Choose() override;
};

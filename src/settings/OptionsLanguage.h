#pragma once
// The options language button family: a tap gives the touch sound and fades out; after 1 s the
// options screen shows the chosen language group, "NewLeng" is stored and the picture fades back
// in. Other multilingual elements follow when their scene loads again.
//
// | member | group shown | "NewLeng" |
// |--------|-------------|-----------|
// | `RUSO` | `RUS`       | 1         |
// | `ENGO` | `ENG`       | 2         |
// | `PORO` | `POR`       | 3         |
#include "platform/audio/Audio.h"
#include "settings/LanguageButton.h"

class OptionsLanguage : public LanguageButton {
public:
    engine::Ref<engine::GameObject> RUS, ENG, POR;  // the options screen in each language
    engine::Ref<engine::AudioClip> touchSound;      // played on a tap
    engine::Ref<engine::GameObject> Sound;          // the object whose audio source plays it

    ENGINE_REFLECT(OptionsLanguage, BASE(LanguageButton), FIELDS(RUS, ENG, POR, touchSound, Sound))

protected:
    using LanguageButton::LanguageButton;
    engine::Co Choose() override;
};

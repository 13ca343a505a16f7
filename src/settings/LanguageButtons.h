#pragma once
// The two language button families: a tap runs one sequence at a time (a tap while it runs is
// ignored) for the language the member stands for.
//
// First run (FirstRunLanguage): stores the language and the first-run defaults (look
// sensitivity 0, frame rate 30 fps), fades out and after 1 s loads the settings scene "st"; after
// a failed load the button works again.
//
// Options (OptionsLanguage): the touch sound and a fade-out; after 1 s the options screen shows
// the chosen language group, "NewLeng" is stored and the picture fades back in. Other
// multilingual elements follow when their scene loads again.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "settings/Language.h"

class LanguageButton : public engine::Behaviour {
public:
    void OnPointerDown() override;

    ENGINE_REFLECT(LanguageButton)

protected:
    explicit LanguageButton(Language language) : language_(language) {}
    LanguageButton(const LanguageButton&) = default;

    // The family's sequence; it ends by calling finished(), which lets the button work again.
    virtual engine::Co Choose() = 0;
    void finished() { busy_ = false; }
    Language language() const { return language_; }

private:
    Language language_;
    bool busy_ = false;  // a tap's sequence is running
};

class FirstRunLanguage : public LanguageButton {
public:
    ENGINE_REFLECT(FirstRunLanguage, BASE(LanguageButton))

protected:
    using LanguageButton::LanguageButton;
    engine::Co Choose() override;
};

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

// clang-format off
class RUSLEN : public FirstRunLanguage { public: RUSLEN() : FirstRunLanguage(Language::Russian) {}    ENGINE_REFLECT(RUSLEN, BASE(FirstRunLanguage)) };
class ENGLEN : public FirstRunLanguage { public: ENGLEN() : FirstRunLanguage(Language::English) {}    ENGINE_REFLECT(ENGLEN, BASE(FirstRunLanguage)) };
class PORLEN : public FirstRunLanguage { public: PORLEN() : FirstRunLanguage(Language::Portuguese) {} ENGINE_REFLECT(PORLEN, BASE(FirstRunLanguage)) };
class RUSO   : public OptionsLanguage  { public: RUSO()   : OptionsLanguage(Language::Russian) {}     ENGINE_REFLECT(RUSO, BASE(OptionsLanguage)) };
class ENGO   : public OptionsLanguage  { public: ENGO()   : OptionsLanguage(Language::English) {}     ENGINE_REFLECT(ENGO, BASE(OptionsLanguage)) };
class PORO   : public OptionsLanguage  { public: PORO()   : OptionsLanguage(Language::Portuguese) {}  ENGINE_REFLECT(PORO, BASE(OptionsLanguage)) };
// clang-format on

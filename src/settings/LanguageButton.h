#pragma once
// What the two language button families share: the language a member stands for, and one tap
// running one sequence at a time (a tap while it runs is ignored).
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
    virtual engine::Co Choose();
    void finished() { busy_ = false; }
    Language language() const { return language_; }

private:
    Language language_;
    bool busy_ = false;  // a tap's sequence is running
};

#pragma once
// The rate-this-game prompt. The game hands it the number of openings once per launch; it decides
// by itself whether to ask: at the openings listed in askAt, unless the player has already rated
// or chose "never" (remembered in the preferences under neverKey). Asking logs (info) and shows a
// small canvas dialog under the prompt's object with three buttons: Rate (remembered, so it never
// asks again), Later, and Never (remembered). Any of them closes the dialog. There is no store
// to open here; Rate only logs.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class RateGamePrompt : public Behaviour {
public:
    std::vector<int> askAt{5, 15, 30};      // openings at which to ask
    std::string neverKey = "rateGameDone";  // int 1: rated or refused for good
    std::string question = "Enjoying the game? Please rate it!";

    void Init(int openingCount);
    bool asking() const { return bool(dialog_); }
    GameObject* dialog() const { return dialog_.get(); }
    // The dialog's answers (also bound to its buttons).
    void Rate();
    void Later();
    void Never();

    ENGINE_REFLECT(RateGamePrompt, FIELDS(askAt, neverKey, question), OPS(Init, Rate, Later, Never))

private:
    bool wantsToAsk(int openingCount) const;
    void showDialog();
    void close();
    Ref<GameObject> dialog_;
};

}  // namespace engine

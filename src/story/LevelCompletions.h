#pragma once
// The completion family: a story level is over. The member switches its first object, fades
// out, waits in the dark, removes the player and the UI root and loads the next scene. Members
// start when their object is switched on at the goal, or on Picap; each states only its steps.
//
// A member whose scene is not in the build list refuses before it does anything at all: the
// error names the scene and the level goes on. A completion runs once; a second Picap (a double
// tap) changes nothing.
#include <string>

#include "story/Timetable.h"

struct CompletionSteps {
    bool onPicap = false;    // starts on Picap, not when its object starts
    float fadeSpeed = 0.5f;  // alpha per second
    float waitInBlack = 2;   // [s] scaled, between the fade-out and the teardown
    bool findByTag = false;  // Player and PlayerNGUI are the objects tagged "Player" and "NGUI"
                             // when it starts, not the level data's
    const char* scene = "";  // loaded synchronously
};

class LevelCompletion : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Player;      // the player object
    engine::Ref<engine::GameObject> PlayerNGUI;  // the UI root of the level

    void Start() override;
    void Picap();           // starts a member that waits for a pick-up
    engine::Co endlevel();  // the sequence itself, after any prelude

    ENGINE_REFLECT(LevelCompletion, FIELDS(Player, PlayerNGUI), OPS(Picap, endlevel))

protected:
    explicit LevelCompletion(CompletionSteps steps) : steps_(steps) {}
    LevelCompletion(const LevelCompletion&) = default;
    virtual void firstStep() {}
    virtual engine::Co prelude() { co_return; }
    virtual std::string sceneToLoad() const { return steps_.scene; }

private:
    void begin();
    engine::Co run();
    CompletionSteps steps_;
    bool begun_ = false, ending_ = false;
};

// Switches the camcorder's saver on first, so batteries and recorded time go on.
class SavingCompletion : public LevelCompletion {
public:
    engine::Ref<engine::GameObject> SaveBatt;  // carries SaveData
    ENGINE_REFLECT(SavingCompletion, BASE(LevelCompletion), FIELDS(SaveBatt))

protected:
    using LevelCompletion::LevelCompletion;
    SavingCompletion(const SavingCompletion&) = default;
    void firstStep() override { engine::show(SaveBatt); }
};

// The same saver under the name the early levels give it.
class BattCompletion : public LevelCompletion {
public:
    engine::Ref<engine::GameObject> Batt;  // carries SaveData
    ENGINE_REFLECT(BattCompletion, BASE(LevelCompletion), FIELDS(Batt))

protected:
    using LevelCompletion::LevelCompletion;
    BattCompletion(const BattCompletion&) = default;
    void firstStep() override { engine::show(Batt); }
};

// The scene to load comes from the level data.
class LevelWin03 : public BattCompletion {
public:
    std::string Win;  // empty until the level data names one
    LevelWin03() : BattCompletion({.fadeSpeed = 0.5f, .waitInBlack = 2, .findByTag = true}) {}
    ENGINE_REFLECT(LevelWin03, BASE(BattCompletion), FIELDS(Win))

protected:
    std::string sceneToLoad() const override { return Win; }
};

// The television goes before the fade.
class TVWin : public LevelCompletion {
public:
    engine::Ref<engine::GameObject> TVCub;
    TVWin()
        : LevelCompletion(
              {.onPicap = true, .fadeSpeed = 0.3f, .waitInBlack = 3, .scene = "Sinema"}) {}
    ENGINE_REFLECT(TVWin, BASE(LevelCompletion), FIELDS(TVCub))

protected:
    void firstStep() override { engine::hide(TVCub); }
};

// Level nine's prelude: the lights come on, the view freezes on another camera, and the
// creatures are swapped for ones that stay and then dissolve; 10 s later the level ends.
class LevelWin9L : public SavingCompletion {
public:
    engine::Ref<engine::GameObject> LampOFF, LampON, LiteOFF, LiteON, Frez;
    engine::Ref<engine::GameObject> Pause;  // the level's pause button
    engine::Ref<engine::Camera> PlayerCamera, PlayerCamera1, PlayerCamera2;
    engine::Ref<engine::GameObject> CameraTreler, AIOFFPack, AISteyPac, AISteyPacDislov, Effect;

    LevelWin9L()
        : SavingCompletion(
              {.onPicap = true, .fadeSpeed = 0.3f, .waitInBlack = 5, .scene = "LoadLevel10"}) {}
    ENGINE_REFLECT(LevelWin9L, BASE(SavingCompletion),
                   FIELDS(LampOFF, LampON, LiteOFF, LiteON, Frez, Pause, PlayerCamera,
                          PlayerCamera1, PlayerCamera2, CameraTreler, AIOFFPack, AISteyPac,
                          AISteyPacDislov, Effect))

protected:
    engine::Co prelude() override;
};

// clang-format off
class LevelWin00     : public LevelCompletion  { public: LevelWin00()    : LevelCompletion({.fadeSpeed = 0.5f, .waitInBlack = 3, .findByTag = true, .scene = "Load3"}) {}       ENGINE_REFLECT(LevelWin00, BASE(LevelCompletion)) };
class WinLevel01     : public BattCompletion   { public: WinLevel01()    : BattCompletion({.fadeSpeed = 0.5f, .waitInBlack = 2, .findByTag = true, .scene = "Load4"}) {}        ENGINE_REFLECT(WinLevel01, BASE(BattCompletion)) };
class WinLevel02     : public BattCompletion   { public: WinLevel02()    : BattCompletion({.fadeSpeed = 0.5f, .waitInBlack = 2, .findByTag = true, .scene = "Load5"}) {}        ENGINE_REFLECT(WinLevel02, BASE(BattCompletion)) };
class WinLevelR2_5   : public LevelCompletion  { public: WinLevelR2_5()  : LevelCompletion({.fadeSpeed = 0.5f, .waitInBlack = 3, .findByTag = true, .scene = "LoadLevel6"}) {}  ENGINE_REFLECT(WinLevelR2_5, BASE(LevelCompletion)) };
class ENDL3          : public SavingCompletion { public: ENDL3()         : SavingCompletion({.fadeSpeed = 0.6f, .waitInBlack = 2, .scene = "LoadLevel4"}) {}                    ENGINE_REFLECT(ENDL3, BASE(SavingCompletion)) };
class ENDLevel4      : public SavingCompletion { public: ENDLevel4()     : SavingCompletion({.fadeSpeed = 0.6f, .waitInBlack = 2, .scene = "LoadLevel5"}) {}                    ENGINE_REFLECT(ENDLevel4, BASE(SavingCompletion)) };
class ENDLevel6Z     : public SavingCompletion { public: ENDLevel6Z()    : SavingCompletion({.fadeSpeed = 0.6f, .waitInBlack = 1, .scene = "LoadLevel7"}) {}                    ENGINE_REFLECT(ENDLevel6Z, BASE(SavingCompletion)) };
class LWIIURII       : public SavingCompletion { public: LWIIURII()      : SavingCompletion({.fadeSpeed = 0.3f, .waitInBlack = 1, .scene = "LoadLevel3"}) {}                    ENGINE_REFLECT(LWIIURII, BASE(SavingCompletion)) };
class LevelWin2      : public LevelCompletion  { public: LevelWin2()     : LevelCompletion({.fadeSpeed = 0.3f, .waitInBlack = 3, .scene = "LoadLevel5"}) {}                     ENGINE_REFLECT(LevelWin2, BASE(LevelCompletion)) };
class LevelWinStart  : public LevelCompletion  { public: LevelWinStart() : LevelCompletion({.onPicap = true, .fadeSpeed = 0.3f, .waitInBlack = 3, .scene = "LoadLevel2"}) {}    ENGINE_REFLECT(LevelWinStart, BASE(LevelCompletion)) };
class LevelWin1II    : public SavingCompletion { public: LevelWin1II()   : SavingCompletion({.onPicap = true, .fadeSpeed = 0.3f, .waitInBlack = 3, .scene = "LoadLevel2"}) {}   ENGINE_REFLECT(LevelWin1II, BASE(SavingCompletion)) };
class LevelWinS_1    : public LevelCompletion  { public: LevelWinS_1()   : LevelCompletion({.onPicap = true, .fadeSpeed = 0.3f, .waitInBlack = 3, .scene = "DayDown"}) {}       ENGINE_REFLECT_AS(LevelWinS_1, "LevelWinS-1", BASE(LevelCompletion)) };
class LevelWinL3     : public LevelCompletion  { public: LevelWinL3()    : LevelCompletion({.onPicap = true, .fadeSpeed = 0.3f, .waitInBlack = 3, .scene = "LoadLevel6"}) {}    ENGINE_REFLECT(LevelWinL3, BASE(LevelCompletion)) };
class LevelWinL4     : public LevelCompletion  { public: LevelWinL4()    : LevelCompletion({.onPicap = true, .fadeSpeed = 0.3f, .waitInBlack = 3, .scene = "LoadLevel7"}) {}    ENGINE_REFLECT(LevelWinL4, BASE(LevelCompletion)) };
class LevelWinLL7    : public SavingCompletion { public: LevelWinLL7()   : SavingCompletion({.onPicap = true, .fadeSpeed = 0.3f, .waitInBlack = 3, .scene = "LoadLevel8"}) {}   ENGINE_REFLECT(LevelWinLL7, BASE(SavingCompletion)) };
class LevelWin1      : public LevelCompletion  { public: LevelWin1()     : LevelCompletion({.onPicap = true, .fadeSpeed = 0.3f, .waitInBlack = 3, .scene = "LoadLevel9"}) {}    ENGINE_REFLECT(LevelWin1, BASE(LevelCompletion)) };
// clang-format on

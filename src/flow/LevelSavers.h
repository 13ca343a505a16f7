#pragma once
// The saver family: a saver has no fields; when its scene starts it writes its story point to
// "Level", which the continue loader turns back into a scene. Placing one in a scene is the whole
// of saving progress. The number in a member's name is not always the value it writes.
#include <cstdint>

#include "platform/core/Engine.h"

struct SaverSteps {
    int32_t level = 0;  // the story point written to "Level", 1..11
    bool con = false;   // also writes "CON" 1: a story has been begun on this device
};

class LevelSaver : public engine::Behaviour {
public:
    // The store's own flushing takes the keys to the disk.
    void Start() override;

    ENGINE_REFLECT(LevelSaver)

protected:
    explicit LevelSaver(SaverSteps steps) : steps_(steps) {}
    LevelSaver(const LevelSaver&) = default;

private:
    SaverSteps steps_;
};

// clang-format off
class Level1Con    : public LevelSaver { public: Level1Con()    : LevelSaver({.level = 1, .con = true}) {} ENGINE_REFLECT(Level1Con, BASE(LevelSaver)) };
class PreffNast    : public LevelSaver { public: PreffNast()    : LevelSaver({.level = 1, .con = true}) {} ENGINE_REFLECT(PreffNast, BASE(LevelSaver)) };
class Level2Com    : public LevelSaver { public: Level2Com()    : LevelSaver({.level = 2}) {}              ENGINE_REFLECT(Level2Com, BASE(LevelSaver)) };
class PrefLevel2   : public LevelSaver { public: PrefLevel2()   : LevelSaver({.level = 2}) {}              ENGINE_REFLECT(PrefLevel2, BASE(LevelSaver)) };
class Level3Com    : public LevelSaver { public: Level3Com()    : LevelSaver({.level = 3}) {}              ENGINE_REFLECT(Level3Com, BASE(LevelSaver)) };
class DayDownPreff : public LevelSaver { public: DayDownPreff() : LevelSaver({.level = 3}) {}              ENGINE_REFLECT(DayDownPreff, BASE(LevelSaver)) };
class Level4Con    : public LevelSaver { public: Level4Con()    : LevelSaver({.level = 4}) {}              ENGINE_REFLECT(Level4Con, BASE(LevelSaver)) };
class PrefLevel3   : public LevelSaver { public: PrefLevel3()   : LevelSaver({.level = 4}) {}              ENGINE_REFLECT(PrefLevel3, BASE(LevelSaver)) };
class Level5Con    : public LevelSaver { public: Level5Con()    : LevelSaver({.level = 5}) {}              ENGINE_REFLECT(Level5Con, BASE(LevelSaver)) };
class PrefLevel4   : public LevelSaver { public: PrefLevel4()   : LevelSaver({.level = 5}) {}              ENGINE_REFLECT(PrefLevel4, BASE(LevelSaver)) };
class Level6Con    : public LevelSaver { public: Level6Con()    : LevelSaver({.level = 6}) {}              ENGINE_REFLECT(Level6Con, BASE(LevelSaver)) };
class PreffLevel5  : public LevelSaver { public: PreffLevel5()  : LevelSaver({.level = 6}) {}              ENGINE_REFLECT(PreffLevel5, BASE(LevelSaver)) };
class Level7Con    : public LevelSaver { public: Level7Con()    : LevelSaver({.level = 7}) {}              ENGINE_REFLECT(Level7Con, BASE(LevelSaver)) };
class PrefLevel6   : public LevelSaver { public: PrefLevel6()   : LevelSaver({.level = 7}) {}              ENGINE_REFLECT(PrefLevel6, BASE(LevelSaver)) };
class Level8Con    : public LevelSaver { public: Level8Con()    : LevelSaver({.level = 8}) {}              ENGINE_REFLECT(Level8Con, BASE(LevelSaver)) };
class PrefLevel7   : public LevelSaver { public: PrefLevel7()   : LevelSaver({.level = 8}) {}              ENGINE_REFLECT(PrefLevel7, BASE(LevelSaver)) };
class Level9Con    : public LevelSaver { public: Level9Con()    : LevelSaver({.level = 9}) {}              ENGINE_REFLECT(Level9Con, BASE(LevelSaver)) };
class PrefSinema   : public LevelSaver { public: PrefSinema()   : LevelSaver({.level = 9}) {}              ENGINE_REFLECT(PrefSinema, BASE(LevelSaver)) };
class Level10Con   : public LevelSaver { public: Level10Con()   : LevelSaver({.level = 10}) {}             ENGINE_REFLECT(Level10Con, BASE(LevelSaver)) };
class Level11Con   : public LevelSaver { public: Level11Con()   : LevelSaver({.level = 11}) {}             ENGINE_REFLECT(Level11Con, BASE(LevelSaver)) };
// clang-format on

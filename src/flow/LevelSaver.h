#pragma once
// The saver family: a saver has no fields; when its scene starts it writes the story point to
// "Level", which the continue loader turns back into a scene. Placing one in a scene is the whole
// of saving progress. The number in a name is not always the value written:
//
// | member        | "Level" | also "CON" 1 |    | member        | "Level" | also "CON" 1 |
// |---------------|---------|--------------|----|---------------|---------|--------------|
// | `Level1Con`   | 1       | yes          |    | `PreffNast`   | 1       | yes          |
// | `Level2Com`   | 2       | -            |    | `PrefLevel2`  | 2       | -            |
// | `Level3Com`   | 3       | -            |    | `DayDownPreff`| 3       | -            |
// | `Level4Con`   | 4       | -            |    | `PrefLevel3`  | 4       | -            |
// | `Level5Con`   | 5       | -            |    | `PrefLevel4`  | 5       | -            |
// | `Level6Con`   | 6       | -            |    | `PreffLevel5` | 6       | -            |
// | `Level7Con`   | 7       | -            |    | `PrefLevel6`  | 7       | -            |
// | `Level8Con`   | 8       | -            |    | `PrefLevel7`  | 8       | -            |
// | `Level9Con`   | 9       | -            |    | `PrefSinema`  | 9       | -            |
// | `Level10Con`  | 10      | -            |    | `Level11Con`  | 11      | -            |
#include <cstdint>

#include "platform/core/Engine.h"

class LevelSaver : public engine::Behaviour {
public:
    // Writes "Level" (and "CON" 1 for the savers that begin a story); the store's own
    // flushing takes it to the disk.
    void Start() override;

    ENGINE_REFLECT(LevelSaver)

protected:
    LevelSaver(int32_t level, bool beginsStory) : level_(level), beginsStory_(beginsStory) {}
    LevelSaver(const LevelSaver&) = default;

private:
    int32_t level_;     // the story point written to "Level"; 1..11
    bool beginsStory_;  // also writes "CON" 1: a story has been begun on this device
};

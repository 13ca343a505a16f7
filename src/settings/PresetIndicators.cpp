#include "settings/PresetIndicators.h"

using namespace engine;

void PresetIndicators::showPreset(int seting) {
    if (seting < 1 || seting > 4) return;
    struct Pair {
        const Ref<GameObject>& on;
        const Ref<GameObject>& off;
    };
    const Pair byPreset[] = {
        {ULTRAON, ULTRAOFF}, {HIGHON, HIGHONOFF}, {MediumON, MediumOFF}, {LOWON, LOWOFF}};
    for (int preset = 1; preset <= 4; ++preset) {
        const Pair& p = byPreset[preset - 1];
        setActive(p.on, preset == seting);
        setActive(p.off, preset != seting);
    }
}

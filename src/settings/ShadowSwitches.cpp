#include "settings/ShadowSwitches.h"

using namespace engine;

void ShadowSwitches::showFor(bool shadowsOn) {
    setActive(ShadowON, !shadowsOn);
    setActive(ShadowOFF, shadowsOn);
}

/*
 * Goes by the presence of "Sav", whatever value it holds.
 */
#include "flow/LoadButt.h"

#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

void LoadButt::Start() {
    if (PlayerPrefs::HasKey("Sav")) show(TextLoad);
}

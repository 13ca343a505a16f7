/*
 * Reads "CON" once at start and sets the two button forms to opposite states.
 */
#include "flow/Continue.h"

#include "platform/core/Helpers.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

void Continue::Start() {
    const int con = PlayerPrefs::GetInt("CON");
    if (con != 0 && con != 1) return;
    setActive(ContinueON, con == 1);
    setActive(ContinueOFF, con == 0);
}

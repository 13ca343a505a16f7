/*
 * Adds the sound to the button's touch through the shared playTouchSound helper.
 */
#include "flow/ContinueTouch.h"

#include "flow/MenuTouch.h"

void ContinueTouch::onTouch() {
    playTouchSound(Sound, touchSound);
}

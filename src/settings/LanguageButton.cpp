/*
 * Guards a tap's coroutine with busy_; the default sequence just releases it again.
 */
#include "settings/LanguageButton.h"

using namespace engine;

void LanguageButton::OnPointerDown() {
    if (busy_) return;
    busy_ = true;
    StartCoroutine(Choose());
}

Co LanguageButton::Choose() {
    finished();
    co_return;
}

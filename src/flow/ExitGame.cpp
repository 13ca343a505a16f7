/*
 * Quits the application as soon as the pointer goes down.
 */
#include "flow/ExitGame.h"

void ExitGame::OnPointerDown() {
    engine::Application::Quit();
}

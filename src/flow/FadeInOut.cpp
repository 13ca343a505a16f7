/*
 * Draws a full-screen texture whose alpha OnGUI moves a little on each call; fadeOut and fadeIn
 * only set direction and speed, so a fade can turn round midway without a jump.
 */
#include "flow/FadeInOut.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/ui/GUI.h"

using namespace engine;

void FadeInOut::Start() {
    alpha = 1;
    turnIn();
}

void FadeInOut::OnGUI() {
    // At speed 0.5, a call with a 0.02 s frame moves alpha by 0.01.
    alpha = std::clamp(alpha + float(fadeDir) * fadeSpeed * Time::deltaTime, 0.0f, 1.0f);
    Color tint = GUI::color;
    tint.a = alpha;
    GUI::color = tint;
    GUI::depth = drawDepth;
    if (Texture2D* overlay = need(fadeOutTexture))
        GUI::DrawTexture(Rect(0, 0, float(Screen::width()), float(Screen::height())), overlay);
}

void FadeInOut::fadeOut(float speed) {
    fadeDir = 1;
    fadeSpeed = speed;
}

void FadeInOut::fadeIn(float speed) {
    fadeDir = -1;
    fadeSpeed = speed;
}

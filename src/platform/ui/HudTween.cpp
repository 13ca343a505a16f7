/*
 * Plays a tween as a factor between 0 and 1 that Update moves by the frame's share of the
 * duration, then writes the interpolated value to the object. The sign of the direction says which
 * way the factor runs. PlayForward and PlayReverse change the sign but not the factor, so a tween
 * turned round midway goes on from where it is.
 */
#include "platform/ui/HudTween.h"

#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/ui/HudWidget.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace engine {

namespace {

// Only the end being headed for counts: a reversed tween still at factor 1 has not finished.
bool advanceOnce(float& f, int direction) {
    if (direction > 0 && f >= 1) return f = 1, true;
    if (direction < 0 && f <= 0) return f = 0, true;
    return false;
}

// Keeps the fraction, so 1.25 becomes 0.25 and -0.25 becomes 0.75. Exactly 1 is left alone.
void advanceLoop(float& f) {
    if (f > 1 || f < 0) f -= std::floor(f);
}

// A ping-pong tween runs along a phase 0..2: out (0..1) and back (1..2).
void advancePingPong(float& f, int& direction, float delta) {
    // Going out at 0.9 with a delta of 0.3 gives phase 1.2, which is 0.8 on the way back with the
    // direction now -1.
    float phase = direction > 0 ? f : 2 - f;
    phase = std::fmod(phase + delta, 2.0f);
    if (phase < 0) phase += 2;
    direction = phase <= 1 ? 1 : -1;
    f = phase <= 1 ? phase : 2 - phase;
}

// Sets the colour of every widget and canvas picture or text on the object.
template <class F>
void forEachColour(GameObject* go, F&& set) {
    for (auto& c : go->components()) {
        if (auto* w = dynamic_cast<HudWidget*>(c.get())) set(w->color);
        if (auto* i = dynamic_cast<UIImage*>(c.get())) set(i->color);
        if (auto* t = dynamic_cast<UIText*>(c.get())) set(t->color);
    }
}

}  // namespace

bool HudTween::advance(TweenStyle style, float& factor, int& direction, float delta) {
    if (!std::isfinite(delta)) {  // no duration: straight to the end of this way
        factor = direction > 0 ? 1.0f : 0.0f;
        return style == TweenStyle::Once;
    }
    if (style == TweenStyle::PingPong) {
        advancePingPong(factor, direction, delta);
        return false;
    }
    factor += float(direction) * delta;
    if (style == TweenStyle::Loop) {
        advanceLoop(factor);
        return false;
    }
    return advanceOnce(factor, direction);
}

Vector4 HudTween::value() const {
    return from + (to - from) * factor_;
}

void HudTween::apply() const {
    Vector4 v = value();
    Transform* t = transform();
    switch (kind) {
        case TweenKind::Position:
            t->setLocalPosition({v.x, v.y, v.z});
            break;
        case TweenKind::Scale:
            t->setLocalScale({v.x, v.y, v.z});
            break;
        case TweenKind::Alpha:
            forEachColour(gameObject(), [&](Color& c) { c.a = v.x; });
            break;
        case TweenKind::Color:
            forEachColour(gameObject(), [&](Color& c) { c = Color(v.x, v.y, v.z, v.w); });
            break;
    }
}

void HudTween::PlayForward() {
    direction_ = 1;
    delayLeft_ = delay;
    setEnabled(true);
}

void HudTween::PlayReverse() {
    direction_ = -1;
    delayLeft_ = delay;
    setEnabled(true);
}

// Writes the value at once but does not enable the tween; the play methods do that.
void HudTween::ResetToBeginning() {
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    delayLeft_ = delay;
    apply();
}

// The delay counts from the start, and again from each re-enabling (play) after it.
void HudTween::OnEnable() {
    if (started()) delayLeft_ = delay;
}

void HudTween::Start() {
    delayLeft_ = delay;
    apply();
}

void HudTween::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // With 0.01 s of delay left and a 0.03 s frame, the tween moves by 0.02 s.
        dt = -delayLeft_;  // the part of the frame after the delay
        delayLeft_ = 0;
    }
    float delta = duration > 0 ? dt / duration : std::numeric_limits<float>::infinity();
    bool finished = advance(style, factor_, direction_, delta);
    apply();
    if (!finished) return;
    // Disabled before the event is raised, so a listener that plays the tween again leaves it
    // enabled.
    setEnabled(false);
    onFinished.Invoke();
}

}  // namespace engine

/*
 * Evaluates and edits keyframed curves held in a vector sorted by time. The constructor sorts
 * once, the key edits preserve that order, and evaluation relies on it to find the surrounding
 * keys by binary search before blending them.
 */
#include "platform/core/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

bool earlier(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Hermite segment from a to b at time t, a.time <= t < b.time. Tangents are slopes per time
// unit, so they are scaled by the segment length.
float hermite(const Keyframe& a, const Keyframe& b, float t) {
    // One non-finite tangent on either side is enough to hold a's value until b's time.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // step
    float span = b.time - a.time;
    if (!(span > 0.0f)) return b.value;  // keys edited out of order: no segment to follow
    // Keys (0, 0) and (2, 10) with flat tangents at t = 0.5 give s = 0.25, h01 = 0.15625 and the
    // result 1.5625.
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {
    // Stable, so keys sharing a time keep their given order; inside the curve, Evaluate at that
    // time uses the last of them.
    std::stable_sort(keys.begin(), keys.end(), earlier);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // NaN fails every comparison, so without this test the search below would return end(), which
    // is then dereferenced.
    if (std::isnan(time) || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after time; keys.front().time < time < keys.back().time, so both ends exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    return hermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key, earlier);
    if (at != keys.end() && at->time == key.time) return -1;
    auto inserted = keys.insert(at, key);
    return int(inserted - keys.begin());
}

int AnimationCurve::MoveKey(size_t index, Keyframe key) {
    if (index >= keys.size()) return -1;
    // Checked before the erase, so a refused move changes nothing. Skipping the key itself lets it
    // keep its time while its value changes.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i != index && keys[i].time == key.time) return -1;
    }
    keys.erase(keys.begin() + std::ptrdiff_t(index));
    return AddKey(key);
}

bool AnimationCurve::RemoveKey(size_t index) {
    if (index >= keys.size()) return false;
    keys.erase(keys.begin() + std::ptrdiff_t(index));
    return true;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

}  // namespace engine

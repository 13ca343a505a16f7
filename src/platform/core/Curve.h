#pragma once
// Keyframed float curves: animation channels, fades, falloffs.
#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;  // [s] (or any unit of the curve's input)
    float value = 0;
    float inTangent = 0;   // slope arriving at the key [value per time unit]
    float outTangent = 0;  // slope leaving the key; an infinite slope holds the value (a step)
};

// Cubic Hermite spline through keys sorted by time. Before the first key and after the last the
// curve holds the end value; an empty curve is 0, a single key its value everywhere. Code that
// edits keys directly must keep them sorted by time (AddKey, MoveKey and the constructor do).
class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keyframes);  // sorts by time

    float Evaluate(float time) const;  // NaN time gives the first key's value
    size_t length() const { return keys.size(); }
    const Keyframe& operator[](size_t index) const { return keys[index]; }

    // Inserts in time order and returns the new key's index; -1 (and no change) when a key
    // already sits at exactly that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    // Replaces key index by key, re-sorting; returns its new index, or -1 when index is out of
    // range or another key sits at key.time.
    int MoveKey(size_t index, Keyframe key);
    bool RemoveKey(size_t index);  // false when out of range

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Value v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);
    // S-shaped ease from (t0, v0) to (t1, v1): flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};

}  // namespace engine

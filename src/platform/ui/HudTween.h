#pragma once
// A toolkit tween: moves one property of its own object from `from` to `to` over `duration`
// seconds after `delay`. Being enabled is what plays it; a Once tween disables itself at its
// end and raises onFinished.
//
// | kind     | drives                                        | uses of from/to |
// |----------|-----------------------------------------------|-----------------|
// | Alpha    | the alpha of the object's widgets and images  | x               |
// | Position | the Transform's local position                | x, y, z         |
// | Scale    | the Transform's local scale                   | x, y, z         |
// | Color    | the colour of the object's widgets and images | r, g, b, a      |
#include "platform/core/FieldTraits.h"

namespace engine {

enum class TweenKind { Alpha, Position, Scale, Color };
enum class TweenStyle { Once, Loop, PingPong };

class HudTween : public Behaviour {
public:
    TweenKind kind = TweenKind::Alpha;
    Vector4 from{0, 0, 0, 0};
    Vector4 to{1, 1, 1, 1};
    float duration = 1;  // [s]; <= 0 jumps to the end
    float delay = 0;     // [s] before it moves, on each start of play
    TweenStyle style = TweenStyle::Once;
    bool ignoreTimeScale = false;  // true: runs on unscaled time
    LevelEvent onFinished;

    void PlayForward();
    void PlayReverse();
    // Back to the start of the current direction (from when forward, to when reversed).
    void ResetToBeginning();

    float factor() const { return factor_; }  // 0 = from, 1 = to
    Vector4 value() const;

    // One step of playback, shared by every tween: moves `factor` by `delta` (a share of the
    // duration) in `direction` (+1 or -1) under `style`. PingPong turns `direction` round at
    // the ends; true when a Once tween reached its end.
    static bool advance(TweenStyle style, float& factor, int& direction, float delta);

    void OnEnable() override;
    void Start() override;
    void Update() override;

    ENGINE_REFLECT(HudTween, FIELDS(kind, from, to, duration, delay, style, ignoreTimeScale,
                                    onFinished) OPS(PlayForward, PlayReverse, ResetToBeginning))

private:
    void apply() const;
    float factor_ = 0;
    int direction_ = 1;
    float delayLeft_ = 0;  // [s]
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TweenKind, Alpha, Position, Scale, Color)
ENGINE_ENUM_NAMES(engine::TweenStyle, Once, Loop, PingPong)

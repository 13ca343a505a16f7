#pragma once
// Clicks and taps on canvas elements, once a frame: the pointer (the first touch, else the
// mouse) is tested against the rectangles of every enabled canvas's buttons, sliders and
// pointer-blocking images; the topmost one under it takes the press. Topmost: the canvas with
// the higher sortingOrder, then (within a canvas) the element later in the tree, as it draws
// last.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class Behaviour;
class Canvas;

class CanvasInput {
public:
    // The topmost canvas element under a screen point (bottom-left pixels), or null.
    static Behaviour* elementAt(Vector2 screenPoint);

    // Reads this frame's pointer and runs button clicks and slider drags.
    void frame();
    void reset() { pressed_ = {}; }

private:
    ObjectId pressed_;  // the element the pointer went down on
};

}  // namespace engine

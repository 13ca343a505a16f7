#pragma once
// Shared by the UI tests: a runtime per test with fresh GUI and input state, pointer helpers in
// both coordinate systems, and a receiver that writes down what it is called with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Observe.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"

namespace uitest {

using Strings = std::vector<std::string>;

// Records "<object>.<call>[:arg]" lines into a shared journal.
class Receiver : public engine::Behaviour {
public:
    static inline Strings journal;
    void note(const std::string& what) { journal.push_back(gameObject()->name() + "." + what); }
    void OnClick() { note("OnClick"); }
    void OnPress(bool down) { note(down ? "OnPress:true" : "OnPress:false"); }
    void Clicked() { note("Clicked"); }
    void Value(float v) { note("Value:" + std::to_string(v)); }
    ENGINE_REFLECT_AS(Receiver, "UiTestReceiver", OPS(OnClick, OnPress, Clicked, Value))
};

class UITest : public ::testing::Test {
protected:
    UITest() {
        Receiver::journal.clear();
        engine::Screen::reset();  // 1280 x 720
        guiToken_ =
            engine::observe::guiText().add([this](const std::string& t) { guiTexts.push_back(t); });
    }
    ~UITest() override {
        engine::observe::guiText().remove(guiToken_);
        engine::Input::reset();
    }

    // A press and a release at a screen point (bottom-left pixels), one frame each.
    void click(engine::Vector2 at) {
        press(at);
        release();
    }
    void press(engine::Vector2 at) {
        engine::Input::setPointer(at.x, at.y);
        engine::Input::setPointerButton(0, true);
        rt.tick(kDt);
    }
    void release() {
        engine::Input::setPointerButton(0, false);
        rt.tick(kDt);
    }
    // A listener calling `op` on `target`.
    static engine::EventListener listener(engine::Object* target, const char* op) {
        engine::EventListener l;
        l.target = target;
        l.op = op;
        return l;
    }

    static constexpr double kDt = 0.1;
    engine::Runtime rt;
    Strings guiTexts;

private:
    int guiToken_ = 0;
};

}  // namespace uitest

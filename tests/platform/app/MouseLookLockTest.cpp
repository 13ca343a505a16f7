// When the window takes the pointer for mouse look and when it gives it back: the rules, fed
// with the window's events and the game's state after each frame.
#include "platform/app/MouseLookLock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// One event, or one frame's end with what the game shows then. Press, release and Escape take
// the game's state of that moment from the flags; a frame checks the lock it ends with.
struct Step {
    enum Kind { Press, Release, Escape, GiveBack, Frame } kind;
    bool playing = true, panel = false, held = false;
    bool locked = false;  // expected after a frame
};

Step press(bool playing = true) {
    return {Step::Press, playing};
}
Step release() {
    return {Step::Release};
}
Step escape(bool panel = false) {
    return {Step::Escape, true, panel};
}
Step giveBack() {
    return {Step::GiveBack};
}
Step frame(bool locked, bool panel = false, bool held = false, bool playing = true) {
    return {Step::Frame, playing, panel, held, locked};
}

struct Case {
    const char* what;
    bool lockedBefore;  // by an earlier click
    std::vector<Step> steps;
};

TEST(MouseLookLock, TakesThePointerAfterTheGameSawTheClickAndFreesItForPanels) {
    const Case cases[] = {
        {"a click in play takes the pointer once the game has seen its release",
         false,
         {press(), frame(false, false, true), release(), frame(true)}},
        {"press and release before one frame: the game sees both first",
         false,
         {press(), release(), frame(false, false, true), frame(true)}},
        {"a click in a menu is never taken", false, {press(false), release(), frame(false)}},
        {"a click that opens a panel does not take the pointer",
         false,
         {press(), release(), frame(false, true), frame(false)}},
        {"an open panel frees the pointer and its closing takes it again",
         true,
         {frame(false, true), frame(false, true), frame(true)}},
        {"Escape that opens the pause frees it; Escape that closes it locks again",
         true,
         {escape(), frame(false, true), escape(true), frame(true)}},
        {"Escape with no panel gives it back until the next click",
         true,
         {escape(), frame(false), frame(false), press(), release(), frame(true)}},
        {"the give-back key frees it; the next click presses where the pointer is, then locks",
         true,
         {giveBack(), frame(false), press(), frame(false, false, true), release(), frame(true)}},
        {"leaving play frees it and the next level takes it again",
         true,
         {frame(false, false, false, false), frame(true)}},
        {"a click while locked changes nothing", true, {press(), release(), frame(true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseLookLock policy;
        CursorLockMode lock = CursorLockMode::None;
        if (c.lockedBefore) {
            policy.press(true, lock, false);
            policy.release();
            lock = policy.afterFrame({true, false, false, lock});
            ASSERT_EQ(lock, CursorLockMode::Locked);
        }
        int n = 0;
        for (const Step& s : c.steps) {
            ++n;
            if (s.kind == Step::Press) policy.press(s.playing, lock, s.panel);
            if (s.kind == Step::Release) policy.release();
            if (s.kind == Step::Escape) policy.escape(s.panel);
            if (s.kind == Step::GiveBack) policy.giveBack();
            if (s.kind != Step::Frame) continue;
            lock = policy.afterFrame({s.playing, s.panel, s.held, lock});
            EXPECT_EQ(lock == CursorLockMode::Locked, s.locked) << "step " << n;
        }
    }
}

TEST(MouseLookLock, ALockTheGameTookComesBackAfterAPanelButEscapeEndsIt) {
    MouseLookLock policy;
    EXPECT_EQ(policy.afterFrame({true, false, false, CursorLockMode::Locked}),
              CursorLockMode::Locked);
    EXPECT_EQ(policy.afterFrame({true, true, false, CursorLockMode::Locked}), CursorLockMode::None);
    EXPECT_EQ(policy.afterFrame({true, false, false, CursorLockMode::None}),
              CursorLockMode::Locked);
    policy.escape(false);
    EXPECT_EQ(policy.afterFrame({true, false, false, CursorLockMode::Locked}),
              CursorLockMode::None);
    // A confined pointer is the game's own business.
    EXPECT_EQ(policy.afterFrame({true, false, false, CursorLockMode::Confined}),
              CursorLockMode::Confined);
}

}  // namespace

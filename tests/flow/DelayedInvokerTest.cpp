// The delayed invoker, driven by messages the way level data binds it.
#include "flow/DelayedInvoker.h"
#include "flow/FlowTest.h"

using namespace engine;
using namespace flowtest;

namespace {

// Reflection lets the scene text create this component by its type name and lets the event reach
// Ping by its op name.
class FlowPing : public Behaviour {
public:
    int pings = 0;
    void Ping() { ++pings; }
    ENGINE_REFLECT(FlowPing, FIELDS(pings), OPS(Ping))
};

TEST_F(FlowTest, DelayedInvokerFiresItsEventsOnceAfterTheDelaySet) {
    Strings errors;
    ASSERT_TRUE(SceneLoader::loadText(
        R"({"objects": [
             {"id": "probe", "components": [{"type": "FlowPing"}]},
             {"id": "inv", "components": [{"type": "DelayedInvoker", "delay": 5, "events": [
               {"target": {"ref": "probe", "component": "FlowPing"}, "op": "Ping"}]}]}]})",
        "invoker.json", errors))
        << ::testing::PrintToString(errors);
    auto* ping = GameObject::Find("probe")->GetComponent<FlowPing>();
    GameObject* inv = GameObject::Find("inv");

    // Replaces the 5 s from the scene text before Invoke starts the wait, so a pass also shows
    // that the new delay is used.
    inv->SendMessage("SetDelay", OpArg(1.0f));
    EXPECT_EQ(inv->GetComponent<Utility::DelayedInvoker>()->delay, 1.0f);
    inv->SendMessage("Invoke");
    // 54 frames stop short of the 1 s delay and the 12 after them go past it, so the test does not
    // depend on the exact firing frame.
    rt.runFrames(frames(0.9));
    EXPECT_EQ(ping->pings, 0);
    rt.runFrames(frames(0.2));
    EXPECT_EQ(ping->pings, 1);
    // Two more seconds would catch an invoker that repeats.
    rt.runFrames(frames(2));
    EXPECT_EQ(ping->pings, 1);
}

}  // namespace

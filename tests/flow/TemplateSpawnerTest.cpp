// The template spawner: every call gives a fresh copy whose start runs again, replacing the copy
// of the call before; without a template nothing happens.
#include "flow/FlowTest.h"
#include "flow/TemplateSpawner.h"

using namespace engine;
using namespace flowtest;

namespace {

class Spawner : public FlowTest {
protected:
    Spawner() {
        // A saver writes its story point when it starts, so each start shows in the store.
        content.write("prefabs/Point.json",
                      R"({"name": "Point", "components": [{"type": "Level1Con"}]})");
        scene("Menu", R"({"id": "switch", "components": [{"type": "TemplateSpawner",
                             "Template": {"prefab": "Point"}}]},
                         {"id": "empty", "components": [{"type": "TemplateSpawner"}]})");
        buildList(R"(["Menu"])");
        boot("Menu");
        rt.tick();
    }
    static TemplateSpawner* spawner(const char* name) {
        return GameObject::Find(name)->GetComponent<TemplateSpawner>();
    }
    static int copies() { return GameObject::Find("switch")->transform()->childCount(); }
};

TEST_F(Spawner, EveryCallStartsAFreshCopyInPlaceOfTheLastOne) {
    for (int call = 0; call < 3; ++call) {
        PlayerPrefs::DeleteKey("Level");
        spawner("switch")->Spawn();
        rt.tick();
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1) << "call " << call;
        EXPECT_EQ(copies(), 1) << "call " << call;
    }
}

TEST_F(Spawner, WithoutATemplateItWarnsAndMakesNothing) {
    LogCapture log;
    spawner("empty")->Spawn();
    rt.tick();
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(GameObject::Find("empty")->transform()->childCount(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
}

}  // namespace

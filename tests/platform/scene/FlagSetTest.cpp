// Flag sets in level data: a list of names, one name or a number, written back as the list.
#include "SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

// Reads a flags enum from level data and writes it back, to show which spellings are accepted and
// which one comes out. A test component carries the field, and the fixture wraps a JSON value into
// a scene around it. Successful cases go through the loader and then the field codec, so both
// directions are covered.
enum class Senses { None = 0, Sight = 1, Sound = 2, Touch = 4, All = 7 };

}  // namespace

// Level data uses these names, and the error for an unknown one lists them in this order.
ENGINE_ENUM_NAMES(Senses, None, Sight, Sound, Touch, All)
ENGINE_ENUM_FLAGS(Senses)

namespace {

class TSenses : public Behaviour {
public:
    Senses senses = Senses::None;
    ENGINE_REFLECT(TSenses, FIELDS(senses))
};

class FlagSets : public SceneTest {
protected:
    // The value is pasted in as raw JSON, so a string must bring its own quotes.
    Strings loadSenses(const std::string& value) {
        return load("flags", R"({"objects": [{"id": "a", "components": [{"type": "TSenses", )"
                             R"("senses": )" +
                                 value + "}]}]}");
    }
};

TEST_F(FlagSets, ReadFromNamesOrANumberAndWrittenBackAsTheirNames) {
    struct Case {
        const char* data;
        int bits;
        const char* written;
    };
    // Sight and Touch make 1 + 4 = 5. All is read as 7 but written as its three single flags, and
    // 0 as an empty list, not as None. In 12 = 8 + 4 the bit 8 has no name, so the number is kept
    // rather than losing that bit.
    for (Case c : {Case{R"(["Sight", "Touch"])", 5, R"(["Sight","Touch"])"},
                   Case{R"("Sound")", 2, R"(["Sound"])"},
                   Case{R"(["All"])", 7, R"(["Sight","Sound","Touch"])"}, Case{"[]", 0, "[]"},
                   Case{"6", 6, R"(["Sound","Touch"])"},
                   Case{"12", 12, "12"}}) {  // 8 has no name: the number stays
        SCOPED_TRACE(c.data);
        ASSERT_EQ(loadSenses(c.data), Strings{});
        GameObject* a = GameObject::Find("a");
        Senses s = a->GetComponent<TSenses>()->senses;
        EXPECT_EQ(int(s), c.bits);
        LevelWriter w;
        EXPECT_EQ(toJson(FieldCodec<Senses>::write(s, w)), c.written);
        // The next case loads another object called a, and Find must not return this one.
        DestroyImmediate(a);
    }
}

TEST_F(FlagSets, AnUnknownNameInTheListIsNamedByItsPlace) {
    // Places count from 0, so the second name is reported as senses[1].
    Strings errors = loadSenses(R"(["Sight", "Smell"])");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TSenses.senses[1]: unknown value 'Smell' (expected one of: None, "
                             "Sight, Sound, Touch, All)"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(GameObject::Find("a"), nullptr) << "the scene does not half-load";
}

}  // namespace

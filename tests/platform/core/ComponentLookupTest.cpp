// Lookups by type walk the registered type chain; interfaces and classes that only inherit a
// registration go through dynamic_cast. Both must answer as C++ inheritance does.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"

using namespace engine;

namespace {

class IListener {
public:
    virtual ~IListener() = default;
    virtual void Hear() = 0;
};

class Base : public Behaviour {
public:
    ENGINE_REFLECT(Base)
};
// No BASE(Base): the registry finds the base by itself.
class Derived : public Base, public IListener {
public:
    void Hear() override {}
    ENGINE_REFLECT(Derived)
};
// Not registered: it has the TypeInfo of Derived.
class Unlisted : public Derived {};
class Other : public Behaviour, public IListener {
public:
    void Hear() override {}
    ENGINE_REFLECT(Other)
};

// Indices into the object's components: 0 Transform, 1 Other, 2 Derived, 3 Unlisted, 4 Base.
template <class T>
std::vector<int> found(GameObject* go) {
    std::vector<int> out;
    for (T* t : go->GetComponents<T>())
        for (size_t i = 0; i < go->components().size(); ++i)
            if (dynamic_cast<T*>(go->components()[i].get()) == t) out.push_back(int(i));
    return out;
}

}  // namespace

TEST(ComponentLookup, FindsDerivedTypesAndInterfacesAsInheritanceDoes) {
    Runtime rt;
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Other>();
    go->AddComponent<Derived>();
    go->AddComponent<Unlisted>();
    go->AddComponent<Base>();
    struct Case {
        const char* query;
        std::function<std::vector<int>(GameObject*)> find;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"a registered base", found<Base>, {2, 3, 4}},
        {"a registered type with a derived one", found<Derived>, {2, 3}},
        {"a class that only inherits a registration", found<Unlisted>, {3}},
        {"an interface", found<IListener>, {1, 2, 3}},
        {"a sibling type", found<Other>, {1}},
        {"an unregistered runtime base", found<Behaviour>, {1, 2, 3, 4}},
        {"every component", found<Component>, {0, 1, 2, 3, 4}},
        {"the transform", found<Transform>, {0}},
        {"a const type", found<const Derived>, {2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.find(go), c.expected) << c.query;
    EXPECT_EQ(Derived::staticType().base, &Base::staticType());
}

TEST(ComponentLookup, InParentAndInChildrenUseTheSameTest) {
    Runtime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* leaf = GameObject::Create("leaf", root);
    auto* onRoot = root->AddComponent<Unlisted>();
    auto* onLeaf = leaf->AddComponent<Other>();
    EXPECT_EQ(leaf->GetComponentInParent<Base>(), onRoot);
    EXPECT_EQ(leaf->GetComponentInParent<Derived>(), onRoot);
    EXPECT_EQ(leaf->GetComponentInParent<IListener>(), onLeaf);
    EXPECT_EQ(root->GetComponentsInChildren<IListener>(),
              (std::vector<IListener*>{onRoot, onLeaf}));
    EXPECT_EQ(leaf->GetComponentInParent<Base>(), root->GetComponent<Base>());
    EXPECT_EQ(FindObjectOfType<Derived>(), onRoot);
}

// Every registered type's chain against what dynamic_cast says of an instance: a type whose
// chain missed a base would vanish from lookups by that base.
TEST(ComponentLookup, EveryRegisteredChainAgreesWithInheritance) {
    Runtime rt;
    Log::setPrintEnabled(false);
    int checked = 0;
    for (const TypeInfo* type : Registry::all()) {
        if (!type->create) continue;
        std::unique_ptr<Component> c(type->create());
        ASSERT_EQ(&c->type(), type) << type->name;
        for (const TypeInfo* other : Registry::all())
            EXPECT_EQ(type->isA(*other), other->isInstance(c.get()))
                << type->name << " and " << other->name;
        ++checked;
    }
    Log::setPrintEnabled(true);
    EXPECT_GT(checked, 0);
}

// Level data names every media component by its own name, and can create each one.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace engine;

namespace {

// Looks up media components in the type registry by the names level data uses, and checks that
// each can be created, cloned and, where the table gives a field, set through that field.
// Operations are checked more loosely: it is enough that one of four component types offers each.
TEST(MediaRegistry, LevelDataKnowsEveryComponentWithItsFields) {
    struct Case {
        const char* type;
        const char* field;  // one field level data sets on it
    };
    const Case cases[] = {
        {"Animation", "clip"},           {"Animator", "runtimeAnimatorController"},
        {"AudioSource", "spatialBlend"}, {"AudioListener", nullptr},
        {"Camera", "fieldOfView"},       {"Light", "lightType"},
        {"MeshFilter", "mesh"},          {"MeshRenderer", "materials"},
        {"ParticleSystem", "looping"},   {"OcclusionPortal", "open"},
        {"TextMesh", "characterSize"},
    };
    for (const Case& c : cases) {
        const TypeInfo* t = Registry::find(c.type);
        // Stops the test here, since the lines below read through the pointer.
        ASSERT_NE(t, nullptr) << c.type;
        EXPECT_NE(t->create, nullptr) << c.type;
        EXPECT_NE(t->clone, nullptr) << c.type;  // Instantiate can copy it
        // AudioListener is listed without a field, so only its creation and cloning are checked.
        if (!c.field) continue;
        bool found = false;
        for (const FieldInfo* f : t->allFields()) found |= f->name == c.field;
        EXPECT_TRUE(found) << c.type << "." << c.field;
    }
    // For example, SetTrigger passes if any of the four types has it; the test does not say which.
    for (const char* op : {"Play", "Stop", "PlayOneShot", "SetTrigger"}) {
        bool somewhere = false;
        for (const char* type : {"Animation", "Animator", "AudioSource", "ParticleSystem"})
            somewhere |= Registry::find(type)->findOp(op) != nullptr;
        EXPECT_TRUE(somewhere) << op;
    }
}

}  // namespace

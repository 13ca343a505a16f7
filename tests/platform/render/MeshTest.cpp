// Meshes: primitive sizes and winding, OBJ models, and bad model files.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Mesh.h"
#include "platform/render/TempContent.h"

using namespace engine;
using testing_media::TempContent;

namespace {

// Checks mesh data from its two sources, the built-in primitives and OBJ files read through the
// asset cache. The primitive test takes one shape per table row and works out each triangle's
// facing from its corner positions, so wrong winding shows even when the stored normals look
// right. The model tests build a temporary content folder first and write their files into it,
// because Assets looks names up under whatever content root is current. Faulty files must give no
// mesh and an exact message.
struct PrimitiveCase {
    const char* name;
    PrimitiveType type;
    Vector3 size;
    Vector3 outside;  // every face faces away from this point (or along this direction if flat)
    bool flat;
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, HaveTheirSizeAndWindClockwiseFromOutside) {
    const PrimitiveCase& c = GetParam();
    Mesh* m = Mesh::primitive(c.type);
    Bounds b = m->bounds();
    EXPECT_NEAR(b.size().x, c.size.x, 1e-4f);
    EXPECT_NEAR(b.size().y, c.size.y, 1e-4f);
    EXPECT_NEAR(b.size().z, c.size.z, 1e-4f);
    EXPECT_EQ(b.center, Vector3::zero);
    // These two checks guard the loop below, which reads three indices at a time and looks up
    // normals with vertex indices.
    ASSERT_EQ(m->triangles.size() % 3, 0u);
    ASSERT_EQ(m->normals.size(), m->vertices.size());
    for (size_t i = 0; i < m->triangles.size(); i += 3) {
        Vector3 a = m->vertices[size_t(m->triangles[i])],
                p = m->vertices[size_t(m->triangles[i + 1])],
                q = m->vertices[size_t(m->triangles[i + 2])];
        // In this left-handed space the cross product points towards a viewer who sees the corners
        // run clockwise. With a = (0,0,0), p = (0,1,0), q = (1,0,0) it gives (0,0,-1), the side
        // the Quad faces.
        Vector3 face = Vector3::Cross(p - a, q - a);
        // For a solid, the way from the inner point to the triangle's centroid leads outwards. A
        // flat shape has its centre in its own plane, where that way would be at right angles to
        // the face and the dot product 0, so a fixed direction is used.
        Vector3 out = c.flat ? c.outside : (a + p + q) / 3 - c.outside;
        // A triangle with corners that coincide or lie in one line has a zero cross product, and
        // so no facing to test.
        ASSERT_GT(face.magnitude(), 0) << "triangle " << i / 3;
        ASSERT_GT(Vector3::Dot(face, out), 0) << "triangle " << i / 3;
        ASSERT_GT(Vector3::Dot(m->normals[size_t(m->triangles[i])], face), 0)
            << "triangle " << i / 3;
    }
}

// The last argument turns the row's name into the test's suffix, so a failure reads .../Cube
// rather than .../0.
INSTANTIATE_TEST_SUITE_P(
    All, Primitives,
    ::testing::Values(PrimitiveCase{"Cube", PrimitiveType::Cube, {1, 1, 1}, {0, 0, 0}, false},
                      PrimitiveCase{"Sphere", PrimitiveType::Sphere, {1, 1, 1}, {0, 0, 0}, false},
                      PrimitiveCase{"Capsule", PrimitiveType::Capsule, {1, 2, 1}, {0, 0, 0}, false},
                      PrimitiveCase{
                          "Cylinder", PrimitiveType::Cylinder, {1, 2, 1}, {0, 0, 0}, false},
                      PrimitiveCase{"Plane", PrimitiveType::Plane, {10, 0, 10}, {0, 1, 0}, true},
                      PrimitiveCase{"Quad", PrimitiveType::Quad, {1, 1, 0}, {0, 0, -1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Models, ObjFileIsMirroredIntoThisSpaceWithItsFacesOutside) {
    TempContent content;
    // A unit square in the right-handed x-y plane facing +z there (counter-clockwise), written
    // as one quad with negative indices, texture coordinates and a comment.
    content.write("models/sign.obj",
                  "# a sign\no sign\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                  "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\ns off\n"
                  "f -4/1/1 -3/2/1 -2/3/1 -1/4/1\n");
    // Asked for by bare name, without the folder or the extension.
    auto* m = Assets::get<Mesh>("sign");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->triangles.size(), 6u);  // the quad as two triangles
    EXPECT_EQ(m->vertices.size(), 4u);
    Bounds b = m->bounds();
    EXPECT_EQ(b.min(), Vector3(-1, 0, 0));  // x mirrored
    EXPECT_EQ(m->normals[0], Vector3(0, 0, 1));
    Vector3 a = m->vertices[size_t(m->triangles[0])], p = m->vertices[size_t(m->triangles[1])],
            q = m->vertices[size_t(m->triangles[2])];
    // Mirroring x alone would turn the face round: (0,0), (-1,0), (-1,1) has a cross product with
    // z = -1. The corner order has to be reversed as well for this to come out positive.
    EXPECT_GT(Vector3::Dot(Vector3::Cross(p - a, q - a), m->normals[0]), 0);
    // The third corner keeps its own coordinates and v is not flipped, which would give (1, 0).
    EXPECT_EQ(m->uv[2], Vector2(1, 1));
    // The folder holds no Cube file: built-in shapes answer to their names too.
    EXPECT_EQ(Assets::get<Mesh>("Cube")->vertices.size(),
              Mesh::primitive(PrimitiveType::Cube)->vertices.size());
}

TEST(Models, BadObjFilesAreErrorsNamingFileAndLine) {
    TempContent content;
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"v 0 0 0\nv 1 0\n", "line 2: a vertex needs three numbers"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: bad vertex index '4'"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/5 2 3\n", "line 4: bad texture index '1/5'"},
        {"v 0 0 0\n", "the model has no faces"},
    };
    // A new name for each case keeps one case from meeting what the cache may hold of another.
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string name = "bad" + std::to_string(i);
        std::string file = content.write("models/" + name + ".obj", cases[i].text);
        std::string error;
        EXPECT_EQ(Assets::load(Mesh::assetKind(), name, error), nullptr);
        EXPECT_EQ(error, file + ": " + cases[i].says);
    }
    std::string error;
    EXPECT_EQ(Assets::load(Mesh::assetKind(), "Cone", error), nullptr);
    EXPECT_NE(error.find("no model named 'Cone'"), std::string::npos) << error;
}

}  // namespace

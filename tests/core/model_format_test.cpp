// The .bmf reader and writer: round trips, flat normals, and every malformed file refused by name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/model_format.h"
#include "support/case_names.h"

namespace {

// Builds .bmf bytes field by field, so a test can cut a file anywhere.
struct Bytes {
    // The file's bytes in order. Each multi-byte field is written lowest byte first, and the
    // builders append, so a call chain reads in the same order as the file.
    std::vector<uint8_t> data;

    Bytes& i32(int32_t value)
    {
        // Shifting the value as uint32_t keeps the shift defined for negatives: -3 becomes FD FF
        // FF FF, which the negative-count cases rely on.
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back((uint8_t)((uint32_t)value >> shift));
        return *this;
    }
    Bytes& f32(float value)
    {
        int32_t bits;
        // Copying the bit pattern, rather than converting the value, lets NaN and infinities reach
        // the file unchanged for the non-finite cases.
        std::memcpy(&bits, &value, 4);
        return i32(bits);
    }
    Bytes& u8(int value)
    {
        data.push_back((uint8_t)value);
        return *this;
    }
    Bytes& name(const std::string& text)
    {
        // A single length byte, then the characters with no terminator.
        u8((int)text.size());
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& vertex(float x, float y, float z)
    {
        // Eight floats make 32 bytes a vertex, the stride vertex_float assumes.
        f32(x).f32(y).f32(z);
        f32(9).f32(9).f32(9);  // stored normals, replaced on reading
        return f32(0.5f).f32(0.25f);
    }
    Bytes& triangles(int count)
    {
        // Each triangle is the same one, three vertices or 96 bytes.
        for (int i = 0; i < count; i++)
            vertex(0, 0, 0).vertex(1, 0, 0).vertex(0, 1, 0);
        return *this;
    }
    Bytes& box()
    {
        // Centre (1, 2, 3) then half-extents (0.5, 0.75, 1.25): 24 bytes that end the file. That
        // is why BOX_CENTRE and BOX_HALF count back from the end.
        return f32(1).f32(2).f32(3).f32(0.5f).f32(0.75f).f32(1.25f);
    }
    // The file with the float at `offset` replaced.
    Bytes with_float(size_t offset, float value) const
    {
        // Works on a copy so the shared good and three files stay intact for every other case.
        Bytes b = *this;
        std::memcpy(&b.data[offset], &value, 4);
        return b;
    }
    Bytes cut(size_t size) const
    {
        // Keeps only the first size bytes, so a case can end the file inside any field.
        Bytes b = *this;
        b.data.resize(size);
        return b;
    }
};

Model parse(const Bytes& bytes)
{
    // "test.bmf" is the prefix that every malformed-file message is matched against.
    return parse_model("test.bmf", bytes.data.data(), bytes.data.size());
}

TEST(ModelFormat, ReadsOneTriangleWithItsSubmeshAndBox)
{
    // 4 bytes of count, 96 of vertices, a one-entry submesh table ("wood", 3 vertices) and the
    // box. Vertex 1 is (1, 0, 0) and every v is 0.25. The box starts with zero velocity, and a
    // parsed model has no vertex buffer yet.
    const Model model = parse(Bytes().i32(3).triangles(1).u8(1).name("wood").i32(3).box());
    ASSERT_EQ(model.vertices.size(), 3u);
    EXPECT_EQ(model.vertices[1].position.x, 1.0f);
    EXPECT_EQ(model.vertices[2].v, 0.25f);
    ASSERT_EQ(model.submeshes.size(), 1u);
    EXPECT_EQ(model.submeshes[0].name, "wood");
    EXPECT_EQ(model.submeshes[0].first, 0);
    EXPECT_EQ(model.submeshes[0].count, 3);
    EXPECT_EQ(model.box.position.x, 1.0f);
    EXPECT_EQ(model.box.position.z, 3.0f);
    EXPECT_EQ(model.box.half.y, 0.75f);
    EXPECT_EQ(model.box.velocity.x, 0.0f);
    EXPECT_EQ(model.vertex_buffer, 0u);
}

TEST(ModelFormat, SubmeshesStartWhereThePreviousOneEnded)
{
    // 21 vertices are split 6, 12 and 3 among three submeshes, the middle one nameless.
    const Model model = parse(Bytes()
                                  .i32(21)
                                  .triangles(7)
                                  .u8(3)
                                  .name("ironOreNoise")
                                  .i32(6)
                                  .name("")  // an empty name reads no name bytes
                                  .i32(12)
                                  .name("metal")
                                  .i32(3)
                                  .box());
    ASSERT_EQ(model.submeshes.size(), 3u);
    // Each first is the sum of the counts before it: 0, then 0 + 6, then 6 + 12.
    const int firsts[3] = {0, 6, 18};
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(model.submeshes[(size_t)i].first, firsts[i]);
    EXPECT_EQ(model.submeshes[1].name, "");
    EXPECT_EQ(model.submeshes[2].name, "metal");
}

TEST(ModelFormat, EmptyModelAndTrailingBytesAreFine)
{
    // 4 + 1 + 24 = 29 bytes make a complete empty model.
    Bytes bytes = Bytes().i32(0).u8(0).box();
    bytes.data.push_back(0xEE);  // anything after the half-extents is not read
    const Model model = parse(bytes);
    EXPECT_TRUE(model.vertices.empty());
    EXPECT_TRUE(model.submeshes.empty());
    EXPECT_EQ(model.box.half.z, 1.25f);
}

TEST(ModelFormat, EncodeThenParseGivesTheModelBack)
{
    // The first parse has already replaced the stored normals, so the encoded file carries them. A
    // second parse must then give every vertex back byte for byte.
    Model model = parse(Bytes().i32(6).triangles(2).u8(2).name("wood").i32(3).name("metal").i32(3).box());
    const std::vector<uint8_t> bytes = encode_model(model);
    const Model again = parse_model("again.bmf", bytes.data(), bytes.size());
    ASSERT_EQ(again.vertices.size(), model.vertices.size());
    // A byte compare is stricter than a value compare: it tells 0 from -0 and catches any float
    // that moved by one bit.
    EXPECT_EQ(std::memcmp(again.vertices.data(), model.vertices.data(), model.vertices.size() * sizeof(ModelVertex)), 0);
    ASSERT_EQ(again.submeshes.size(), 2u);
    EXPECT_EQ(again.submeshes[1].name, "metal");
    EXPECT_EQ(again.submeshes[1].first, 3);
    EXPECT_EQ(std::memcmp(&again.box, &model.box, sizeof model.box), 0);
}

TEST(ModelFormat, WriteThenReadAFile)
{
    const Model model = parse(Bytes().i32(3).triangles(1).u8(1).name("wood").i32(3).box());
    // The file goes in gtest's temporary directory and is removed at the end.
    const std::string path = testing::TempDir() + "write_then_read.bmf";
    write_model(path.c_str(), model);
    const Model again = read_model(path.c_str());
    EXPECT_EQ(again.vertices.size(), 3u);
    EXPECT_EQ(again.submeshes[0].name, "wood");
    std::remove(path.c_str());
}

struct NormalCase {
    const char* what;
    Vec3 p0, p1, p2;
    Vec3 normal;
};

TEST(FlatNormals, EachTriangleGetsItsOwnUnitNormal)
{
    // In the slanted case the edges (1, 3, -2) and (-2, -2, 1) cross to (-1, 3, 4), of length
    // sqrt(26); hence the r26 factors.
    const float r26 = 1.0f / std::sqrt(26.0f);
    // Reversing the point order flips the normal to -z. A triangle with no area, or one whose
    // cross product overflows a float (3e38 times 3e38), is expected to get the zero vector.
    const NormalCase cases[] = {
        {"counter-clockwise in the xy plane", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"the same points clockwise", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {"a slanted triangle", {1, 2, 3}, {2, 5, 1}, {-1, 0, 4}, {-1 * r26, 3 * r26, 4 * r26}},
        {"zero area: all points equal", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},
        {"zero area: points on a line", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},
        {"a cross product that overflows", {0, 0, 0}, {3e38f, 0, 0}, {0, 3e38f, 0}, {0, 0, 0}},
    };
    for (const NormalCase& c : cases) {
        // Each normal starts as 7s so an unwritten one shows. The second triangle, with edges (0,
        // 0, 1) and (1, 0, 0), always has normal (0, 1, 0), so it proves each triangle is handled
        // on its own.
        ModelVertex v[6] = {{c.p0, {7, 7, 7}, 1, 2}, {c.p1, {7, 7, 7}, 3, 4}, {c.p2, {7, 7, 7}, 5, 6},
                            {{0, 0, 0}, {}, 0, 0}, {{0, 0, 1}, {}, 0, 0}, {{1, 0, 0}, {}, 0, 0}};
        // Six vertices, two triangles.
        flat_normals(v, 6);
        for (int k = 0; k < 3; k++) {
            EXPECT_NEAR(v[k].normal.x, c.normal.x, 1e-6f) << c.what;
            EXPECT_NEAR(v[k].normal.y, c.normal.y, 1e-6f) << c.what;
            EXPECT_NEAR(v[k].normal.z, c.normal.z, 1e-6f) << c.what;
        }
        EXPECT_EQ(v[0].position.x, c.p0.x);  // positions and texture coordinates stay
        EXPECT_EQ(v[2].u, 5.0f);
        EXPECT_EQ(v[4].normal.y, 1.0f) << "the second triangle gets its own normal";
    }
}

struct MalformedCase {
    const char* what;
    Bytes bytes;
    const char* message;  // regular expression the message must match
};

class MalformedModel : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedModel, EndsWithAMessageNamingFileAndProblem)
{
    const MalformedCase& c = GetParam();
    // Runs parse in a death-test child, which must exit with code 1 and print a message starting
    // with the file name and a colon. The case's text is a regular expression, so brackets in it
    // are escaped, and the match is not anchored at its end.
    EXPECT_EXIT(parse(c.bytes), ::testing::ExitedWithCode(1), std::string("^test\\.bmf: ") + c.message);
}

// 134 bytes: 4 count, 96 vertices, 1 submesh count, 1 + 4 name, 4 vertex count, 24 box.
const Bytes good = Bytes().i32(3).triangles(1).u8(1).name("wood").i32(3).box();
// 4 count bytes and three vertices of 32 bytes each give 100.
constexpr size_t VERTICES_END = 4 + 96;
// Past the submesh count byte and the name length byte, at 102. Cutting at NAME_START + 2 leaves
// "wo", and cutting at NAME_START + 6 leaves half of the submesh's vertex count.
constexpr size_t NAME_START = VERTICES_END + 2;

// Three triangles, for numbers that no model can use; offsets of vertex k's
// floats: position 0..2, normal 3..5, u and v 6 and 7.
const Bytes three = Bytes().i32(9).triangles(3).u8(1).name("wood").i32(9).box();
size_t vertex_float(int vertex, int field)
{
    // For example, vertex 7, field 1 (its y) is at 4 + 224 + 4 = 232.
    return 4 + 32 * (size_t)vertex + 4 * (size_t)field;
}
// Counting from the end works because three has nothing after the box; BOX_CENTRE + 8 is the
// centre's z.
const size_t BOX_CENTRE = three.data.size() - 24;
const size_t BOX_HALF = three.data.size() - 12;
const float NOT_A_NUMBER = std::nanf("");
const float INFINITE = INFINITY;

// Cutting good at 50 leaves 46 bytes after the count, short of 3 × 32 = 96. 2147483646 is a
// multiple of 3, and its need of 2147483646 × 32 = 68719476672 is printed in full, so the size
// must be computed past 32 bits. Cutting 16 bytes from good leaves 8 of the centre's 12; cutting 1
// leaves 11 of the half-extents' 12. Each case's test name is made from what by case_name.
INSTANTIATE_TEST_SUITE_P(
    ModelFormat, MalformedModel,
    ::testing::Values(
        MalformedCase{"empty file", Bytes(), "file ends early in the vertex count"},
        MalformedCase{"two bytes", good.cut(2), "file ends early in the vertex count"},
        MalformedCase{"negative count", Bytes().i32(-3).box(), "negative vertex count -3"},
        MalformedCase{"count not a multiple of 3", Bytes().i32(4).triangles(2), "vertex count 4 is not a multiple of 3"},
        MalformedCase{"vertices cut short", good.cut(50), "vertex count 3 needs 96 bytes of vertices, the file has 46 left"},
        MalformedCase{"huge count", Bytes().i32(2147483646).triangles(1),
                      "vertex count 2147483646 needs 68719476672 bytes"},
        MalformedCase{"no submesh count", good.cut(VERTICES_END), "file ends early in the submesh count"},
        MalformedCase{"no name length", good.cut(VERTICES_END + 1), "file ends early in the name length of submesh 0"},
        MalformedCase{"name cut short", good.cut(NAME_START + 2), "file ends early in the name of submesh 0"},
        MalformedCase{"submesh count cut short", good.cut(NAME_START + 4 + 2),
                      "file ends early in the vertex count of submesh 0"},
        MalformedCase{"second submesh missing", Bytes().i32(3).triangles(1).u8(2).name("wood").i32(3),
                      "file ends early in the name length of submesh 1"},
        MalformedCase{"negative submesh count", Bytes().i32(3).triangles(1).u8(2).name("wood").i32(6).name("metal").i32(-3).box(),
                      "submesh 1 \\(\"metal\"\\) has a negative vertex count -3"},
        MalformedCase{"submeshes short of the total", Bytes().i32(6).triangles(2).u8(1).name("wood").i32(3).box(),
                      "the submesh vertex counts add up to 3, not to the vertex count 6"},
        MalformedCase{"submeshes past the total", Bytes().i32(3).triangles(1).u8(2).name("wood").i32(3).name("x").i32(3).box(),
                      "the submesh vertex counts add up to 6, not to the vertex count 3"},
        MalformedCase{"no box centre", good.cut(good.data.size() - 16), "file ends early in the box centre"},
        MalformedCase{"half-extents cut short", good.cut(good.data.size() - 1), "file ends early in the box half-extents"},
        MalformedCase{"NaN position", three.with_float(vertex_float(7, 1), NOT_A_NUMBER),
                      "vertex 7 has a coordinate that is not a number"},
        MalformedCase{"infinite position", three.with_float(vertex_float(0, 0), -INFINITE),
                      "vertex 0 has a coordinate that is infinite"},
        MalformedCase{"NaN normal", three.with_float(vertex_float(4, 5), NOT_A_NUMBER),
                      "vertex 4 has a normal that is not a number"},
        MalformedCase{"infinite normal", three.with_float(vertex_float(8, 3), INFINITE),
                      "vertex 8 has a normal that is infinite"},
        MalformedCase{"NaN u", three.with_float(vertex_float(2, 6), NOT_A_NUMBER),
                      "vertex 2 has a texture coordinate that is not a number"},
        MalformedCase{"infinite v", three.with_float(vertex_float(3, 7), INFINITE),
                      "vertex 3 has a texture coordinate that is infinite"},
        MalformedCase{"NaN box centre", three.with_float(BOX_CENTRE + 8, NOT_A_NUMBER),
                      "the collision box centre has a coordinate that is not a number"},
        MalformedCase{"infinite box centre", three.with_float(BOX_CENTRE, -INFINITE),
                      "the collision box centre has a coordinate that is infinite"},
        MalformedCase{"NaN box half-extent", three.with_float(BOX_HALF + 4, NOT_A_NUMBER),
                      "the collision box has a half-extent that is not a number"},
        MalformedCase{"infinite box half-extent", three.with_float(BOX_HALF + 8, INFINITE),
                      "the collision box has a half-extent that is infinite"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return case_name(info.param.what); });

TEST(ModelFormat, MissingFileEndsNamingIt)
{
    // A path that does not exist ends the process the same way, with the path in front.
    EXPECT_EXIT(read_model("no/such/model.bmf"), ::testing::ExitedWithCode(1),
                "^no/such/model\\.bmf: cannot open");
}

}  // namespace

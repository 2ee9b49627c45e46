// quarrytop-model's conversions in the process: the OBJ cases with their
// outcomes, the round trip of the game's models and of awkward numbers, and
// the export's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <string>

#include "base/model_format.h"
#include "model/obj_export.h"
#include "model/obj_import.h"
#include "tools/obj_cases.h"

namespace {

class ObjImport : public testing::TestWithParam<ObjCase> {};

TEST_P(ObjImport, HasItsOutcome)
{
    const ObjCase& c = GetParam();
    if (!c.refusal.empty()) {
        EXPECT_EXIT(import_obj("case.obj", c.text, c.options), testing::ExitedWithCode(1), c.refusal);
        return;
    }
    std::vector<std::string> warnings;
    const Model model = import_obj("case.obj", c.text, c.options, &warnings);
    EXPECT_EQ(submeshes_text(model), c.submeshes);
    if (c.area >= 0) {
        EXPECT_NEAR(area_of(model), c.area, 1e-6 * c.area) << "the triangles do not cover the polygon exactly";
    }
    std::string warning_lines;
    for (const std::string& warning : warnings)
        warning_lines += warning + "\n";
    if (!c.warnings.empty()) {
        EXPECT_TRUE(std::regex_search(warning_lines, std::regex(c.warnings))) << "warnings:\n" << warning_lines;
    }
    if (!c.first_vertex.empty()) {
        EXPECT_EQ(first_vertex_text(model), c.first_vertex);
    }
    if (!c.box.empty()) {
        EXPECT_EQ(box_text(model), c.box);
    }
    // Whatever was accepted is a file the game reads back as it was made.
    const std::vector<uint8_t> bytes = encode_model(model);
    EXPECT_EQ(encode_model(parse_model_as_stored("again", bytes.data(), bytes.size())), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ObjImport, testing::ValuesIn(obj_cases()),
                         [](const testing::TestParamInfo<ObjCase>& info) { return info.param.name; });

std::string source_path(const std::string& relative)
{
    return std::string(QUARRYTOP_SOURCE_DIR) + "/" + relative;
}

std::vector<uint8_t> bytes_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Export then import without options, in the process.
std::vector<uint8_t> round_trip(const Model& stored)
{
    require_exportable("model.bmf", stored);
    return encode_model(import_obj("model.obj", obj_text(stored, "model.mtl"), ImportOptions{}));
}

TEST(ObjRoundTrip, GivesBackEachOfTheGamesModelsByteForByte)
{
    for (const char* name : {"mdl/ore0.bmf", "mdl/ore1.bmf", "mdl/ore2.bmf", "mdl/ore3.bmf", "mdl/pickaxe.bmf",
                             "mdl/floor.bmf", "mdl/wall.bmf"}) {
        const std::string path = source_path(name);
        const std::vector<uint8_t> file = bytes_of(path);
        ASSERT_FALSE(file.empty()) << path;
        EXPECT_TRUE(round_trip(read_model_as_stored(path.c_str())) == file) << name << " changed on the way";
    }
}

TEST(ObjRoundTrip, KeepsAwkwardNumbersNeighbouringRunsOfOneTextureAndStoredNormals)
{
    // Values whose decimal form is long or at the ends of the float range,
    // read back by tinyobjloader's own number parser; normals that are not
    // the flat ones; two runs of wood side by side.
    const float awkward[] = {-0.0f, 1e-45f, 1.17549435e-38f, 3.40282347e38f, -3.40282347e38f, 0.1f,
                             1.0f / 3.0f, 16777217.0f, 2.5e-8f, -123456.789f, 0.999999940f, 1e10f};
    Model model;
    const int count = 12;
    for (int i = 0; i < count; i++) {
        ModelVertex v;
        v.position = Vec3{awkward[i % 12], awkward[(i + 1) % 12], awkward[(i + 5) % 12]};
        v.normal = Vec3{awkward[(i + 2) % 12], awkward[(i + 7) % 12], awkward[(i + 11) % 12]};
        v.u = awkward[(i + 3) % 12];
        v.v = awkward[(i + 9) % 12];
        model.vertices.push_back(v);
    }
    model.submeshes = {Submesh{"wood", 0, 0, 3}, Submesh{"wood", 0, 3, 3}, Submesh{"metal", 0, 6, 6}};
    model.box.position = Vec3{0.1f, -0.0f, 1e-45f};
    model.box.half = Vec3{3.40282347e38f, 1.0f / 3.0f, 2.5e-8f};
    const std::vector<uint8_t> bytes = encode_model(model);
    EXPECT_TRUE(round_trip(parse_model_as_stored("awkward.bmf", bytes.data(), bytes.size())) == bytes);
}

struct Unexportable {
    const char* name;
    Model model;
    const char* message;
};

Model one_triangle(const char* texture)
{
    Model model;
    model.vertices.resize(3);
    model.vertices[1].position.x = 1;
    model.vertices[2].position.y = 1;
    model.submeshes = {Submesh{texture, 0, 0, 3}};
    return model;
}

TEST(ObjExport, RefusesWhatAnObjFileCannotCarryBackUnchanged)
{
    Model nan_position = one_triangle("wood");
    nan_position.vertices[1].position.y = std::numeric_limits<float>::quiet_NaN();
    Model split_triangle = one_triangle("wood");
    split_triangle.submeshes = {Submesh{"wood", 0, 0, 2}, Submesh{"metal", 0, 2, 1}};
    Model empty_run = one_triangle("wood");
    empty_run.submeshes.push_back(Submesh{"metal", 0, 3, 0});
    const Unexportable cases[] = {
        {"no triangle", Model{}, "model.bmf: holds no triangle"},
        {"a value that is not a number", nan_position, "model.bmf: vertex 1 holds a value that is not a finite number"},
        {"a run that splits a triangle", split_triangle, "model.bmf: submesh 0 holds 2 vertices"},
        {"an empty run", empty_run, "model.bmf: submesh 1 holds 0 vertices"},
        {"a name with a space", one_triangle("oak wood"), "model.bmf: submesh 0 has a texture name that is empty or holds spaces"},
    };
    for (const Unexportable& c : cases)
        EXPECT_EXIT(require_exportable("model.bmf", c.model), testing::ExitedWithCode(1), c.message) << c.name;
}

// Files as other programs write them, written here and imported from the
// disk with their material libraries: what each program's habits become.
struct ExporterStyle {
    const char* name;
    const char* obj;
    const char* mtl;  // written as style.mtl ("" for none)
    ImportOptions options;
    const char* submeshes;
    double area;
};

TEST(ObjImportFile, ImportsTheStylesOfOtherExporters)
{
    ImportOptions icon;
    icon.texture = "icon";
    const ExporterStyle styles[] = {
        // Blender: a header comment, mtllib, "o", v/vt/vn, "s 0", quads, a
        // material named after its picture's folder path.
        {"blender",
         "# Blender 3.4.1\n# www.blender.org\nmtllib style.mtl\no Cube\nv 1 1 -1\nv 1 -1 -1\nv 1 1 1\nv 1 -1 1\n"
         "v -1 1 -1\nv -1 -1 -1\nv -1 1 1\nv -1 -1 1\nvn 0 1 0\nvn 0 0 1\nvn -1 0 0\nvn 0 -1 0\nvn 1 0 0\n"
         "vn 0 0 -1\nvt 0.625 0.5\nvt 0.875 0.5\nvt 0.875 0.75\nvt 0.625 0.75\ns 0\nusemtl Material.001\n"
         "f 1/1/1 5/2/1 7/3/1 3/4/1\nf 4/1/2 3/2/2 7/3/2 8/4/2\nf 8/1/3 7/2/3 5/3/3 6/4/3\n"
         "f 6/1/4 2/2/4 4/3/4 8/4/4\nf 2/1/5 1/2/5 3/3/5 4/4/5\nf 6/1/6 5/2/6 1/3/6 2/4/6\n",
         "# Blender MTL File: 'None'\nnewmtl Material.001\nNs 250\nKa 1 1 1\nKd 0.8 0.8 0.8\n"
         "map_Kd //textures/metal.png\n",
         {}, "metal:36", 24},
        // 3ds Max: groups, negative indices, three-number texture
        // coordinates, two materials in one library.
        {"max",
         "# 3ds Max Wavefront OBJ Exporter v0.97b\nmtllib style.mtl\ng Handle\nv 0 0 0\nv 1 0 0\nv 1 1 0\n"
         "v 0 1 0\nvt 0 0 0\nvt 1 0 0\nvt 1 1 0\nvt 0 1 0\nusemtl Oak\nf -4/-4 -3/-3 -2/-2 -1/-1\n"
         "g Head\nv 0 0 1\nv 1 0 1\nv 1 1 1\nusemtl Steel\nf -3/-4 -2/-3 -1/-2\n",
         "newmtl Oak\nKd 0.5 0.3 0.1\nmap_Kd C:\\Users\\me\\maps\\wood.png\n\nnewmtl Steel\n"
         "map_Kd -bm 1 C:\\Users\\me\\maps\\metal.png\n",
         {}, "wood:6 metal:3", 1.5},
        // MeshLab: vertex colours after the positions, no materials at all.
        {"meshlab", "####\n# OBJ File Generated by Meshlab\n####\nv 0 0 0 0.5 0.5 0.5\nv 2 0 0 0.5 0.5 0.5\n"
                    "v 2 2 0 0.5 0.5 0.5\nv 0 2 0 0.5 0.5 0.5\nf 1 2 3\nf 1 3 4\n",
         "", icon, "icon:6", 4},
        // An n-gon editor: one concave face of 8 corners, the first corner
        // repeated at the end, Windows line ends.
        {"ngon",
         "mtllib style.mtl\r\nv 0 0 0\r\nv 4 0 0\r\nv 4 4 0\r\nv 3 4 0\r\nv 3 1 0\r\nv 1 1 0\r\nv 1 4 0\r\n"
         "v 0 4 0\r\nusemtl wood\r\nf 1 2 3 4 5 6 7 8 1\r\n",
         "newmtl wood\r\nKd 1 1 1\r\n", {}, "wood:18", 10},
    };
    const std::string folder = std::string(QUARRYTOP_TEST_OUTPUT_DIR) + "/exporter_styles";
    std::filesystem::create_directories(folder);
    for (const ExporterStyle& style : styles) {
        SCOPED_TRACE(style.name);
        const std::string obj = folder + "/" + style.name + "/style.obj";
        std::filesystem::create_directories(folder + "/" + style.name);
        std::ofstream(obj, std::ios::binary) << style.obj;
        if (*style.mtl)
            std::ofstream(folder + "/" + style.name + "/style.mtl", std::ios::binary) << style.mtl;
        std::vector<std::string> warnings;
        const Model model = import_obj_file(obj.c_str(), style.options, &warnings);
        EXPECT_EQ(submeshes_text(model), style.submeshes);
        EXPECT_NEAR(area_of(model), style.area, 1e-6 * style.area);
    }
}

TEST(ObjImportFile, RefusesAFileThatCannotBeOpened)
{
    EXPECT_EXIT(import_obj_file("no-such-folder/absent.obj", ImportOptions{}), testing::ExitedWithCode(1),
                "no-such-folder/absent.obj: cannot open");
}

}  // namespace

// quarrytop-model as a user runs it: exit statuses, messages, what is
// written and what is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tools/tool_runs.h"

namespace {

// The tool's path, as quoted returns it, starts every command line handed to run_in below.
const std::string TOOL = quoted(QUARRYTOP_MODEL);
// The root that the shipped models under mdl/ are read from, both for the info case and as the
// reference bytes in the round trip.
const std::string SOURCE = QUARRYTOP_SOURCE_DIR;

// A one-triangle model whose vertex 1 has a NaN for its x.
std::string model_with_a_nan()
{
    // Four head bytes, then three vertices of 32 bytes each; the vertex count is fixed, so the
    // error can only name vertex 1.
    std::string bytes("\x03\0\0\0", 4);
    for (int vertex = 0; vertex < 3; vertex++) {
        // Every vertex starts as zero bytes, so vertex 1's first four bytes are the only ones that
        // are not zero.
        std::string floats(32, '\0');
        if (vertex == 1)
            floats.replace(0, 4, std::string("\0\0\xC0\x7F", 4));  // the quiet NaN
        bytes += floats;
    }
    // A fixed 10-byte tail that carries the texture name "wood"; its bytes are written out
    // literally, so the length must stay 10.
    bytes += std::string("\x01\x04wood\x03\0\0\0", 10);
    return bytes + std::string(24, '\0');  // the box
}

// Input files every case may use.
void write_inputs(const std::string& folder)
{
    // The model that info must refuse in info_of_a_model_holding_a_nan.
    write_text(folder + "/nan.bmf", model_with_a_nan());
    write_text(folder + "/good.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl wood\nf 1 2 3\n");
    // Like good.obj, but its material stone fails the import unless --map or --texture puts it on
    // a loaded texture.
    write_text(folder + "/stone.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl stone\nf 1 2 3\n");
    // Two vertices and no f line, so the import fails with "holds no triangle".
    write_text(folder + "/nofaces.obj", "v 0 0 0\nv 1 0 0\n");
    // The explicit length of 10 keeps the embedded zero bytes that make the import refuse this as
    // not text.
    write_text(folder + "/binary.obj", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    // Serves both as a model that export must refuse and as an existing file that import must
    // overwrite.
    write_text(folder + "/garbage.bmf", "not a model");
    // A material named by its picture in the library beside the file, and a
    // library that is not there.
    write_text(folder + "/painted.obj", "mtllib painted.mtl\nmtllib lost.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\n"
                                        "usemtl Old Metal\nf 1/1 2/1 3/1\n");
    // The texture is taken from the picture's file name, so the material "Old Metal" ends up in a
    // submesh named metal; painted.obj has vt lines, so the missing lost.mtl gives the only
    // warning.
    write_text(folder + "/painted.mtl", "newmtl Old Metal\nKd 0.8 0.8 0.8\nmap_Kd tex/metal.png\n");
}

// One command line and everything its run must produce.
struct CliCase {
    const char* name;
    // Appended after TOOL and a space; it is empty in no_command.
    std::string args;
    // Expected exit status: the cases give 2 for a faulty command line and 1 for an input that
    // cannot be read or used.
    int status;
    const char* err;     // a regular expression the standard error must contain ("" for empty)
    // "^$" demands empty output; std::regex uses ECMAScript, where ^ and $ match only at the ends
    // of the whole text.
    const char* out;     // one the standard output must contain
    const char* absent;  // a file that must not exist afterwards ("" for none)
};

// gtest calls this to print a parameter in failure messages, so a failure shows the command line
// instead of the struct's raw bytes.
void PrintTo(const CliCase& c, std::ostream* out)
{
    *out << c.args;
}

class ModelCli : public testing::TestWithParam<CliCase> {};

TEST_P(ModelCli, EndsAsItShould)
{
    const CliCase& c = GetParam();
    // Each case gets its own folder named after it, so files written by one case cannot satisfy or
    // spoil another case's checks.
    const std::string folder = fresh_folder(std::string("model_cli/") + c.name);
    // Inputs are written again for every case, because cases such as import_over_a_broken_file
    // overwrite them.
    write_inputs(folder);
    // The command runs in folder, so the relative file names in args resolve against the inputs
    // written there.
    const ToolRun run = run_in(folder, TOOL + " " + c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // An empty pattern would match any text, so an empty err is checked for exact equality with ""
    // instead.
    if (*c.err == '\0') {
        EXPECT_EQ(run.err, "");
    } else {
        // regex_search finds the pattern anywhere; the cases anchor with ^ where the message must
        // come first, and [^]* (any character, newline included) bridges lines in the help case.
        EXPECT_TRUE(std::regex_search(run.err, std::regex(c.err))) << "standard error:\n" << run.err;
    }
    EXPECT_TRUE(std::regex_search(run.out, std::regex(c.out))) << "standard output:\n" << run.out;
    // For failing commands, this checks that no partial output file is left behind.
    if (*c.absent != '\0') {
        EXPECT_FALSE(std::filesystem::exists(folder + "/" + c.absent)) << c.absent << " was written";
    }
}

const std::string PICKAXE = quoted(SOURCE + "/mdl/pickaxe.bmf");
// ".*" cannot cross a newline in ECMAScript, so the message must sit on the first line, followed
// by one blank line and then the usage text.
const char* const USAGE = "^quarrytop-model: .*\n\nusage: quarrytop-model info FILE.bmf";

// The last argument names each instance after its case; gtest accepts only letters, digits and
// underscores in these names, and every name must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelCli,
    testing::Values(
        CliCase{"help", "--help", 0, "", "--texture NAME[^]*--map MATERIAL=NAME[^]*--scale S[^]*--box CX,CY,CZ,HX,HY,HZ[^]*Exit status", ""},
        CliCase{"no_command", "", 2, USAGE, "^$", ""},
        CliCase{"unknown_command", "convert good.obj out.bmf", 2, "unknown command \"convert\"", "^$", "out.bmf"},
        CliCase{"import_without_output", "import good.obj", 2, "import takes IN.obj OUT.bmf", "^$", ""},
        CliCase{"unknown_option", "import good.obj out.bmf --colour red", 2, "unknown option \"--colour\"", "^$", "out.bmf"},
        CliCase{"option_without_value", "import good.obj out.bmf --scale", 2, "--scale needs a value", "^$", "out.bmf"},
        CliCase{"scale_not_above_zero", "import good.obj out.bmf --scale 0", 2, "--scale takes a number above 0", "^$", "out.bmf"},
        CliCase{"map_without_equals", "import good.obj out.bmf --map stone", 2, "--map takes MATERIAL=NAME", "^$", "out.bmf"},
        CliCase{"box_of_three_numbers", "import good.obj out.bmf --box 1,2,3", 2, "--box takes six numbers", "^$", "out.bmf"},
        CliCase{"info_of_two_files", "info a.bmf b.bmf", 2, "info takes one file", "^$", ""},
        CliCase{"import", "import good.obj out.bmf", 0,
                "^warning: good.obj line 5: 1 of 1 faces have no texture coordinates, so each shows one texel",
                "^wrote out.bmf: 1 triangles in 1 submeshes: wood \\(1\\)\nbox: centre \\(0.5, 0.5, 0\\), half-extents "
                "\\(0.5, 0.5, 0\\)\nsize \\(x y z\\): 1 x 1 x 0\n$",
                ""},
        CliCase{"import_replacing_a_model", "import good.obj ore3.bmf", 0, "no texture coordinates",
                "size \\(x y z\\): 1 x 1 x 0, where the game's model it replaces measures 2.1 x 1.68 x 1.92\n$", ""},
        CliCase{"import_over_a_broken_file", "import good.obj garbage.bmf", 0, "no texture coordinates",
                "^wrote garbage.bmf: 1 triangles", ""},
        CliCase{"import_with_map_kd", "import painted.obj out.bmf", 0,
                "^warning: painted.obj line 2: the material library lost.mtl cannot be read, so the materials are "
                "put on textures by their names alone\n$",
                "submeshes: metal \\(1\\)", ""},
        CliCase{"import_of_a_missing_file", "import absent.obj out.bmf", 1, "^absent.obj: cannot open", "^$", "out.bmf"},
        CliCase{"import_of_a_binary_file", "import binary.obj out.bmf", 1, "^binary.obj: not a text file", "^$", "out.bmf"},
        CliCase{"import_without_faces", "import nofaces.obj out.bmf", 1, "^nofaces.obj: holds no triangle", "^$", "out.bmf"},
        CliCase{"import_of_an_unknown_texture", "import stone.obj out.bmf", 1,
                "^stone.obj line 4: the material \"stone\" is not a texture the game loads \\(\"ironOreNoise\", \"wood\", "
                "\"metal\", \"icon\", \"font\"\\)",
                "^$", "out.bmf"},
        CliCase{"import_with_an_unknown_texture_option", "import good.obj out.bmf --texture granite", 1,
                "^good.obj line 4: the texture \"granite\" .*\"font\"", "^$", "out.bmf"},
        CliCase{"import_with_a_map", "import stone.obj out.bmf --map stone=metal --scale 2 --box 0,1,0,1,1,1", 0,
                "no texture coordinates", "^wrote out.bmf: 1 triangles in 1 submeshes: metal", ""},
        CliCase{"export_of_a_broken_model", "export garbage.bmf out.obj", 1, "^garbage.bmf: ", "^$", "out.obj"},
        CliCase{"info_of_a_model_holding_a_nan", "info nan.bmf", 1,
                "^nan.bmf: vertex 1 has a coordinate that is not a number", "^$", ""},
        CliCase{"export_of_a_missing_model", "export absent.bmf out.obj", 1, "^absent.bmf: cannot open", "^$", "out.mtl"},
        CliCase{"info", "info " + PICKAXE, 0, "",
                "pickaxe.bmf: 522 vertices, 174 triangles\nsubmeshes: 2\n  0: texture \"wood\", first 0, count 276\n"
                "  1: texture \"metal\", first 276, count 246\nbox: centre .*\nextent: .*\nclosed: yes\n"
                "wound counter-clockwise from outside: yes\n",
                ""}),
    [](const testing::TestParamInfo<CliCase>& info) { return std::string(info.param.name); });

// Exporting each shipped model and importing the result must give back the .bmf byte for byte, so
// export must keep everything that import needs.
TEST(ModelCli, ExportWritesTheObjAndItsMaterialsAndImportGivesTheFileBack)
{
    const std::string folder = fresh_folder("model_cli/round_trip");
    for (const char* name : {"ore0", "ore1", "ore2", "ore3", "pickaxe", "floor", "wall"}) {
        SCOPED_TRACE(name);
        const std::string bmf = quoted(SOURCE + "/mdl/" + name + ".bmf");
        // ASSERT_EQ returns from the whole test, so a failed export or import also skips every
        // model after it in the list.
        ASSERT_EQ(run_in(folder, TOOL + " export " + bmf + " " + name + ".obj").status, 0);
        ASSERT_EQ(run_in(folder, TOOL + " import " + name + ".obj " + name + ".bmf").status, 0);
        EXPECT_EQ(read_text(folder + "/" + name + ".bmf"), read_text(SOURCE + "/mdl/" + name + ".bmf"));
        // The .obj must name its material library after the model, which is how the import finds
        // the materials again.
        EXPECT_NE(read_text(folder + "/" + name + ".obj").find("mtllib " + std::string(name) + ".mtl\n"), std::string::npos);
    }
    // pickaxe has a wood and a metal submesh (see the info case), so its library must hold a
    // picture for each, in the same tex/NAME.png form the import reads.
    const std::string mtl = read_text(folder + "/pickaxe.mtl");
    EXPECT_NE(mtl.find("newmtl wood\n"), std::string::npos) << mtl;
    EXPECT_NE(mtl.find("map_Kd tex/wood.png\n"), std::string::npos) << mtl;
    EXPECT_NE(mtl.find("map_Kd tex/metal.png\n"), std::string::npos) << mtl;
}

}  // namespace

// quarrytop-check on the repository's data (no error, no warning), and on
// copies of it broken as mods break them, one row each: every finding reported
// with the file that causes it, errors apart from warnings, and the exit
// status 1 for an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assetgen/image.h"
#include "base/image.h"
#include "base/model_format.h"
#include "base/wav_format.h"
#include "tools/tool_runs.h"
#include "world/ores.h"

namespace {

// CHECK is the checker's path quoted for a command line, and SOURCE is the repository root that
// holds tex/, mdl/ and snd/. Runs elsewhere pass that root through --data.
const std::string CHECK = quoted(QUARRYTOP_CHECK);
const std::string SOURCE = QUARRYTOP_SOURCE_DIR;

// A model of the copy, changed by `change` and written back.
template <typename Change>
void change_model(const std::string& path, Change change)
{
    // The model is written back to the same path, so the copy's file is replaced.
    Model model = read_model_as_stored(path.c_str());
    change(model);
    write_model(path.c_str(), model);
}

// A picture of the copy as the generator paints it (top row first), changed
// by `change` and written back.
template <typename Change>
void change_picture(const std::string& path, Change change)
{
    // The decoded rows are stored bottom first, so image row y reads stored row height-1-y, four
    // bytes a texel. With height 32, row 0 reads stored row 31. The decoded pixels are freed
    // before `change` runs, because the image already holds its own copy.
    DecodedImage decoded = decode_square_image(path.c_str(), "texture");
    gen::Image image = gen::make_image(decoded.width, decoded.height, gen::Rgba{0, 0, 0, 0});
    for (int y = 0; y < decoded.height; y++)
        for (int x = 0; x < decoded.width; x++) {
            const uint8_t* p =
                decoded.pixels + ((size_t)(decoded.height - 1 - y) * (size_t)decoded.width + (size_t)x) * 4;
            gen::at(image, x, y) = gen::Rgba{p[0], p[1], p[2], p[3]};
        }
    free_image(decoded);
    change(image);
    gen::write_png(path, image);
}

// Swapping each triangle's second and third vertex reverses its winding, so every face looks the
// other way. Leftover vertices that don't fill a whole triangle are left alone.
void turn_inside_out(Model& model)
{
    for (size_t i = 0; i + 3 <= model.vertices.size(); i += 3)
        std::swap(model.vertices[i + 1], model.vertices[i + 2]);
}

// Only positions change, scaled about the origin. The collision box is untouched, which is why the
// ore1 row scales its box itself.
void scale_model(Model& model, float k)
{
    for (ModelVertex& v : model.vertices)
        v.position = Vec3{v.position.x * k, v.position.y * k, v.position.z * k};
}

// Each triangle cut into four, `times` over, in one run.
void subdivide(Model& model, int times)
{
    // Each pass makes four triangles from one. The 110 triangles of ore0 after 4 passes come to
    // 110 * 256 = 28160, the count the deposit row expects.
    for (int t = 0; t < times; t++) {
        std::vector<ModelVertex> finer;
        for (size_t i = 0; i + 3 <= model.vertices.size(); i += 3) {
            const ModelVertex* v = &model.vertices[i];
            auto mid = [](const ModelVertex& a, const ModelVertex& b) {
                // A midpoint keeps every field of `a` except its position.
                ModelVertex m = a;
                m.position = Vec3{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2,
                                  (a.position.z + b.position.z) / 2};
                return m;
            };
            const ModelVertex ab = mid(v[0], v[1]), bc = mid(v[1], v[2]), ca = mid(v[2], v[0]);
            // Three corner triangles, then the middle one (ab, bc, ca). Each keeps its parent's
            // winding, so the checker sees no faces wound both ways.
            for (const ModelVertex& corner : {v[0], ab, ca, ab, v[1], bc, ca, bc, v[2], ab, bc, ca})
                finer.push_back(corner);
        }
        model.vertices = finer;
    }
    // The vertex order no longer follows the old submeshes, so one submesh under the first one's
    // name spans all the vertices. This needs at least one submesh to start with.
    model.submeshes = {Submesh{model.submeshes.front().name, 0, 0, (int32_t)model.vertices.size()}};
}

// Without the triangles that the marker ray of yaw 5 meets: a hole the
// marker would fall through.
void cut_hole(Model& model)
{
    // One triangle the ray meets is removed per pass, then the ray is cast again, since a triangle
    // behind it may be met next. The loop ends once the ray meets nothing.
    for (;;) {
        const MarkerRay ray = cast_marker_ray(model, 5.0f);
        if (!ray.met)
            break;
        for (size_t i = 0; i + 3 <= model.vertices.size(); i += 3) {
            float t = 0;
            if (ray_triangle(Vec3{0, 0, 0}, ray.direction, &model.vertices[i], t)) {
                // The submeshes are rebuilt in the same pass. The one whose old range held vertex
                // i loses 3, and every `first` is reset to the running total, so the ranges stay
                // back to back. The containment test reads the old `first` before it is
                // overwritten.
                model.vertices.erase(model.vertices.begin() + (long)i, model.vertices.begin() + (long)i + 3);
                int32_t first = 0;
                for (Submesh& submesh : model.submeshes) {
                    if ((size_t)submesh.first <= i && i < (size_t)(submesh.first + submesh.count))
                        submesh.count -= 3;
                    submesh.first = first;
                    first += submesh.count;
                }
                // Indices past i have shifted, so the scan stops here and the ray is cast afresh.
                break;
            }
        }
    }
}

// A broken mod: what is changed in a copy of the game's data, and the lines
// the checker must print for it besides those of the unchanged data (each a
// regular expression matching one line, in any order).
struct BrokenFolder {
    const char* name;
    // Changes the copy at the given data folder in place.
    void (*plant)(const std::string& data);
    std::vector<std::string> lines;
};

// Lets googletest print a row by its name.
void PrintTo(const BrokenFolder& folder, std::ostream* out)
{
    *out << folder.name;
}

const std::vector<BrokenFolder>& broken_folders()
{
    // Static, so the rows are built once and shared by the parameterised test and by the test that
    // plants several faults.
    static const std::vector<BrokenFolder> folders = {
        {"missing_texture", [](const std::string& d) { std::filesystem::remove(d + "/tex/wood.png"); },
         {"^error: tex/wood.png: cannot load the texture: the file does not exist$"}},
        {"non_square_texture",
         [](const std::string& d) {
             // 32 by 16 pixels, so not square.
             gen::write_png(d + "/tex/metal.png", gen::make_image(32, 16, gen::Rgba{90, 90, 100, 255}));
         },
         {"^error: tex/metal.png: the texture is 32 x 16 pixels; it must be square$"}},
        {"missing_sound", [](const std::string& d) { std::filesystem::remove(d + "/snd/jump.wav"); },
         {"^error: snd/jump.wav: cannot load the sound: the file does not exist$"}},
        {"stereo_sound",
         [](const std::string& d) {
             // 96 samples of value 100, written with 2 channels.
             write_wav((d + "/snd/crack.wav").c_str(), std::vector<int16_t>(96, 100), 2);
         },
         {"^error: snd/crack.wav: the sound has 2 channels; the game's sounds are mono \\(one channel\\)$"}},
        {"font_256_square",
         [](const std::string& d) {
             // The font must be 128 by 128, so 256 by 256 is refused.
             gen::write_png(d + "/tex/font.png", gen::make_image(256, 256, gen::Rgba{255, 255, 255, 255}));
         },
         {"^error: tex/font.png: the font image is 256 x 256 pixels; it must be 128 x 128 \\(16 x 16 cells of 8 x 8 "
          "pixels\\)$"}},
        {"marker_ray_misses", [](const std::string& d) { change_model(d + "/mdl/ore2.bmf", cut_hole); },
         {"^error: mdl/ore2.bmf: the marker rays of yaw 5 \\(radians, 45 degrees up from the origin\\) meet no "
          "triangle; .* can never be mined"}},
        {"unknown_texture",
         [](const std::string& d) {
             // at(1) needs the pickaxe to have at least two submeshes.
             change_model(d + "/mdl/pickaxe.bmf", [](Model& m) { m.submeshes.at(1).name = "stone"; });
         },
         {"^error: mdl/pickaxe.bmf: submesh 1 names the texture \"stone\", which is not loaded$"}},
        {"pickaxe_inside_out", [](const std::string& d) { change_model(d + "/mdl/pickaxe.bmf", turn_inside_out); },
         {"^error: mdl/pickaxe.bmf: the model is inside out \\(its faces look inwards\\): .* Recalculate Outside"}},
        {"ore3_inside_out_is_blamed_on_ore3",
         [](const std::string& d) { change_model(d + "/mdl/ore3.bmf", turn_inside_out); },
         {"^error: mdl/ore3.bmf: the model is inside out"}},
        {"one_face_turned_over",
         [](const std::string& d) {
             // Only the first triangle is flipped; by the expected line, 3 of its edges now
             // disagree with its neighbours.
             change_model(d + "/mdl/ore1.bmf", [](Model& m) { std::swap(m.vertices[1], m.vertices[2]); });
         },
         {"^error: mdl/ore1.bmf: faces are wound both ways \\(3 edges are shared by neighbouring faces wound "
          "against each other\\)"}},
        {"box_three_times_too_big",
         [](const std::string& d) {
             change_model(d + "/mdl/ore3.bmf", [](Model& m) {
                 // Only the half-extents grow, so the box reaches past the model along x.
                 m.box.half = Vec3{m.box.half.x * 3, m.box.half.y * 3, m.box.half.z * 3};
             });
         },
         {"^error: mdl/ore3.bmf: the collision box reaches [0-9.]+ units past the model along x"}},
        {"box_five_units_to_the_side",
         [](const std::string& d) { change_model(d + "/mdl/ore1.bmf", [](Model& m) { m.box.position.x += 5; }); },
         {"^error: mdl/ore1.bmf: the collision box \\(centre .*\\) holds only 0% of the model's vertices"}},
        {"pickaxe_exported_with_z_up",
         [](const std::string& d) {
             // (x, y, z) becomes (x, -z, y), a quarter turn about x, so the model's +z now points
             // along the game's +y.
             change_model(d + "/mdl/pickaxe.bmf", [](Model& m) {
                 for (ModelVertex& v : m.vertices)
                     v.position = Vec3{v.position.x, -v.position.z, v.position.y};
             });
         },
         {"^error: mdl/pickaxe.bmf: the model is turned from the axes of the game's own: it matches it when turned "
          "with .*[-+]z as the game's \\+y"}},
        {"pickaxe_two_and_a_half_times_as_large",
         [](const std::string& d) { change_model(d + "/mdl/pickaxe.bmf", [](Model& m) { scale_model(m, 2.5f); }); },
         {"^warning: mdl/pickaxe.bmf: the model is about 2.5 times the size of the game's own \\(larger\\)",
          "^error: mdl/pickaxe.bmf: [0-9]+ vertices of the pickaxe in the hand reach the middle of the picture"}},
        {"deposit_of_28160_triangles",
         [](const std::string& d) { change_model(d + "/mdl/ore0.bmf", [](Model& m) { subdivide(m, 4); }); },
         {"^warning: mdl/ore0.bmf: 28160 triangles, 256 times the game's own 110; drawn about 100 at once, that is "
          "about 2.8 million triangles a frame, which will cost frames"}},
        {"see_through_wood",
         [](const std::string& d) {
             // A single texel at (3, 4), counted from the top row, gets alpha 128; hence "1
             // texels".
             change_picture(d + "/tex/wood.png", [](gen::Image& image) { gen::at(image, 3, 4).a = 128; });
         },
         {"^error: tex/wood.png: 1 texels are partly or wholly see-through \\(alpha below 255\\)"}},
        {"atlas_without_alpha",
         [](const std::string& d) {
             // Every texel is made opaque, so the marker tile loses its transparent texels.
             change_picture(d + "/tex/icon.png", [](gen::Image& image) {
                 for (gen::Rgba& p : image.pixels)
                     p.a = 255;
             });
         },
         {"^error: tex/icon.png: the marker tile \\(tile 4 of the bottom row, counted from 0 at the left\\) has no "
          "transparent texels"}},
        {"texture_not_a_power_of_two",
         [](const std::string& d) {
             // 100 is not a power of two; the checker treats this as a warning only.
             gen::write_png(d + "/tex/metal.png", gen::make_image(100, 100, gen::Rgba{90, 90, 100, 255}));
         },
         {"^warning: tex/metal.png: 100 x 100 pixels, not a power of two on each side: .*browser build \\(WebGL 1\\) "
          "cannot repeat"}},
        {"only_the_ground_tiles_repainted",
         [](const std::string& d) {
             // Bright red ground tiles; the texels around them keep the
             // game's own colours.
             change_picture(d + "/tex/icon.png", [](gen::Image& image) {
                 // A tile is a sixteenth of the width. With width 256, the ground tiles are x 32
                 // to 63 and y 240 to 255, the bottom row with the top row first.
                 const int tile = image.width / 16;
                 for (int y = image.height - tile; y < image.height; y++)
                     for (int x = 2 * tile; x < 4 * tile; x++)
                         gen::at(image, x, y) = gen::Rgba{230, 20, 20, 255};
             });
         },
         {"^error: tex/icon.png: [0-9]+ texels just past the ground tiles \\(tiles 2 and 3 of the bottom row\\) "
          "differ in colour from the tile they border; .* specks"}},
        {"ore1_larger_than_ore2",
         [](const std::string& d) {
             // The box centre and half-extents are scaled by the same 1.4 as the vertices, so the
             // box still fits. Only the size order against ore0 and ore2 breaks, which gives
             // errors for ore1 and ore2 in each of the three measures.
             change_model(d + "/mdl/ore1.bmf", [](Model& m) {
                 scale_model(m, 1.4f);
                 m.box.position = Vec3{m.box.position.x * 1.4f, m.box.position.y * 1.4f, m.box.position.z * 1.4f};
                 m.box.half = Vec3{m.box.half.x * 1.4f, m.box.half.y * 1.4f, m.box.half.z * 1.4f};
             });
         },
         {"^error: mdl/ore1.bmf: out of order in the volume it encloses \\(cubic units\\) \\(ore0 [0-9.]+, ore1 "
          "[0-9.]+, ore2 [0-9.]+, ore3 [0-9.]+\\): a deposit must shrink",
          "^error: mdl/ore2.bmf: out of order in the volume it encloses",
          "^error: mdl/ore1.bmf: out of order in its collision box's narrower half-extent",
          "^error: mdl/ore2.bmf: out of order in its collision box's narrower half-extent",
          "^error: mdl/ore1.bmf: out of order in the top of its collision box",
          "^error: mdl/ore2.bmf: out of order in the top of its collision box"}},
    };
    return folders;
}

// A copy of the repository's tex/, mdl/ and snd/.
std::string data_copy(const std::string& name)
{
    // A folder of its own for each name, so rows running side by side share no files.
    const std::string data = fresh_folder("check_cli/" + name);
    for (const char* folder : {"tex", "mdl", "snd"})
        std::filesystem::copy(SOURCE + "/" + folder, data + "/" + folder, std::filesystem::copy_options::recursive);
    return data;
}

// A multiset keeps duplicates, so a finding printed twice must be expected or ignored twice.
std::multiset<std::string> lines_of(const std::string& text)
{
    std::multiset<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.insert(line);
    return lines;
}

TEST(Check, FindsTheRepositorysDataPlayableWithoutAWarning)
{
    // Run from the root with no --data, the data is the folder it starts in, reported as ".".
    const ToolRun run = run_in(SOURCE, CHECK);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, ".: playable\n");
    const ToolRun elsewhere = run_in(fresh_folder("check_cli/elsewhere"), CHECK + " --data " + quoted(SOURCE));
    EXPECT_EQ(elsewhere.status, 0) << elsewhere.out << elsewhere.err;
}

// The finding lines of a run, without the verdict.
std::multiset<std::string> findings_of(const std::string& out)
{
    // Keeps only lines that begin "error: " (7 characters) or "warning: " (9); erase returns the
    // next iterator.
    std::multiset<std::string> lines = lines_of(out);
    for (auto line = lines.begin(); line != lines.end();)
        line = line->compare(0, 7, "error: ") == 0 || line->compare(0, 9, "warning: ") == 0 ? std::next(line)
                                                                                           : lines.erase(line);
    return lines;
}

// The findings on the repository's data, checked from a folder of the
// test's own (tests run side by side, and each run leaves its output files
// in the folder it runs in).
std::multiset<std::string> unchanged_findings(const std::string& name)
{
    return findings_of(run_in(fresh_folder("check_cli/unchanged_" + name), CHECK + " --data " + quoted(SOURCE)).out);
}

class BrokenMod : public testing::TestWithParam<BrokenFolder> {};

TEST_P(BrokenMod, IsReportedByTheFileThatBreaksIt)
{
    const BrokenFolder& broken = GetParam();
    // What the unchanged data gives (nothing, as the test above asserts), so
    // that each row judges its own fault alone.
    const std::multiset<std::string> unchanged = unchanged_findings(broken.name);
    // The broken copy is checked from inside itself, with no --data.
    const std::string data = data_copy(broken.name);
    broken.plant(data);
    const ToolRun run = run_in(data, CHECK);
    std::multiset<std::string> lines = findings_of(run.out);
    // Removes one copy of each finding the unchanged data also gives, so only those caused by the
    // change remain.
    for (const std::string& line : unchanged)
        if (lines.count(line))
            lines.erase(lines.find(line));
    bool any_error = false;
    for (const std::string& expected : broken.lines) {
        // A row counts as an error row if any of its patterns begins "^error: ".
        any_error = any_error || expected.compare(0, 8, "^error: ") == 0;
        // Each pattern takes the first line it matches, and that line is removed, so two patterns
        // cannot both claim one line.
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return std::regex_search(line, std::regex(expected));
        });
        if (found == lines.end()) {
            ADD_FAILURE() << "no line matches " << expected << " in:\n" << run.out;
            continue;
        }
        lines.erase(found);
    }
    // Any finding no pattern claimed fails the row.
    EXPECT_TRUE(lines.empty()) << "lines besides those expected:\n" << run.out;
    // Exit status 1 is expected for an error, or for findings the unchanged data gives. Warnings
    // alone leave it at 0.
    EXPECT_EQ(run.status, any_error || !unchanged.empty() ? 1 : 0) << run.out;
}

// Test names come from the row names, so each must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Folders, BrokenMod, testing::ValuesIn(broken_folders()),
                         [](const testing::TestParamInfo<BrokenFolder>& info) { return std::string(info.param.name); });

TEST(Check, ReportsEveryFaultWhenSeveralArePlantedAndCountsThem)
{
    // The four rows change tex/wood.png, mdl/pickaxe.bmf, mdl/ore2.bmf and tex/metal.png, one file
    // each.
    const std::string data = data_copy("several_faults");
    // Faults in different files, so that none hides another.
    for (const char* name : {"missing_texture", "unknown_texture", "marker_ray_misses", "texture_not_a_power_of_two"})
        for (const BrokenFolder& folder : broken_folders())
            if (std::string(folder.name) == name)
                folder.plant(data);
    const ToolRun run =
        run_in(fresh_folder("check_cli/several_faults_from_elsewhere"), CHECK + " --data " + quoted(data));
    EXPECT_EQ(run.status, 1);
    // Exactly one finding per planted fault above the unchanged findings. The output also names
    // the data folder by the path given to --data.
    EXPECT_EQ(findings_of(run.out).size(), 4u + unchanged_findings("several_faults").size()) << run.out;
    EXPECT_NE(run.out.find(data + ": "), std::string::npos) << run.out;
}

// The width and height a PNG file's header gives.
std::pair<int, int> png_size(const std::string& bytes)
{
    // PNG stores numbers big-endian. The header chunk's width starts at byte 16, after the 8-byte
    // signature and the chunk's length and type, and its height at byte 20. at() throws on a
    // shorter file.
    auto word = [&](size_t at) {
        return (int)((unsigned char)bytes.at(at) << 24 | (unsigned char)bytes.at(at + 1) << 16 |
                     (unsigned char)bytes.at(at + 2) << 8 | (unsigned char)bytes.at(at + 3));
    };
    return {word(16), word(20)};
}

TEST(Check, DrawsAPreviewOfTheFolderNamedFromWhereItWasStarted)
{
    const std::string data = data_copy("preview");
    const std::string started = fresh_folder("check_cli/preview_from_here");
    // The relative preview path is taken from the folder the checker was started in, not from the
    // data folder.
    const ToolRun run = run_in(started, CHECK + " --data " + quoted(data) + " --preview sheet.png");
    EXPECT_NE(run.out.find("preview: " + started + "/sheet.png\n"), std::string::npos) << run.out;
    EXPECT_EQ(png_size(read_text(started + "/sheet.png")), (std::pair<int, int>{2420, 1820}));

    // Without the pickaxe model no preview is drawn, the run exits with 1 and no file is left
    // behind.
    std::filesystem::remove(data + "/mdl/pickaxe.bmf");
    const ToolRun broken = run_in(started, CHECK + " --data " + quoted(data) + " --preview broken.png");
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("error: the preview was not drawn: mdl/pickaxe.bmf: "), std::string::npos) << broken.out;
    EXPECT_FALSE(std::filesystem::exists(started + "/broken.png"));
}

TEST(Check, RefusesWrongArguments)
{
    // Bad arguments and a missing folder exit with 2 and print to standard error; --help exits
    // with 0 and prints to standard output.
    const ToolRun unknown = run_in(SOURCE, CHECK + " --verbose");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("usage: quarrytop-check [--data DIR]"), std::string::npos) << unknown.err;
    const ToolRun absent = run_in(SOURCE, CHECK + " --data no-such-folder");
    EXPECT_EQ(absent.status, 2);
    EXPECT_NE(absent.err.find("no-such-folder: cannot enter the folder"), std::string::npos) << absent.err;
    const ToolRun help = run_in(SOURCE, CHECK + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("marker rays"), std::string::npos) << help.out;
}

}  // namespace

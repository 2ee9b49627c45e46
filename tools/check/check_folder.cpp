// One pass over the data folder: each file read as the game reads it, each
// refusal caught and printed, then the rules over what could be read.
#include "check/check_folder.h"

#include <cstdio>
#include <string>

#include "base/font_image.h"
#include "base/game_files.h"
#include "base/model_format.h"
#include "assetgen/models.h"
#include "base/wav_format.h"
#include "check/check_rules.h"
#include "check/finding.h"
#include "check/game_refusal.h"
#include "check/model_rules.h"
#include "check/texture_rules.h"
#include "world/ores.h"

namespace {

// About how many deposits the game draws at once in a wide view, and the
// one pickaxe: what a model's triangles are multiplied by in a frame.
constexpr int DEPOSITS_IN_VIEW = 100;

FolderFindings findings;

void report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    if (is_error_line(line))
        findings.errors++;
    else
        findings.warnings++;
}

// The game's own refusal of a file: an error.
void report_refusal(const GameRefusal& refusal)
{
    report("error: " + refusal.message);
}

void report_all(const Problems& problems)
{
    for (const std::string& problem : problems)
        report(problem);
}

void check_texture(const char* name)
{
    const std::string path = texture_path(name);
    const char* file = path.c_str();
    try {
        DecodedImage image = decode_square_image(file, "texture");
        Problems problems = texture_size_problems(file, image.width, image.height);
        const Problems sides = power_of_two_problems(file, image.width, image.height);
        problems.insert(problems.end(), sides.begin(), sides.end());
        // The atlas holds the ground and the marker; the others colour models.
        const Problems content = path == texture_path("icon")
                                     ? atlas_problems(file, image.pixels, image.width, image.height)
                                     : see_through_problems(file, image.pixels, image.width, image.height);
        problems.insert(problems.end(), content.begin(), content.end());
        free_image(image);
        report_all(problems);
    } catch (const GameRefusal& refusal) {
        report_refusal(refusal);
    }
}

void check_font()
{
    try {
        DecodedImage image = decode_font_image(FONT_PATH);
        const Problems problems = font_problems(FONT_PATH, image.pixels, image.width, image.height);
        free_image(image);
        report_all(problems);
    } catch (const GameRefusal& refusal) {
        report_refusal(refusal);
    }
}

// Reads a model as the game does and checks its texture names as the game's
// loader does; false when the file itself cannot be read.
bool check_model(const char* path, Model& model)
{
    try {
        model = read_model(path);
    } catch (const GameRefusal& refusal) {
        report_refusal(refusal);
        return false;
    }
    for (size_t i = 0; i < model.submeshes.size(); i++) {
        const std::string& name = model.submeshes[i].name;
        // A name with a NUL byte in it can equal no loaded name in full.
        if (name.find('\0') == std::string::npos && is_model_texture(name))
            continue;
        try {
            fail_texture_not_loaded(path, (int)i, name);
        } catch (const GameRefusal& refusal) {
            report_refusal(refusal);
        }
    }
    return true;
}

// Reads a sound as the game does.
void check_sound(const char* name)
{
    try {
        read_wav(sound_path(name).c_str());
    } catch (const GameRefusal& refusal) {
        report_refusal(refusal);
    }
}

}  // namespace

FolderFindings check_folder()
{
    findings = FolderFindings{};
    for (const char* name : LOADED_TEXTURES)
        check_texture(name);
    check_font();

    Model stages[4];
    bool all_stages = true;
    for (int stage = 0; stage < 4; stage++) {
        const char* path = ORE_MODEL_PATHS[stage];
        const bool read = check_model(path, stages[stage]);
        if (read) {
            report_all(winding_problems(path, stages[stage]));
            report_all(box_problems(path, stages[stage]));
            report_all(likeness_problems(path, stages[stage], gen::make_ore_model(stage), DEPOSITS_IN_VIEW));
            report_all(marker_ray_problems(path, stages[stage]));
        }
        all_stages = all_stages && read;
    }
    if (all_stages)
        report_all(stage_shrink_problems(stages));

    Model pickaxe;
    if (check_model(PICKAXE_MODEL_PATH, pickaxe)) {
        report_all(winding_problems(PICKAXE_MODEL_PATH, pickaxe));
        report_all(likeness_problems(PICKAXE_MODEL_PATH, pickaxe, gen::make_pickaxe_model(), 1));
        report_all(pickaxe_problems(PICKAXE_MODEL_PATH, pickaxe));
    }
    Model other;
    check_model(FLOOR_MODEL_PATH, other);
    check_model(WALL_MODEL_PATH, other);

    for (const char* name : SOUND_NAMES)
        check_sound(name);
    return findings;
}

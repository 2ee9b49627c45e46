// Writes every file of tex/, mdl/ and snd/ into a folder.
#include "assetgen/assets.h"

#include <filesystem>
#include <system_error>

#include "assetgen/font.h"
#include "assetgen/models.h"
#include "assetgen/sounds.h"
#include "assetgen/textures.h"
#include "base/fatal_error.h"
#include "base/game_files.h"
#include "base/wav_format.h"

namespace gen {

// The fixed texture and model paths come first, then one path per entry of SOUND_NAMES in that
// array's order, which is the order write_assets writes them.
const std::vector<std::string>& asset_paths()
{
    static const std::vector<std::string> paths = {
        "tex/ironOreNoise.png", "tex/wood.png",     "tex/metal.png",      "tex/icon.png",     "tex/font.png",
        "mdl/ore0.bmf",         "mdl/ore1.bmf",     "mdl/ore2.bmf",       "mdl/ore3.bmf",     "mdl/pickaxe.bmf",
        "mdl/floor.bmf",        "mdl/wall.bmf",
    };
    // Built once, on the first call, from the list above; the returned reference stays valid until
    // the program ends.
    static const std::vector<std::string> with_sounds = [] {
        std::vector<std::string> all = paths;
        for (const char* name : SOUND_NAMES)
            all.push_back(sound_path(name));
        return all;
    }();
    return with_sounds;
}

namespace {

// The error_code overload reports instead of throwing; parent folders are created too, and a
// folder that already exists is not an error.
void make_folder(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        fatal_errorf("%s: cannot create the folder: %s", path.c_str(), error.message().c_str());
}

}  // namespace

// The three folders come first because the writers below are handed full file paths under them.
void write_assets(const std::string& folder)
{
    make_folder(folder + "/tex");
    make_folder(folder + "/mdl");
    make_folder(folder + "/snd");
    write_png(folder + "/tex/ironOreNoise.png", make_ore_texture());
    write_png(folder + "/tex/wood.png", make_wood_texture());
    write_png(folder + "/tex/metal.png", make_metal_texture());
    write_png(folder + "/tex/icon.png", make_icon_atlas());
    write_png(folder + "/tex/font.png", make_font_image());
    // Stages 0 to 3 become ore0.bmf to ore3.bmf.
    for (int stage = 0; stage < 4; stage++)
        write_model((folder + "/mdl/ore" + std::to_string(stage) + ".bmf").c_str(), make_ore_model(stage));
    write_model((folder + "/mdl/pickaxe.bmf").c_str(), make_pickaxe_model());
    write_model((folder + "/mdl/floor.bmf").c_str(), make_floor_model());
    write_model((folder + "/mdl/wall.bmf").c_str(), make_wall_model());
    // Sound ids run from 0 to SOUND_COUNT - 1, and each id's file name comes from SOUND_NAMES at
    // that same index.
    for (int id = 0; id < SOUND_COUNT; id++)
        write_wav((folder + "/" + sound_path(SOUND_NAMES[id])).c_str(), make_sound((SoundId)id), 1);
}

}  // namespace gen

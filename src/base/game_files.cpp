// The names and files the game reads at start.
#include "base/game_files.h"

#include "base/fatal_error.h"

// Kept in loading order; the game reads each from tex/<name>.png, and is_model_texture accepts
// exactly these names plus the font's.
const char* const LOADED_TEXTURES[LOADED_TEXTURE_COUNT] = {"ironOreNoise", "wood", "metal", "icon"};
const char* const FONT_TEXTURE = "font";
const char* const FONT_PATH = "tex/font.png";
const char* const ORE_MODEL_PATHS[4] = {"mdl/ore0.bmf", "mdl/ore1.bmf", "mdl/ore2.bmf", "mdl/ore3.bmf"};
const char* const PICKAXE_MODEL_PATH = "mdl/pickaxe.bmf";
const char* const FLOOR_MODEL_PATH = "mdl/floor.bmf";
const char* const WALL_MODEL_PATH = "mdl/wall.bmf";

// Each name sits at the index of its SoundId, so a new sound needs its enumerator and its name at
// the same position, before SOUND_COUNT.
const char* const SOUND_NAMES[SOUND_COUNT] = {
    "swing", "strike", "strike_off", "crack", "break", "step0", "step1", "step2",
    "step3", "jump",   "land",       "torch_on", "torch_off", "fly_on", "fly_off",
};

std::string sound_path(const char* name)
{
    return std::string("snd/") + name + ".wav";
}

std::string texture_path(const char* name)
{
    return std::string("tex/") + name + ".png";
}

// Exact, case-sensitive comparison with each loaded texture in turn, then with the font texture.
bool is_model_texture(const std::string& name)
{
    for (const char* loaded : LOADED_TEXTURES)
        if (name == loaded)
            return true;
    return name == FONT_TEXTURE;
}

void fail_texture_not_loaded(const char* path, int submesh, const std::string& name)
{
    fatal_errorf("%s: submesh %d names the texture \"%s\", which is not loaded", path, submesh, name.c_str());
}

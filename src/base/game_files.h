#pragma once
// The names and files the game reads at start, relative to the folder it runs
// in, in one place for the game, the checker and the model tool.
#include <string>

// The textures load_textures reads from tex/<name>.png, in loading order.
constexpr int LOADED_TEXTURE_COUNT = 4;
extern const char* const LOADED_TEXTURES[LOADED_TEXTURE_COUNT];  // "ironOreNoise", "wood", "metal", "icon"

// The font image, registered as a texture too, under this name.
extern const char* const FONT_TEXTURE;  // "font"
extern const char* const FONT_PATH;     // "tex/font.png"

// The four ore stage models, ore0 (last four hits) to ore3 (fresh).
extern const char* const ORE_MODEL_PATHS[4];

// The other models.
extern const char* const PICKAXE_MODEL_PATH;
extern const char* const FLOOR_MODEL_PATH;
extern const char* const WALL_MODEL_PATH;

// The sounds, read from snd/<name>.wav at start after the models, in this
// order; the mixer plays them by these numbers.
enum SoundId {
    SOUND_SWING,       // the pickaxe through the air
    SOUND_STRIKE,      // a strike on the marker: it counts
    SOUND_STRIKE_OFF,  // a strike on the rock away from the marker
    SOUND_CRACK,       // a deposit drops to its next stage
    SOUND_BREAK,       // a deposit's last hit
    SOUND_STEP0,       // footsteps on grass, taken in turn
    SOUND_STEP1,
    SOUND_STEP2,
    SOUND_STEP3,
    SOUND_JUMP,
    SOUND_LAND,
    SOUND_TORCH_ON,
    SOUND_TORCH_OFF,
    SOUND_FLY_ON,
    SOUND_FLY_OFF,
    SOUND_COUNT
};
extern const char* const SOUND_NAMES[SOUND_COUNT];  // "swing", "strike", ...

// "snd/<name>.wav".
std::string sound_path(const char* name);

// "tex/<name>.png".
std::string texture_path(const char* name);

// Whether a model's submesh may name this texture: one of LOADED_TEXTURES or
// FONT_TEXTURE, which are all loaded before any model.
bool is_model_texture(const std::string& name);

// The game's refusal of a model whose submesh names a texture that is not
// loaded: ends through fatal_error naming the file, the submesh and the name.
[[noreturn]] void fail_texture_not_loaded(const char* path, int submesh, const std::string& name);

#pragma once
// The game's sounds, synthesised: filtered noise, decaying partials and pitch
// sweeps, in the game's one format (mono, 16-bit, SOUND_RATE).
#include <cstdint>
#include <vector>

#include "base/game_files.h"

namespace gen {

// The samples of one of the game's sounds.
std::vector<int16_t> make_sound(SoundId id);

}  // namespace gen

#pragma once
// The game's sounds in memory, read from snd/ at start.
#include "base/game_files.h"
#include "base/wav_format.h"

extern Sound sound_bank[SOUND_COUNT];  // empty until load_sounds

// Reads every snd/<name>.wav of SOUND_NAMES; a missing or malformed file ends
// the start through fatal_error naming it.
void load_sounds();

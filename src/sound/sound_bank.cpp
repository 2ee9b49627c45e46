// The game's sounds, read once at start.
#include "sound/sound_bank.h"

Sound sound_bank[SOUND_COUNT];

void load_sounds()
{
    for (int id = 0; id < SOUND_COUNT; id++)
        sound_bank[id] = read_wav(sound_path(SOUND_NAMES[id]).c_str());
}

#pragma once
// The Linux layer's gamepad: SDL's game controller API (with SDL's mapping
// database), one pad at a time, picked up and dropped as it comes and goes.
union SDL_Event;

// Starts SDL's game controllers and opens a pad already connected. Without
// them (no device access) the game simply plays without a pad.
void sdl_pad_start();

// A pad connected or removed while the game runs.
void sdl_pad_event(const SDL_Event& event);

// Reads the pad (at rest without one, or while the window lacks the focus)
// and passes it to the input handlers; true when it asks the game to end.
bool sdl_pad_pass();

#pragma once
// The sound side of the platform interface, beside base/platform.h: one
// output of 16-bit stereo at SOUND_RATE that the frame loop keeps fed from
// the game's own thread. Each platform layer implements it (sdl_audio.cpp,
// win32_audio.cpp, web_audio.cpp). Where no device can be opened the game
// plays on silently; nothing of it is an error.
#include <cstdint>

// Opens the system's default output; false where there is none.
bool platform_audio_open();

// Frames handed to the output and not yet played.
int platform_audio_queued_frames();

// Appends `frames` frames (left, right, left, ...) to what the output plays.
void platform_audio_queue(const int16_t* stereo, int frames);

// Whether the game's window has the keyboard focus; without it the game is
// silent.
bool platform_window_focused();

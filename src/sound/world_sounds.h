#pragma once
// The world's events become voices: the player's own sounds centred, a
// deposit's heard from its marker by the camera.

// Starts a voice for every event in the world's record, then empties it.
void play_world_events();

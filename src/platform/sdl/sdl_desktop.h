#pragma once
// The Linux window as a program of its desktop: the full-screen switch (F11,
// Alt+Enter) and the game's icon.

// Between the window and the whole screen of its monitor (SDL's desktop full
// screen: borderless, no mode change); back to the window's earlier size and
// place.
void sdl_toggle_full_screen();

// Puts the game's icon on the window.
void sdl_set_game_icon();

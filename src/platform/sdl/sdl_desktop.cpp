// The Linux window as a program of its desktop: the full-screen switch and
// the game's icon.
#include "platform/sdl/sdl_desktop.h"

#include <SDL.h>

#include "base/fatal_error.h"
#include "platform/sdl/sdl_window.h"

// Made at build time from tex/icon.png (cmake/GameIcon.cmake).
extern const unsigned char sdl_game_icon_rgba[];

namespace {

constexpr int ICON_SIZE = 64;

}  // namespace

void sdl_toggle_full_screen()
{
    const bool full = (SDL_GetWindowFlags(sdl_main_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The frame loop reads the new client size on its next pass. A refusal
    // leaves the window as it was, which the player sees.
    SDL_SetWindowFullscreen(sdl_main_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void sdl_set_game_icon()
{
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom((void*)sdl_game_icon_rgba, ICON_SIZE, ICON_SIZE, 32,
                                                           ICON_SIZE * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon)
        fatal_errorf("Cannot make the window's icon: %s", SDL_GetError());
    SDL_SetWindowIcon(sdl_main_window, icon);
    SDL_FreeSurface(icon);
}

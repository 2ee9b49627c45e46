// The input half of the Linux layer: SDL's events become the same calls the
// Windows window procedure makes, with the same virtual-key codes.
#include <SDL.h>

#include "base/platform.h"
#include "platform/sdl/sdl_desktop.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_pad.h"
#include "platform/sdl/sdl_window.h"
#include "world/input.h"

namespace {

int virtual_key_of_layout(SDL_Keycode key)
{
    // Letters and digits by their upper-case character, as Windows codes them.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    switch (key) {
    case SDLK_ESCAPE: return KEY_ESCAPE;
    case SDLK_SPACE: return KEY_SPACE;
    default: return 0;
    }
}

// The main block's letter, digit, Space and Escape keys by their place on a
// US keyboard.
int virtual_key_of_place(SDL_Scancode scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_ESCAPE: return KEY_ESCAPE;
    case SDL_SCANCODE_SPACE: return KEY_SPACE;
    default: return 0;
    }
}

SDL_Scancode place_of_virtual_key(int virtual_key)
{
    if (virtual_key >= 'A' && virtual_key <= 'Z')
        return (SDL_Scancode)(SDL_SCANCODE_A + (virtual_key - 'A'));
    if (virtual_key >= '1' && virtual_key <= '9')
        return (SDL_Scancode)(SDL_SCANCODE_1 + (virtual_key - '1'));
    switch (virtual_key) {
    case '0': return SDL_SCANCODE_0;
    case KEY_ESCAPE: return SDL_SCANCODE_ESCAPE;
    case KEY_SPACE: return SDL_SCANCODE_SPACE;
    default: return SDL_SCANCODE_UNKNOWN;
    }
}

}  // namespace

int virtual_key_of(SDL_Keycode key, SDL_Scancode scancode)
{
    const int by_layout = virtual_key_of_layout(key);
    if (by_layout != 0)
        return by_layout;
    // Only a character beyond ASCII goes by its place, as Windows gives the
    // letters of such a layout the Latin virtual keys of their places; an
    // ASCII mark where a US keyboard has a letter (a Dvorak comma on the W
    // key) stays a key of its own, as on Windows. Keys without a character
    // have SDLK_SCANCODE_MASK set.
    if (key < 0x80 || (key & SDLK_SCANCODE_MASK) != 0)
        return 0;
    return virtual_key_of_place(scancode);
}

SDL_Keycode sdl_key_of(int virtual_key)
{
    if (virtual_key >= 'A' && virtual_key <= 'Z')
        return SDLK_a + (virtual_key - 'A');
    if (virtual_key >= '0' && virtual_key <= '9')
        return SDLK_0 + (virtual_key - '0');
    switch (virtual_key) {
    case KEY_ESCAPE: return SDLK_ESCAPE;
    case KEY_SPACE: return SDLK_SPACE;
    default: return SDLK_UNKNOWN;
    }
}

bool platform_key_down(int key)
{
    const SDL_Keycode sdl_key = sdl_key_of(key);
    if (sdl_key == SDLK_UNKNOWN)
        return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // A layout without the key (Cyrillic has no W) has it at its place, as
    // the key events do.
    SDL_Scancode scancode = SDL_GetScancodeFromKey(sdl_key);
    if (scancode == SDL_SCANCODE_UNKNOWN)
        scancode = place_of_virtual_key(key);
    return scancode > SDL_SCANCODE_UNKNOWN && scancode < count && state[scancode] != 0;
}

namespace {

// Escape and the close request end the game as on Windows, where they post
// the quit message: it comes up once the events already waiting have been
// handled. (An event pushed now would land behind the end mark of SDL's
// current polling round and wait for the next pass.)
bool quit_requested;

void request_quit()
{
    quit_requested = true;
}

// F11, and Enter with Alt, as on the other builds.
bool full_screen_key(const SDL_KeyboardEvent& event)
{
    const SDL_Keycode key = event.keysym.sym;
    return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.keysym.mod & KMOD_ALT) != 0);
}

void key_down(const SDL_KeyboardEvent& event)
{
    if (full_screen_key(event)) {
        if (event.repeat == 0)  // held down it would flicker
            sdl_toggle_full_screen();
        return;
    }
    // Auto-repeats included: each acts as a fresh press.
    const int key = virtual_key_of(event.keysym.sym, event.keysym.scancode);
    if (key == KEY_ESCAPE)
        request_quit();
    else if (key != 0)
        key_pressed(key);
}

void key_up(const SDL_KeyboardEvent& event)
{
    key_released(virtual_key_of(event.keysym.sym, event.keysym.scancode));
}

}  // namespace

bool platform_drain_messages(int* exit_code)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            // The rest of the queue is left alone: the program is ending.
            *exit_code = 0;
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                request_quit();
            break;
        case SDL_KEYDOWN: key_down(event.key); break;
        case SDL_KEYUP: key_up(event.key); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                left_button_pressed();
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: sdl_pad_event(event); break;
        case SDL_MOUSEMOTION:
            // Relative motion: raw counts once the relative mode is on.
            mouse_look(event.motion.xrel, event.motion.yrel);
            break;
        default: break;
        }
    }
    if (sdl_pad_pass())
        request_quit();
    if (quit_requested) {
        quit_requested = false;
        *exit_code = 0;
        return true;
    }
    return false;
}

void platform_capture_cursor()
{
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetWindowGrab(sdl_main_window, SDL_TRUE);
}

void platform_register_raw_input()
{
    // Hidden, held in the window, and relative motion straight from the
    // device rather than from cursor positions.
    SDL_SetRelativeMouseMode(SDL_TRUE);
    // And the pads, beside the mouse.
    sdl_pad_start();
}

// The Linux game with a virtual gamepad plugged in (SDL's virtual joystick),
// driven by lines on standard input, for the end-to-end pad test:
//   axis I V     sets the controller axis I (SDL_GameControllerAxis) to V
//   button I V   sets the controller button I (SDL_GameControllerButton)
//   state        prints "state X Y Z SWING" (the player's feet, and 1 while a
//                swing is under way)
// Commands are read when SDL updates the pad, on the game's own thread
// between passes, so the state printed is never caught mid-tick.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "main/game.h"
#include "platform/sdl/sdl_heap.h"
#include "world/mining.h"
#include "world/movement.h"

namespace {

SDL_Joystick* virtual_pad;
std::string pending;  // standard input read but not yet a whole line

void run_command(const std::string& line)
{
    int index = 0, value = 0;
    if (std::sscanf(line.c_str(), "axis %d %d", &index, &value) == 2) {
        SDL_JoystickSetVirtualAxis(virtual_pad, index, (Sint16)value);
    } else if (std::sscanf(line.c_str(), "button %d %d", &index, &value) == 2) {
        SDL_JoystickSetVirtualButton(virtual_pad, index, (Uint8)value);
    } else if (line == "state") {
        std::printf("state %.4f %.4f %.4f %d\n", player.position.x, player.position.y, player.position.z,
                    swing_active ? 1 : 0);
        std::fflush(stdout);
    } else if (!line.empty()) {
        std::fprintf(stderr, "virtual_pad_game: unknown command \"%s\"\n", line.c_str());
        std::exit(3);
    }
}

void SDLCALL read_commands(void*)
{
    char buffer[256];
    ssize_t got;
    while ((got = read(STDIN_FILENO, buffer, sizeof buffer)) > 0)
        pending.append(buffer, (size_t)got);
    size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
        run_command(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
}

}  // namespace

int main()
{
    keep_freed_memory();
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "virtual_pad_game: no game controllers: %s\n", SDL_GetError());
        return 3;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Quarrytop test pad";
    desc.Update = read_commands;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    virtual_pad = device < 0 ? nullptr : SDL_JoystickOpen(device);
    if (!virtual_pad) {
        std::fprintf(stderr, "virtual_pad_game: cannot attach a virtual pad: %s\n", SDL_GetError());
        return 3;
    }
    return run_game();
}

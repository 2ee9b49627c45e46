// The frame tool in the browser: the game's world on the page's WebGL 1
// context, a scene script run against it, and one frame of the given size
// read back and handed to the page as window.shotFrame ({ width, height,
// rgb: base64 of the RGB rows, top row first }) for the tests to compare
// with the desktop's pictures. Arguments: SCRIPT WIDTH HEIGHT; the game data
// comes packed with the program under /quarrytop.
#include <emscripten/emscripten.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/fatal_error.h"
#include "base/platform.h"
#include "replay/replay_script.h"
#include "shot/shot_world.h"
#include "world/movement.h"

namespace {

// Base64 in slices, as String.fromCharCode takes a bounded number of arguments.
EM_JS(void, hand_to_page, (int width, int height, const uint8_t* rgb), {
    const bytes = HEAPU8.subarray(rgb, rgb + width * height * 3);
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    window.shotFrame = {width: width, height: height, rgb: btoa(text)};
});

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        fatal_error("usage: web_shot SCRIPT WIDTH HEIGHT");
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    if (width < 1 || width > 800 || height < 1 || height > 600)
        fatal_error("web_shot: the frame must fit the 800 x 600 canvas");

    platform_open_window();
    // The data pack linked into this program puts tex/ and mdl/ there.
    if (chdir("/quarrytop") != 0)
        fatal_errorf("/quarrytop: cannot enter the data folder (%s)", std::strerror(errno));
    start_world();
    hold_counters("ticks: 60", "frames: 60");
    FILE* script = std::fopen(argv[1], "r");
    if (!script)
        fatal_errorf("%s: cannot open the script (%s)", argv[1], std::strerror(errno));
    run_replay_script(script, argv[1], stdout);
    std::fclose(script);
    // As every pass of the game's loop does before it draws.
    place_camera();
    const Frame frame = compose_and_read(width, height);

    hand_to_page(frame.width, frame.height, frame.rgb.data());
    return 0;
}

// The browser's full-screen switch: the page's Fullscreen API on the canvas,
// whose drawing buffer then follows its displayed size (the frame loop reads
// it every pass), and back to 800 x 600.
#include <emscripten/html5.h>

#include <cstring>

#include "platform/web/web_input.h"

bool web_full_screen_key(const EmscriptenKeyboardEvent* event)
{
    return std::strcmp(event->key, "F11") == 0 ||
           (event->altKey && (std::strcmp(event->key, "Enter") == 0 || std::strcmp(event->code, "Enter") == 0 ||
                              std::strcmp(event->code, "NumpadEnter") == 0));
}

void web_toggle_full_screen()
{
    EmscriptenFullscreenChangeEvent status;
    if (emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen) {
        // emscripten gives the canvas its earlier size back.
        emscripten_exit_fullscreen();
        return;
    }
    // Stretched over the screen, with as many drawing-buffer pixels as the
    // screen shows. A browser grants full screen only inside the key's own
    // handler, which the library arranges when told to defer.
    EmscriptenFullscreenStrategy strategy{};
    strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
    strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
    strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
    emscripten_request_fullscreen_strategy("#canvas", EM_TRUE, &strategy);
}

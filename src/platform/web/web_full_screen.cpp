// The browser's full-screen switch: the page's Fullscreen API on the canvas,
// whose drawing buffer then follows its displayed size (the frame loop reads
// it every pass), and back to 800 x 600.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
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

void web_follow_full_screen()
{
    EmscriptenFullscreenChangeEvent status;
    if (emscripten_get_fullscreen_status(&status) != EMSCRIPTEN_RESULT_SUCCESS || !status.isFullscreen)
        return;
    // The library sizes the buffer from the screen's reported size, which is
    // not always the size the canvas is shown at (a browser window that is
    // not the whole screen, a headless one): the shown size decides.
    double shown_width = 0.0, shown_height = 0.0;
    emscripten_get_element_css_size("#canvas", &shown_width, &shown_height);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = (int)std::lround(shown_width * ratio), height = (int)std::lround(shown_height * ratio);
    int now_width = 0, now_height = 0;
    emscripten_get_canvas_element_size("#canvas", &now_width, &now_height);
    if (width > 0 && height > 0 && (width != now_width || height != now_height))
        emscripten_set_canvas_element_size("#canvas", width, height);
}

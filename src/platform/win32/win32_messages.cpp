// The message drain of each pass (the window's messages, then the pad), and
// the clock.
#include "base/platform.h"
#include "platform/win32/win32_platform.h"

bool platform_drain_messages(int* exit_code)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The rest of the queue is left alone: the program is ending.
        if (message.message == WM_QUIT) {
            *exit_code = static_cast<int>(message.wParam);
            return true;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Where raw motion is made from the pointer's motion (Wine), a pointer
    // stopped at the edge of its clip would stop the turning: it goes back
    // to the middle every pass, out of sight.
    centre_cursor();
    // Start and Back end the game as Escape does: the window closes, and the
    // quit message comes at the next pass.
    if (win32_pad_pass())
        SendMessageW(main_window, WM_CLOSE, 0, 0);
    return false;
}

int64_t platform_counter()
{
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart;
}

int64_t platform_counter_frequency()
{
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
}

void platform_sleep_ms(int milliseconds)
{
    Sleep(static_cast<DWORD>(milliseconds));
}

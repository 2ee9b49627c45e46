// The Windows window as a program of its system: the full-screen switch (a
// popup over the whole monitor the window is on, no mode change) and the
// client area that grows with the display's scale.
#include "base/client_size.h"
#include "platform/win32/win32_platform.h"

namespace {

constexpr UINT DPI_CHANGED = 0x02E0;  // WM_DPICHANGED, Windows 8.1 on

bool full_screen;
WINDOWPLACEMENT window_placement;  // the window's place while full screen

void enter_full_screen(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    window_placement.length = sizeof window_placement;
    if (!GetWindowPlacement(window, &window_placement) ||
        !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return;  // the window stays as it is, which the player sees
    const RECT& r = monitor.rcMonitor;
    SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    // The move brings WM_MOVE and WM_SIZE, which put the pointer's clip on
    // the new client area.
    SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    full_screen = true;
}

void leave_full_screen(HWND window)
{
    SetWindowLongPtrW(window, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetWindowPlacement(window, &window_placement);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    full_screen = false;
}

void toggle_full_screen(HWND window)
{
    if (full_screen)
        leave_full_screen(window);
    else
        enter_full_screen(window);
}

}  // namespace

bool desktop_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result)
{
    const bool first_press = (lparam & (1 << 30)) == 0;  // not an auto-repeat
    const bool alt = (lparam & (1 << 29)) != 0;
    switch (message) {
    case WM_KEYDOWN:
        if (wparam != VK_F11)
            return false;
        if (first_press)
            toggle_full_screen(window);
        *result = 0;
        return true;
    case WM_SYSKEYDOWN:
        if (wparam != VK_RETURN || !alt)
            return false;  // Alt+F4 and the rest: the default handling
        if (first_press)
            toggle_full_screen(window);
        *result = 0;
        return true;
    case WM_SYSCHAR:
        // The character of Alt+Enter: the default handling looks for a menu
        // key and, finding none, beeps.
        if (wparam != '\r')
            return false;
        *result = 0;
        return true;
    case DPI_CHANGED: {
        // Moved to a monitor of another scale (or the scale changed): the
        // size Windows suggests keeps the client area at the same size in
        // the new scale. Full screen, the window covers its monitor instead.
        if (full_screen) {
            leave_full_screen(window);
            enter_full_screen(window);
        } else {
            const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        *result = 0;
        return true;
    }
    default: return false;
    }
}

SIZE scaled_start_client()
{
    // The process is aware of the scale (its manifest says so), so Windows
    // does not stretch its pixels: it asks for more of them instead.
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    return SIZE{MulDiv(START_CLIENT_WIDTH, dpi, 96), MulDiv(START_CLIENT_HEIGHT, dpi, 96)};
}

// The OpenGL 2.0 context on the window. The pixel format with depth and
// stencil bits and the versioned context need two WGL extensions, which can
// only be fetched with some context current, so a throw-away window and
// context come first.
#include "base/fatal_error.h"
#include "base/gl_version.h"
#include "base/platform.h"
#include "gfx/gl_functions.h"
#include "platform/win32/win32_platform.h"

namespace {

using ChoosePixelFormatArb = BOOL(WINAPI*)(HDC dc, const int* int_attributes, const FLOAT* float_attributes,
                                            UINT max_formats, int* formats, UINT* format_count);
using CreateContextAttribsArb = HGLRC(WINAPI*)(HDC dc, HGLRC share, const int* attributes);
using SwapIntervalExt = BOOL(WINAPI*)(int interval);

// The three WGL extension entry points, fetched once through the
// throw-away context.
struct WglExtensions {
    ChoosePixelFormatArb ChoosePixelFormatARB;
    CreateContextAttribsArb CreateContextAttribsARB;
    SwapIntervalExt SwapIntervalEXT;
};
// Filled once by fetch_wgl_extensions. The two calls below go through it without a null check
// because that function ends the game when either is null; SwapIntervalEXT may stay null and is
// checked where it is used.
WglExtensions wgl;

// Casts the address from platform_gl_proc_address to the typed pointer. A null answer stays null,
// which the checks after the fetch test.
template <typename Function>
Function wgl_proc(const char* name)
{
    return reinterpret_cast<Function>(platform_gl_proc_address(name));
}

void fetch_wgl_extensions()
{
    // A window of the predefined STATIC class needs no class of its own registered. It is never
    // shown; it exists only to lend a device context to the throw-away context.
    HWND dummy = CreateWindowExW(0, L"STATIC", L"DummyWindow", 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    if (dummy == nullptr)
        fatal_errorf("Could not create the start-up window that fetches the WGL extensions (CreateWindowExW, error %lu)",
                     GetLastError());
    HDC dc = GetDC(dummy);

    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 24;
    // The closest match to a descriptor that asks for no depth or stencil bits. It serves only the
    // throw-away context, so any OpenGL format will do.
    const int format = ChoosePixelFormat(dc, &descriptor);
    if (format == 0)
        fatal_error("No OpenGL pixel format for the start-up window (ChoosePixelFormat): is an OpenGL driver installed?");
    // Fills the descriptor with the chosen format's full description, which SetPixelFormat is then
    // given.
    DescribePixelFormat(dc, format, sizeof descriptor, &descriptor);
    if (!SetPixelFormat(dc, format, &descriptor))
        fatal_errorf("Could not set the pixel format of the start-up window (SetPixelFormat, error %lu)", GetLastError());
    HGLRC context = wglCreateContext(dc);
    if (context == nullptr)
        fatal_errorf("Could not create the start-up OpenGL context (wglCreateContext, error %lu)", GetLastError());
    if (!wglMakeCurrent(dc, context))
        fatal_errorf("Could not make the start-up OpenGL context current (wglMakeCurrent, error %lu)", GetLastError());

    // wglGetProcAddress answers only while a context is current, so the three entry points are
    // fetched before the throw-away context is released.
    wgl.ChoosePixelFormatARB = wgl_proc<ChoosePixelFormatArb>("wglChoosePixelFormatARB");
    wgl.CreateContextAttribsARB = wgl_proc<CreateContextAttribsArb>("wglCreateContextAttribsARB");
    wgl.SwapIntervalEXT = wgl_proc<SwapIntervalExt>("wglSwapIntervalEXT");

    // The context is made non-current before it is deleted, and the device context is released
    // before its window is destroyed. The null checks come after this clean-up, so a failure
    // leaves nothing behind.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    ReleaseDC(dummy, dc);
    DestroyWindow(dummy);

    if (wgl.ChoosePixelFormatARB == nullptr)
        fatal_error("The OpenGL driver lacks wglChoosePixelFormatARB, needed to choose a pixel format with depth and "
                    "stencil bits");
    if (wgl.CreateContextAttribsARB == nullptr)
        fatal_error("The OpenGL driver lacks wglCreateContextAttribsARB, needed to create an OpenGL 2.0 context");
}

// Asks for at most one format matching every attribute in the zero-terminated list. A window's
// pixel format can be set only once, so this must run on window_dc before any context is created
// on it.
void set_window_pixel_format()
{
    const int attributes[] = {
        0x2001, 1,       // WGL_DRAW_TO_WINDOW_ARB
        0x2010, 1,       // WGL_SUPPORT_OPENGL_ARB
        0x2011, 1,       // WGL_DOUBLE_BUFFER_ARB
        0x2013, 0x202B,  // WGL_PIXEL_TYPE_ARB: WGL_TYPE_RGBA_ARB
        0x2014, 24,      // WGL_COLOR_BITS_ARB
        0x2022, 24,      // WGL_DEPTH_BITS_ARB
        0x2023, 8,       // WGL_STENCIL_BITS_ARB
        0,
    };
    int format = 0;
    UINT format_count = 0;
    // The call can succeed and still match nothing, so the count is tested as well as the result.
    if (!wgl.ChoosePixelFormatARB(window_dc, attributes, nullptr, 1, &format, &format_count) || format_count == 0)
        fatal_error("No pixel format with 24-bit colour, 24-bit depth and 8-bit stencil, double-buffered "
                    "(wglChoosePixelFormatARB)");
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    DescribePixelFormat(window_dc, format, sizeof descriptor, &descriptor);
    if (!SetPixelFormat(window_dc, format, &descriptor))
        fatal_errorf("Could not set the pixel format of the window \"Quarrytop\" (SetPixelFormat, error %lu)",
                     GetLastError());
}

// With no profile or flags requested, the driver may answer with a later version. The GL_VERSION
// string is then read back and checked.
void create_gl_2_0_context()
{
    const int attributes[] = {
        0x2091, 2,  // WGL_CONTEXT_MAJOR_VERSION_ARB
        0x2092, 0,  // WGL_CONTEXT_MINOR_VERSION_ARB
        0,
    };
    // A null share context means the new context shares no objects with another.
    HGLRC context = wgl.CreateContextAttribsARB(window_dc, nullptr, attributes);
    if (context == nullptr)
        fatal_errorf("Could not create an OpenGL 2.0 context (wglCreateContextAttribsARB, error 0x%lx)",
                     GetLastError());
    if (!wglMakeCurrent(window_dc, context))
        fatal_errorf("Could not make the OpenGL context current (wglMakeCurrent, error %lu)", GetLastError());
    // glGetString needs a current context, hence it comes after wglMakeCurrent.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!gl_version_at_least_2_0(version))
        fatal_errorf("OpenGL 2.0 is not available: the driver offers version %s", version ? version : "(none)");
}

}  // namespace

// The order matters. The extensions need the throw-away context, the window's pixel format must be
// set before a context is made on it, and gl_load_functions resolves through
// platform_gl_proc_address, which needs the real context current. The window is shown only once
// the context exists.
void platform_open_window()
{
    fetch_wgl_extensions();
    register_window_class();
    create_main_window();
    set_window_pixel_format();
    create_gl_2_0_context();
    gl_load_functions();
    // One vertical blank per swap; a driver without the extension just
    // presents unpaced.
    if (wgl.SwapIntervalEXT != nullptr)
        wgl.SwapIntervalEXT(1);
    ShowWindow(main_window, SW_SHOWDEFAULT);
}

void* platform_gl_proc_address(const char* name)
{
    PROC proc = wglGetProcAddress(name);
    // Some drivers answer a small number instead of null for a name they
    // do not have.
    const intptr_t value = reinterpret_cast<intptr_t>(proc);
    // For example, an answer of 2 or -1 counts as missing and becomes nullptr, so callers see the
    // same null either way.
    if (value >= -1 && value <= 3)
        return nullptr;
    return reinterpret_cast<void*>(proc);
}

void platform_swap_buffers()
{
    SwapBuffers(window_dc);
}

int32_t platform_refresh_rate()
{
    // 0 and 1 stand for the hardware's default rate, which is not told.
    const int rate = GetDeviceCaps(window_dc, VREFRESH);
    // A rate of 0 means unknown, as on the other layers.
    return rate > 1 ? rate : 0;
}

// The checker's error and warning lines.
#include "check/finding.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Formats into a fixed 1024-character buffer, so a longer message is cut short by vsnprintf, and
// then puts the prefix in front of it.
std::string formatted(const char* prefix, const char* format, va_list args)
{
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    return std::string(prefix) + text;
}

}  // namespace

std::string error_line(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = formatted("error: ", format, args);
    va_end(args);
    return line;
}

std::string warning_line(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = formatted("warning: ", format, args);
    va_end(args);
    return line;
}

// Checks the first seven characters against the exact prefix error_line adds, so any other line,
// including each warning_line, counts as not an error.
bool is_error_line(const std::string& line)
{
    return line.compare(0, 7, "error: ") == 0;
}

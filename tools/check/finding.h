#pragma once
// The lines the checker prints: "error: FILE: ..." where the game would draw
// it wrong or cannot use it, "warning: FILE: ..." where it will look or run
// worse. Every rule makes its lines with these.
#include <string>

// MinGW's C++ library formats with its own C99 printf (%zu and all), which
// the compiler checks as gnu_printf; plain printf there means Microsoft's.
#if defined(__MINGW32__)
#define QUARRYTOP_PRINTF(a, b) __attribute__((format(gnu_printf, a, b)))
#elif defined(__GNUC__)
#define QUARRYTOP_PRINTF(a, b) __attribute__((format(printf, a, b)))
#else
#define QUARRYTOP_PRINTF(a, b)
#endif

std::string error_line(const char* format, ...) QUARRYTOP_PRINTF(1, 2);
std::string warning_line(const char* format, ...) QUARRYTOP_PRINTF(1, 2);

// Whether a line is an error (else a warning).
bool is_error_line(const std::string& line);

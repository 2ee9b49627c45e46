// quarrytop-check: is a data folder playable? Reads what the game reads at
// start, without a window, and reports every problem, not only the first.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "assetgen/contact_sheet.h"
#include "check/check_folder.h"
#include "check/game_refusal.h"

namespace {

// Printed to stdout for --help or -h, and to stderr after any argument problem.
const char* const USAGE =
    "usage: quarrytop-check [--data DIR] [--preview OUT.png]\n"
    "\n"
    "Reads every file the game reads at start (tex/ironOreNoise.png, tex/wood.png,\n"
    "tex/metal.png, tex/icon.png, tex/font.png, mdl/ore0.bmf .. mdl/ore3.bmf,\n"
    "mdl/pickaxe.bmf, mdl/floor.bmf, mdl/wall.bmf) from DIR (default: the current\n"
    "folder) with the game's own readers, and prints one line for each problem,\n"
    "naming the file that causes it and what to do. Errors are what the game\n"
    "would draw wrong or cannot use: first whatever would stop the game at\n"
    "start (with the game's own message), then\n"
    "  - a texture that is not square or larger than 4096 x 4096 pixels;\n"
    "  - the font not 128 x 128, or without ink in the cells of the characters\n"
    "    33..126 (8 x 8 pixels, 16 to a row from the bottom left), or with ink\n"
    "    past them;\n"
    "  - see-through texels in a model's texture (ironOreNoise, wood, metal);\n"
    "  - an atlas (icon) whose marker tile has no transparency, or whose texels\n"
    "    just past the ground tiles stand out in colour from the tile they\n"
    "    border (specks in the ground);\n"
    "  - a model inside out or wound both ways; an ore stage whose collision\n"
    "    box misses most of it or reaches far past it; a model turned from the\n"
    "    axes of the game's own;\n"
    "  - an ore stage that one of the 32 marker rays misses (it could never be\n"
    "    mined); the stages not shrinking from ore3 to ore0 (blamed on the\n"
    "    stage out of place);\n"
    "  - the pickaxe in the hand past the picture's left, right or top edges.\n"
    "Warnings are what will look or run worse:\n"
    "  - a texture side that is not a power of two (the browser build cannot\n"
    "    repeat it);\n"
    "  - a model far from the size of the game's own, or with so many more\n"
    "    triangles that it will cost frames.\n"
    "\n"
    "--preview OUT.png  also draws the folder's four deposit stages, the ground\n"
    "                   tiles and the pickaxe at rest and swinging into OUT.png,\n"
    "                   the way the game draws them (when the files can be read).\n"
    "\n"
    "Exit status: 0 when the folder is playable (there may be warnings), 1 when\n"
    "an error was found or the preview could not be drawn, 2 for wrong\n"
    "arguments.\n";

// Exits with status 2, the status the usage text gives for wrong arguments. Because it never
// returns, main can call it where a value or a following step would otherwise be needed.
[[noreturn]] void usage_error(const char* problem)
{
    std::fprintf(stderr, "quarrytop-check: %s\n\n%s", problem, USAGE);
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data = ".";
    std::string preview;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        // An option given as the last argument has no value, so it falls through to the
        // unexpected-argument error, just as an unknown argument does. A repeated option keeps its
        // last value.
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            data = argv[++i];
        else if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc)
            // Named from where the checker was started, not from the folder
            // it moves into.
            preview = std::filesystem::absolute(argv[++i]).string();
        else
            usage_error((std::string("unexpected argument \"") + argv[i] + "\"").c_str());
    }
    // The game reads its files relative to the folder it runs in; so does
    // the check, so that its messages name the files as the game does.
    std::error_code error;
    // The error_code overload reports a missing or unreadable folder as a usage error (status 2)
    // and does not throw. This must come after the preview path is made absolute, because a
    // relative path would otherwise be resolved inside the data folder.
    std::filesystem::current_path(data, error);
    if (error)
        usage_error((data + ": cannot enter the folder (" + error.message() + ")").c_str());

    // check_folder prints its own finding lines, and only the counts come back. Those counts alone
    // decide the summary and the exit status.
    const FolderFindings found = check_folder();
    bool drawn = true;
    if (!preview.empty()) {
        // Only a GameRefusal is caught here. A preview that fails prints an error line, but it is
        // not added to found.errors, so the summary can still call the folder playable.
        try {
            gen::write_folder_preview(preview);
            std::printf("preview: %s\n", preview.c_str());
        } catch (const GameRefusal& refusal) {
            std::printf("error: the preview was not drawn: %s\n", refusal.message.c_str());
            drawn = false;
        }
    }
    // Adds an "s" except for exactly one, giving forms such as "1 error", "0 warnings" or "3
    // warnings".
    auto count = [](int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    // With any error the status is 1, whatever happened to the preview. The summary names the
    // folder as it was given to --data, not as an absolute path.
    if (found.errors > 0) {
        std::printf("%s: %s, %s\n", data.c_str(), count(found.errors, "error").c_str(),
                    count(found.warnings, "warning").c_str());
        return 1;
    }
    if (found.warnings > 0)
        std::printf("%s: playable, with %s\n", data.c_str(), count(found.warnings, "warning").c_str());
    else
        std::printf("%s: playable\n", data.c_str());
    // A playable folder whose preview could not be drawn still exits with 1, as the usage text
    // promises.
    return drawn ? 0 : 1;
}

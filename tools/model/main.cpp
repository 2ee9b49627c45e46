// quarrytop-model: the game's .bmf models to and from Wavefront OBJ, and what
// a model holds. Refused input ends with status 1 and writes nothing; wrong
// arguments end with the usage and status 2.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assetgen/models.h"
#include "base/fatal_error.h"
#include "base/model_format.h"
#include "model/model_info.h"
#include "model/obj_export.h"
#include "model/obj_import.h"

namespace {

// Printed whole on stdout for --help and -h, and on stderr after the problem for every
// usage_error. It describes the import rules that obj_import and the modules it calls carry out,
// so a change to those rules needs a matching change here.
const char* const USAGE =
    "usage: quarrytop-model info FILE.bmf\n"
    "       quarrytop-model import IN.obj OUT.bmf [--texture NAME] [--map MATERIAL=NAME]...\n"
    "                                             [--scale S] [--box CX,CY,CZ,HX,HY,HZ]\n"
    "       quarrytop-model export IN.bmf OUT.obj\n"
    "       quarrytop-model --help\n"
    "\n"
    "info    prints the vertex and triangle counts, each submesh (texture name,\n"
    "        first vertex, vertex count), the collision box, the extent of the\n"
    "        vertices, and whether the mesh is closed and wound counter-clockwise\n"
    "        seen from outside (the faces the game draws).\n"
    "\n"
    "import  reads a Wavefront OBJ file and writes a game model. Every polygon\n"
    "        that does not cross itself is cut into triangles, concave or not\n"
    "        (corners that repeat are taken once); faces keep their file order,\n"
    "        and each run of faces under one material (within one object or\n"
    "        group) becomes a submesh, at most 255 of them. Points, lines and\n"
    "        faces of fewer than three corners are ignored. Texture coordinates\n"
    "        come from the file (0, 0 where a face has none, with a warning);\n"
    "        normals too where every face has them, else each triangle gets its\n"
    "        flat normal, as the game computes it. The collision box comes from\n"
    "        --box, else from a comment line \"# box cx cy cz hx hy hz\" in the\n"
    "        file (scaled by S), else the centre and half-extents of the\n"
    "        vertices. A material draws with the texture --texture or --map\n"
    "        gives, else the one its picture in the material library (map_Kd,\n"
    "        read from beside the OBJ file) is named after (tex/wood.png:\n"
    "        \"wood\"), else the one of its own name.\n"
    "        --texture NAME         every face on the texture NAME\n"
    "        --map MATERIAL=NAME    faces of MATERIAL on the texture NAME (repeatable)\n"
    "        --scale S              multiply every position by S (a number above 0)\n"
    "        --box CX,CY,CZ,HX,HY,HZ  the collision box, centre and half-extents,\n"
    "                               in the game's units (not scaled)\n"
    "        A texture must be one the game loads: \"ironOreNoise\", \"wood\",\n"
    "        \"metal\", \"icon\", \"font\". Each refusal names the line of the OBJ\n"
    "        file. Done, it prints what it wrote: triangles, submeshes and their\n"
    "        textures, the box, and the size beside the model OUT.bmf held before.\n"
    "\n"
    "export  writes a game model as OUT.obj and its material library (OUT.mtl,\n"
    "        beside it, each material drawing tex/<name>.png), with one group and\n"
    "        usemtl per submesh and the collision box as a \"# box\" comment line.\n"
    "        Every number reads back exactly: importing the export without options\n"
    "        gives back the same .bmf, byte for byte.\n"
    "\n"
    "Y is up and the model faces -Z, in the game's units (a deposit is about\n"
    "two units across).\n"
    "\n"
    "Exit status: 0 done; 1 the input was refused (a message names the file and\n"
    "the problem, and nothing is written); 2 wrong arguments.\n";

// Prints the problem, a blank line and the usage, then exits with status 2. Because it never
// returns, callers need no return value after it: main's last line and parse_box's loop rely on
// that.
[[noreturn]] void usage_error(const std::string& problem)
{
    std::fprintf(stderr, "quarrytop-model: %s\n\n%s", problem.c_str(), USAGE);
    std::exit(2);
}

// A number that is the whole of `text`.
bool parse_float(const std::string& text, float& value)
{
    // Without this check an empty text would pass as 0, since strtod reads nothing and leaves
    // `end` on the terminating NUL.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod skips leading whitespace and accepts "inf" and "nan", which isfinite then rejects. A
    // double past float range turns into infinity when narrowed, so "1e39" fails. "2x" fails
    // because `end` stops on the 'x'.
    const double parsed = std::strtod(text.c_str(), &end);
    value = (float)parsed;
    return *end == '\0' && std::isfinite(value);
}

// The first five numbers each end at the next comma, and the sixth runs to the end of the text.
// With fewer than six fields, find returns npos and the box is refused. With more than six,
// "1,2,3,4,5,6,7" puts "6,7" in the sixth field, and parse_float refuses it.
Body parse_box(const std::string& text)
{
    float values[6];
    size_t at = 0;
    for (int i = 0; i < 6; i++) {
        const size_t comma = i < 5 ? text.find(',', at) : text.size();
        if (comma == std::string::npos || !parse_float(text.substr(at, comma - at), values[i]))
            usage_error("--box takes six numbers separated by commas: CX,CY,CZ,HX,HY,HZ, not \"" + text + "\"");
        at = comma + 1;
    }
    // Value-initialised so that every Body field other than position and half starts at zero.
    Body box{};
    box.position = Vec3{values[0], values[1], values[2]};
    box.half = Vec3{values[3], values[4], values[5]};
    return box;
}

// Gets the arguments after IN.obj and OUT.bmf. Each option takes the next argument as its value. A
// repeated --texture, --scale or --box keeps the last value given, while each --map adds one more
// pair.
ImportOptions parse_import_options(const std::vector<std::string>& args)
{
    ImportOptions options;
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& option = args[i];
        // A lone last argument is reported as needing a value if it starts with "--", and as
        // unexpected otherwise. A non-option word followed by another argument is instead reported
        // below as an unknown option.
        if (i + 1 >= args.size())
            usage_error(option.compare(0, 2, "--") == 0 ? option + " needs a value" : "unexpected argument \"" + option + "\"");
        const std::string& value = args[++i];
        if (option == "--texture") {
            options.texture = value;
        } else if (option == "--map") {
            const size_t equals = value.find('=');
            // Refuses a value with no '=', an empty material (`equals == 0`) or an empty name (the
            // '=' is last). The split is at the first '=', so "a=b=c" maps material "a" to texture
            // "b=c".
            if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
                usage_error("--map takes MATERIAL=NAME, not \"" + value + "\"");
            options.map.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (option == "--scale") {
            // parse_float has already refused NaN and infinities; this refuses 0 and negative
            // scales.
            if (!parse_float(value, options.scale) || !(options.scale > 0))
                usage_error("--scale takes a number above 0, not \"" + value + "\"");
        } else if (option == "--box") {
            options.box = parse_box(value);
            options.has_box = true;
        } else {
            usage_error("unknown option \"" + option + "\"");
        }
    }
    return options;
}

// OUT.obj's material library: OUT with .obj replaced by .mtl.
std::string mtl_path_for(const std::string& obj_path)
{
    // A dot only counts as an extension if it comes after the last '/' or '\'. So "out.d/model"
    // becomes "out.d/model.mtl", while "model.obj" and "model.txt" both become "model.mtl".
    const size_t dot = obj_path.rfind('.');
    const size_t slash = obj_path.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return obj_path.substr(0, dot) + ".mtl";
    return obj_path + ".mtl";
}

std::string file_name_of(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The game's own model of a file name ("ore2.bmf", "pickaxe.bmf", ...), as
// the asset generator makes it: what an import under that name replaces.
bool game_model_named(const std::string& name, Model& model)
{
    // Only the names "ore0.bmf" to "ore3.bmf" match, compared exactly (case included), so the
    // caller strips the folder first.
    for (int stage = 0; stage < 4; stage++)
        if (name == "ore" + std::to_string(stage) + ".bmf") {
            model = gen::make_ore_model(stage);
            return true;
        }
    if (name == "pickaxe.bmf")
        model = gen::make_pickaxe_model();
    else if (name == "floor.bmf")
        model = gen::make_floor_model();
    else if (name == "wall.bmf")
        model = gen::make_wall_model();
    else
        return false;
    return true;
}

void write_text(const std::string& path, const std::string& text)
{
    // Binary mode writes the text byte for byte, with no newline translation.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        fatal_errorf("%s: cannot create (%s)", path.c_str(), std::strerror(errno));
    const size_t written = std::fwrite(text.data(), 1, text.size(), file);
    // fclose is checked too, because buffered bytes can still fail to reach the file when it
    // closes.
    if (std::fclose(file) != 0 || written != text.size())
        fatal_errorf("%s: write error", path.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    // Help is looked for anywhere in the arguments before anything else is checked, so even
    // `--texture -h` prints the usage and exits 0.
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
    if (args.empty())
        usage_error("no command");
    const std::string command = args[0];
    if (command == "info") {
        if (args.size() != 2)
            usage_error("info takes one file");
        const Model model = read_model_as_stored(args[1].c_str());
        std::fputs(model_info_text(args[1].c_str(), model).c_str(), stdout);
        return 0;
    }
    if (command == "import") {
        // Only a lower bound: the import options are the arguments from index 3 on and may be
        // absent.
        if (args.size() < 3)
            usage_error("import takes IN.obj OUT.bmf");
        const ImportOptions options = parse_import_options(std::vector<std::string>(args.begin() + 3, args.end()));
        std::vector<std::string> warnings;
        // A refused input ends in fatal_error inside this call, before write_model runs, so
        // OUT.bmf is left as it was. Warnings go to stderr only once the import has succeeded.
        const Model model = import_obj_file(args[1].c_str(), options, &warnings);
        for (const std::string& warning : warnings)
            std::fprintf(stderr, "warning: %s\n", warning.c_str());
        write_model(args[2].c_str(), model);
        Model original;
        // The game model compared against is chosen by OUT's file name, not by IN's.
        const bool replaces = game_model_named(file_name_of(args[2]), original);
        std::fputs(import_summary_text(args[2].c_str(), model, replaces ? &original : nullptr).c_str(), stdout);
        return 0;
    }
    if (command == "export") {
        if (args.size() != 3)
            usage_error("export takes IN.bmf OUT.obj");
        const Model model = read_model_as_stored(args[1].c_str());
        // Checked before either file is created, so a refused model writes neither OUT.obj nor
        // OUT.mtl.
        require_exportable(args[1].c_str(), model);
        const std::string mtl_path = mtl_path_for(args[2]);
        // The OBJ names its material library by file name alone, because both files are written
        // into the same folder.
        const std::string obj = obj_text(model, file_name_of(mtl_path));
        const std::string mtl = mtl_text(model);
        write_text(args[2], obj);
        write_text(mtl_path, mtl);
        return 0;
    }
    // usage_error never returns, so main needs no return statement after it.
    usage_error("unknown command \"" + command + "\"");
}

// The OBJ line reader: one pass over the lines, every number and index
// checked where it is written.
#include "model/obj_read.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/fatal_error.h"

namespace {

// The lines at "\n", "\r\n" or a lone "\r".
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                i++;
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::vector<std::string> words_of(const std::string& line)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && is_blank(line[at]))
            at++;
        const size_t start = at;
        while (at < line.size() && !is_blank(line[at]))
            at++;
        if (at > start)
            words.push_back(line.substr(start, at - start));
    }
    return words;
}

// The line after its keyword, without the blanks around it: a name that may
// hold spaces ("usemtl Old Wood").
std::string rest_of(const std::string& line, const std::string& keyword)
{
    size_t at = line.find(keyword) + keyword.size();
    size_t end = line.size();
    while (at < end && is_blank(line[at]))
        at++;
    while (end > at && is_blank(line[end - 1]))
        end--;
    return line.substr(at, end - at);
}

struct Reader {
    const char* name;
    int line;
};

float number_of(const Reader& r, const std::string& word)
{
    const char* text = word.c_str();
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text || *end != '\0') {
        if (word.find(',') != std::string::npos)
            fatal_errorf("%s line %d: \"%s\" is not a number: write decimals with a point, not a comma (0.5, "
                         "not 0,5); set the exporter or the system to use points",
                         r.name, r.line, word.c_str());
        fatal_errorf("%s line %d: \"%s\" is not a number", r.name, r.line, word.c_str());
    }
    if (std::isnan(value))
        fatal_errorf("%s line %d: \"%s\" is not a number the game can use (not a number, NaN); fix the model in "
                     "the editor",
                     r.name, r.line, word.c_str());
    if (std::isinf(value))
        fatal_errorf("%s line %d: \"%s\" is infinite or too large for a float (at most about 3.4e38)", r.name,
                     r.line, word.c_str());
    return value;
}

// Reads the numbers of a "v", "vt" or "vn" line into `into`: at least
// `least` and at most `most` of them, the first `keep` kept (missing ones
// kept as 0).
void read_numbers(const Reader& r, const std::vector<std::string>& words, size_t least, size_t most, size_t keep,
                  const char* what, std::vector<float>& into)
{
    const size_t count = words.size() - 1;
    if (count < least || count > most)
        fatal_errorf("%s line %d: a \"%s\" line holds %llu numbers; it needs %s", r.name, r.line, words[0].c_str(),
                     (unsigned long long)count, what);
    for (size_t k = 0; k < keep; k++)
        into.push_back(k < count ? number_of(r, words[k + 1]) : 0.0f);
    for (size_t k = keep; k < count; k++)
        number_of(r, words[k + 1]);
}

// One index of a face corner, 1-based as written or negative (counted back
// from the last one read so far): the 0-based index, or `count` and more
// where it is out of range, which read_obj refuses once the whole file is
// known.
int index_of(const Reader& r, const std::string& written, size_t so_far, const char* what)
{
    const char* text = written.c_str();
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0')
        fatal_errorf("%s line %d: \"%s\" is not a %s index (a whole number)", r.name, r.line, written.c_str(), what);
    if (value == 0)
        fatal_errorf("%s line %d: a face refers to %s 0, but OBJ files count from 1 (or back from the last "
                     "one with -1)",
                     r.name, r.line, what);
    if (value < 0) {
        if (value < -(long)so_far)
            fatal_errorf("%s line %d: a face refers to %s %s, counted back from the last one, but only %llu come "
                         "before it",
                         r.name, r.line, what, written.c_str(), (unsigned long long)so_far);
        return (int)((long)so_far + value);
    }
    if (value > 0x7fffffff)
        return 0x7fffffff;
    return (int)(value - 1);
}

struct WrittenIndex {
    int line;
    std::string written;
    int index;
    const char* what;
};

void read_face(const Reader& r, const std::vector<std::string>& words, const std::string& material, int group,
               ObjFile& file, std::vector<WrittenIndex>& forward)
{
    ObjFace face{r.line, material, group, {}};
    const size_t sizes[3] = {file.positions.size() / 3, file.texcoords.size() / 2, file.normals.size() / 3};
    const char* const whats[3] = {"vertex", "texture coordinate", "normal"};
    for (size_t w = 1; w < words.size(); w++) {
        const std::string& word = words[w];
        std::string parts[3];
        int part = 0;
        for (const char c : word) {
            if (c == '/') {
                if (++part > 2)
                    fatal_errorf("%s line %d: the face corner \"%s\" has more than three parts (vertex/texture "
                                 "coordinate/normal)",
                                 r.name, r.line, word.c_str());
            } else {
                parts[part] += c;
            }
        }
        int index[3] = {-1, -1, -1};
        for (int k = 0; k < 3; k++) {
            if (parts[k].empty()) {
                if (k == 0)
                    fatal_errorf("%s line %d: the face corner \"%s\" has no vertex index", r.name, r.line,
                                 word.c_str());
                continue;
            }
            index[k] = index_of(r, parts[k], sizes[k], whats[k]);
            if (parts[k][0] != '-')
                forward.push_back(WrittenIndex{r.line, parts[k], index[k], whats[k]});
        }
        face.corners.push_back(ObjCorner{index[0], index[1], index[2]});
    }
    // A face of one or two corners is a point or a line, which a model does
    // not draw; it is left out, as points and lines are.
    if (face.corners.size() >= 3)
        file.faces.push_back(face);
}

void read_box(const Reader& r, const std::vector<std::string>& words, ObjFile& file)
{
    if (words.size() != 8)
        fatal_errorf("%s line %d: the \"# box\" line needs six finite numbers: the collision box's centre x y z "
                     "and half-extents x y z",
                     r.name, r.line);
    for (int k = 0; k < 6; k++)
        file.box[k] = number_of(r, words[(size_t)k + 2]);
    file.has_box = true;
    file.box_line = r.line;
}

}  // namespace

ObjFile read_obj(const char* name, const std::string& text)
{
    ObjFile file;
    std::vector<WrittenIndex> forward;  // positive indices, checked at the end
    std::string material;
    int group = 0;
    const std::vector<std::string> lines = lines_of(text);
    for (size_t n = 0; n < lines.size(); n++) {
        const Reader r{name, (int)n + 1};
        const std::vector<std::string> words = words_of(lines[n]);
        if (words.empty())
            continue;
        const std::string& key = words[0];
        if (key == "v") {
            // x y z, an optional weight w or a colour r g b after them.
            read_numbers(r, words, 3, 6, 3, "three (x y z)", file.positions);
        } else if (key == "vt") {
            read_numbers(r, words, 1, 3, 2, "one to three (u v w)", file.texcoords);
        } else if (key == "vn") {
            read_numbers(r, words, 3, 3, 3, "three (x y z)", file.normals);
        } else if (key == "f") {
            read_face(r, words, material, group, file, forward);
        } else if (key == "usemtl") {
            material = rest_of(lines[n], "usemtl");
            if (material.empty())
                fatal_errorf("%s line %d: a \"usemtl\" line without a material name", name, r.line);
            bool known = false;
            for (const std::string& seen : file.materials)
                known = known || seen == material;
            if (!known) {
                file.materials.push_back(material);
                file.material_lines.push_back(r.line);
            }
        } else if (key == "mtllib") {
            const std::string library = rest_of(lines[n], "mtllib");
            if (!library.empty())
                file.libraries.push_back(ObjLibrary{r.line, library});
        } else if (key == "o" || key == "g") {
            group++;
        } else if (key == "vw") {
            fatal_errorf("%s line %d: a \"vw\" line (vertex skin weights), which a game model cannot hold; "
                         "remove the weights before exporting",
                         name, r.line);
        } else if (key == "#" && words.size() > 1 && words[1] == "box" && !file.has_box) {
            read_box(r, words, file);
        }
        // Comments, smoothing groups, points, lines, curves and the like
        // draw nothing in the game and are passed over.
    }
    const size_t sizes[3] = {file.positions.size() / 3, file.texcoords.size() / 2, file.normals.size() / 3};
    for (const WrittenIndex& w : forward) {
        const size_t size = w.what[0] == 'v' ? sizes[0] : w.what[0] == 't' ? sizes[1] : sizes[2];
        if ((size_t)w.index >= size)
            fatal_errorf("%s line %d: a face refers to %s %s, but the file has %llu of them", name, w.line, w.what,
                         w.written.c_str(), (unsigned long long)size);
    }
    return file;
}

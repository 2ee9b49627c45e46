#pragma once
// The lines of a Wavefront OBJ file read into positions, texture
// coordinates, normals and faces, each face with the line it came from, so
// that every later refusal can name the line. Anything the game could not
// use, or that would be guessed at, ends here through fatal_error naming the
// line: a number that is not one (decimal commas, "nan", "inf"), an index
// that is zero or out of range, skin weights.
#include <string>
#include <vector>

struct ObjCorner {
    int position, texcoord, normal;  // 0-based, -1 where absent
};

struct ObjFace {
    int line;              // 1-based line of the "f" line
    std::string material;  // the usemtl name, whole (spaces kept); "" before any
    int group;             // counts "o" and "g" lines before the face
    std::vector<ObjCorner> corners;
};

struct ObjLibrary {
    int line;
    std::string file;  // as the mtllib line names it
};

struct ObjFile {
    std::vector<float> positions;  // x y z per vertex
    std::vector<float> texcoords;  // u v
    std::vector<float> normals;    // x y z
    std::vector<ObjFace> faces;    // faces of three corners or more, in file order
    std::vector<ObjLibrary> libraries;
    std::vector<std::string> materials;  // usemtl names in order of first use
    std::vector<int> material_lines;     // the line of each one's first use
    bool has_box = false;
    int box_line = 0;
    float box[6] = {0, 0, 0, 0, 0, 0};  // "# box cx cy cz hx hy hz"
};

// Reads `text`, `name` being the file's name in messages ("NAME line N: ...").
ObjFile read_obj(const char* name, const std::string& text);

// The OBJ cases: polygons, index forms, materials, boxes and the inputs the
// import refuses, each with its outcome.
#include "tools/obj_cases.h"

#include <cmath>
#include <cstdio>

namespace {

// Puts every face on the one texture, whatever its usemtl, as texture_puts_every_face_on_one and
// faces_before_any_usemtl_take_the_texture_option expect.
ImportOptions texture(const char* name)
{
    ImportOptions options;
    options.texture = name;
    return options;
}

// One MATERIAL=NAME pair, as --map gives on the command line; only the named material is moved.
ImportOptions mapped(const char* material, const char* name)
{
    ImportOptions options;
    options.map.emplace_back(material, name);
    return options;
}

// Multiplies positions and the "# box" numbers: with 2, the box 1 2 3 / 0.5 0.25 0.125 becomes 2 4
// 6 / 1 0.5 0.25.
ImportOptions scaled(float scale)
{
    ImportOptions options;
    options.scale = scale;
    return options;
}

// The legs are 2 along x and 1 along y, so its box is centre (1, 0.5, 0), half (1, 0.5, 0); read
// in order 1 2 3 it is counter-clockwise, which gives the normal 0 0 1.
const char* const TRIANGLE = "v 0 0 0\nv 2 0 0\nv 0 1 0\n";
// A unit square wound counter-clockwise: f 1 2 3 4 splits into two triangles, so its submesh
// counts 6 and its area is 1.
const char* const SQUARE = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
// A U of 8 corners, flat in z = 0; wound the other way, tinyobjloader's ear
// clipping covers only 75% of it at first.
const char* const CONCAVE_U = "v 0 0 0\nv 4 0 0\nv 4 4 0\nv 3 4 0\nv 3 1 0\nv 1 1 0\nv 1 4 0\nv 0 4 0\nusemtl wood\n";

// The names that refusal messages list, spliced into patterns between escaped parentheses.
const char* const LOADED = "\"ironOreNoise\", \"wood\", \"metal\", \"icon\", \"font\"";

// 256 runs, alternating wood and metal: more than a .bmf can hold.
std::string alternating_runs()
{
    // Every face reuses TRIANGLE's three vertices; only the material lines differ from run to run.
    std::string text = TRIANGLE;
    // The material alternates, so each usemtl begins a new run; 256 runs is one more than the 255
    // allowed.
    for (int i = 0; i < 256; i++)
        text += std::string("usemtl ") + (i % 2 ? "metal" : "wood") + "\nf 1 2 3\n";
    return text;
}

// 300 objects of one triangle each: 300 runs.
std::string three_hundred_objects()
{
    // One material throughout, so only the o lines split the faces, giving 300 runs.
    std::string text = TRIANGLE;
    for (int i = 0; i < 300; i++)
        text += "o part" + std::to_string(i) + "\nusemtl wood\nf 1 2 3\n";
    return text;
}

// A comb of `teeth` teeth, flat in z = 0, wound counter-clockwise: a concave
// polygon of 4 * teeth + 2 corners whose area is 2 * teeth + teeth (a base
// 2 * teeth wide and 1 high, teeth 1 wide and 1 high).
std::string comb(int teeth)
{
    // For teeth = 1 the corners are (0,0) (2,0) (2,2) (1,2) (1,1) (0,1): a 2 by 1 base plus one 1
    // by 1 tooth, area 3.
    std::string text;
    auto v = [&](int x, int y) { text += "v " + std::to_string(x) + " " + std::to_string(y) + " 0\n"; };
    v(0, 0);
    v(2 * teeth, 0);
    // Teeth are walked from the right end to the left, so the outline keeps going
    // counter-clockwise after the base's right corner.
    for (int t = teeth - 1; t >= 0; t--) {
        v(2 * t + 2, 2);
        v(2 * t + 1, 2);
        v(2 * t + 1, 1);
        v(2 * t, 1);
    }
    text += "usemtl wood\nf";
    // One face over all 4 * teeth + 2 corners; comb(16) has 66 corners, splits into 64 triangles
    // (192 indices) and has area 2 * 16 + 16 = 48.
    for (int k = 1; k <= 4 * teeth + 2; k++)
        text += " " + std::to_string(k);
    return text + "\n";
}

// A five-pointed star of ten corners, outer radius 2, inner 1, in the plane
// x + y + z = 0 (away from the axes' planes), wound one way or the other.
std::string star(bool reversed)
{
    std::string text;
    // u and w are perpendicular, of unit length, and each has coordinates summing to zero, so r is
    // the true distance of a corner from the centre (5, 3, 0).
    const double u[3] = {0.70710678118654752, -0.70710678118654752, 0};
    const double w[3] = {0.40824829046386302, 0.40824829046386302, -0.81649658092772603};
    for (int k = 0; k < 10; k++) {
        // Ten steps of 36 degrees make one full turn; even k gives an outer corner (r = 2) and odd
        // k an inner one (r = 1).
        const double angle = k * 0.62831853071795865, r = k % 2 ? 1 : 2;
        char line[128];
        // %.9g writes enough digits that the coordinates survive being read back as floats.
        std::snprintf(line, sizeof line, "v %.9g %.9g %.9g\n", 5 + r * (std::cos(angle) * u[0] + std::sin(angle) * w[0]),
                      3 + r * (std::cos(angle) * u[1] + std::sin(angle) * w[1]),
                      r * (std::cos(angle) * u[2] + std::sin(angle) * w[2]));
        text += line;
    }
    text += "usemtl metal\nf";
    for (int k = 1; k <= 10; k++)
        text += " " + std::to_string(reversed ? 11 - k : k);
    return text + "\n";
}

// Pairs a library's name, as its mtllib line gives it, with the library's text, so cases need no
// .mtl file on disk.
ImportOptions with_library(const char* file, const char* text)
{
    ImportOptions options;
    options.libraries.push_back(MaterialLibrary{file, text});
    return options;
}

// Ten triangles of the star, each 2 * 1 * sin(36 degrees) / 2.
const double STAR_AREA = 10 * 0.58778525229247314;

// The expected strings are in the forms that first_vertex_text, box_text and submeshes_text
// produce; the area is -1 except in the cases built to check one.
std::vector<ObjCase> make_cases()
{
    // Making these std::string lets a literal be added after them with +, which two const char*
    // pointers cannot do.
    const std::string T = TRIANGLE, S = SQUARE;
    std::vector<ObjCase> cases = {
        {"triangle", T + "usemtl wood\nf 1 2 3\n", {}, "wood:3", "0 0 0 / 0 0 / 0 0 1", "1 0.5 0 / 1 0.5 0", "", -1, ""},
        {"quad_in_two_triangles", S + "usemtl metal\nf 1 2 3 4\n", {}, "metal:6", "", "0.5 0.5 0 / 0.5 0.5 0", "", -1, ""},
        {"hexagon_in_four_triangles",
         "v 1 0 0\nv 0.5 0.8 0\nv -0.5 0.8 0\nv -1 0 0\nv -0.5 -0.8 0\nv 0.5 -0.8 0\nusemtl icon\nf 1 2 3 4 5 6\n", {},
         "icon:12", "", "", "", -1, ""},
        {"negative_indices_count_back_from_the_last_vertex", "v 9 9 9\n" + T + "usemtl wood\nf -3 -2 -1\n", {},
         "wood:3", "0 0 0 / 0 0 / 0 0 1", "", "", -1, ""},
        {"v_vt_faces_take_the_texture_coordinates",
         T + "vt 0.25 0.5\nvt 0.75 0.5\nvt 0.25 1\nusemtl wood\nf 1/1 2/2 3/3\n", {}, "wood:3",
         "0 0 0 / 0.25 0.5 / 0 0 1", "", "", -1, ""},
        {"v_vn_faces_take_the_normals", T + "vn 0 1 0\nusemtl wood\nf 1//1 2//1 3//1\n", {}, "wood:3",
         "0 0 0 / 0 0 / 0 1 0", "", "", -1, ""},
        {"v_vt_vn_faces_take_both", T + "vt 0.5 0.5\nvn 1 0 0\nusemtl wood\nf 1/1/1 2/1/1 3/1/1\n", {}, "wood:3",
         "0 0 0 / 0.5 0.5 / 1 0 0", "", "", -1, ""},
        {"a_face_without_normals_gives_flat_normals_everywhere",
         T + "vn 1 0 0\nusemtl wood\nf 1//1 2//1 3//1\nf 1 2 3\n", {}, "wood:6", "0 0 0 / 0 0 / 0 0 1", "", "", -1, ""},
        {"each_usemtl_run_is_a_submesh", S + "usemtl wood\nf 1 2 3\nusemtl metal\nf 1 3 4\nf 1 2 4\nusemtl wood\nf 2 3 4\n",
         {}, "wood:3 metal:6 wood:3", "", "", "", -1, ""},
        {"each_group_is_a_submesh_of_its_own", S + "g a\nusemtl wood\nf 1 2 3\ng b\nusemtl wood\nf 1 3 4\n", {},
         "wood:3 wood:3", "", "", "", -1, ""},
        {"over_255_runs_are_refused_with_their_count", alternating_runs(), {}, "", "", "",
         "obj: the faces fall into 256 runs \\(a new one wherever the material or the object changes\\), more than "
         "the 255", -1, ""},
        {"300_objects_are_refused_with_their_count", three_hundred_objects(), {}, "", "", "", "obj: the faces fall into 300 runs", -1, ""},
        {"a_concave_polygon", CONCAVE_U + std::string("f 1 2 3 4 5 6 7 8\n"), {}, "wood:18", "", "", "", -1, ""},
        {"a_concave_polygon_wound_the_other_way", CONCAVE_U + std::string("f 8 7 6 5 4 3 2 1\n"), {}, "wood:18", "",
         "", "", -1, ""},
        {"a_convex_polygon_away_from_the_origin",
         "v 10 0 0\nv 11 0 1\nv 11 0 2\nv 10 0 3\nv 9 0 2\nv 9 0 1\nusemtl wood\nf 1 2 3 4 5 6\nf 6 5 4 3 2 1\n", {},
         "wood:24", "", "", "", -1, ""},
        {"points_lines_and_two_corner_faces_are_ignored", T + "usemtl wood\np 1\nl 1 2\nf 1 2\nf 1 2 3\n", {},
         "wood:3", "", "", "", -1, ""},
        {"crlf_line_ends", "v 0 0 0\r\nv 2 0 0\r\nv 0 1 0\r\nusemtl wood\r\nf 1 2 3\r\n", {}, "wood:3", "", "", "", -1, ""},
        {"the_box_comment_gives_the_box", "# box 1 2 3 0.5 0.25 0.125\n" + T + "usemtl wood\nf 1 2 3\n", {}, "wood:3",
         "", "1 2 3 / 0.5 0.25 0.125", "", -1, ""},
        {"scale_multiplies_positions_and_the_box_comment", "# box 1 2 3 0.5 0.25 0.125\n" + T + "usemtl wood\nf 1 2 3\n",
         scaled(2), "wood:3", "0 0 0 / 0 0 / 0 0 1", "2 4 6 / 1 0.5 0.25", "", -1, ""},
        {"map_puts_a_material_on_a_texture", T + "usemtl stone\nf 1 2 3\n", mapped("stone", "metal"), "metal:3", "", "",
         "", -1, ""},
        {"texture_puts_every_face_on_one", S + "usemtl stone\nf 1 2 3\nusemtl moss\nf 1 3 4\n", texture("wood"),
         "wood:6", "", "", "", -1, ""},
        {"faces_before_any_usemtl_take_the_texture_option", T + "f 1 2 3\n", texture("icon"), "icon:3", "", "", "", -1, ""},
        {"a_comb_of_66_corners", comb(16), {}, "wood:192", "", "", "", 48, ""},
        {"a_star_of_ten_corners", star(false), {}, "metal:24", "", "", "", STAR_AREA, ""},
        {"a_star_wound_the_other_way", star(true), {}, "metal:24", "", "", "", STAR_AREA, ""},
        {"a_polygon_running_round_its_corners_three_times", S + "usemtl metal\nf 1 2 3 4 1 2 3 4 1 2 3 4\n", {},
         "metal:6", "", "", "", 1, ""},
        {"repeated_corners_in_a_row_are_taken_once", S + "usemtl metal\nf 1 2 2 3 3 3 4 1\n", {}, "metal:6", "", "", "", 1, ""},
        {"a_corner_on_a_straight_edge", "v 0 0 0\nv 1 0 0\nv 2 0 0\nv 2 1 0\nv 0 1 0\nusemtl wood\nf 1 2 3 4 5\n", {},
         "wood:9", "", "", "", 2, ""},
        {"a_material_name_with_spaces_is_kept_whole", T + "usemtl Old Wood\nf 1 2 3\n", mapped("Old Wood", "wood"),
         "wood:3", "", "", "", -1, ""},
        {"map_kd_names_the_texture", "mtllib parts.mtl\n" + T + "vt 0 0\nusemtl Handle Wood\nf 1/1 2/1 3/1\n",
         with_library("parts.mtl", "newmtl Handle Wood\nKd 1 1 1\nmap_Kd ../tex/wood.png\n"), "wood:3", "", "", "", -1, ""},
        {"map_kd_with_options_and_a_windows_path", "mtllib m.mtl\n" + T + "vt 0 0\nusemtl a\nf 1/1 2/1 3/1\n",
         with_library("m.mtl", "newmtl a\nmap_Kd -s 1 1 1 C:\\mods\\tex\\metal.png\n"), "metal:3", "", "", "", -1, ""},
        {"faces_without_texture_coordinates_are_a_warning", T + "usemtl wood\nf 1 2 3\n", {}, "wood:3", "", "", "", -1,
         "obj line 5: 1 of 1 faces have no texture coordinates, so each shows one texel"},
        {"vertex_colours_after_the_position_are_read_past",
         "v 0 0 0 1 0 0\nv 2 0 0 0 1 0\nv 0 1 0 0 0 1\nusemtl wood\nf 1 2 3\n", {}, "wood:3", "0 0 0 / 0 0 / 0 0 1", "",
         "", 1, "no texture coordinates"},
        // Refused.
        {"a_decimal_comma", "v 0,2 0,5 1\nv 1 0 0\nv 0 1 0\nusemtl wood\nf 1 2 3\n", {}, "", "", "",
         "obj line 1: \"0,2\" is not a number: write decimals with a point, not a comma", -1, ""},
        {"a_nan_coordinate", "v 0 0 0\nv 1 nan 0\nv 0 1 0\nusemtl wood\nf 1 2 3\n", {}, "", "", "",
         "obj line 2: \"nan\" is not a number the game can use", -1, ""},
        {"an_infinite_texture_coordinate", T + "vt 0 -inf\nusemtl wood\nf 1/1 2/1 3/1\n", {}, "", "", "",
         "obj line 4: \"-inf\" is infinite or too large for a float", -1, ""},
        {"a_word_that_is_not_a_number", "v 0 0 zero\n", {}, "", "", "", "obj line 1: \"zero\" is not a number", -1, ""},
        {"a_texture_coordinate_the_file_does_not_have", T + "vt 0 0\nusemtl wood\nf 1/1 2/2 3/1\n", {}, "", "", "",
         "obj line 6: a face refers to texture coordinate 2, but the file has 1 of them", -1, ""},
        {"an_index_far_below_any", T + "usemtl wood\nf 1 2 -99999999999999999999\n", {}, "", "", "",
         "obj line 5: a face refers to vertex -99999999999999999999, counted back from the last one, but only 3 come "
         "before it", -1, ""},
        {"an_index_far_past_any", T + "usemtl wood\nf 1 2 99999999999999999999\n", {}, "", "", "",
         "obj line 5: a face refers to vertex 99999999999999999999, but the file has 3 of them", -1, ""},
        {"a_zero_normal_index", T + "vn 0 0 1\nusemtl wood\nf 1//0 2//1 3//1\n", {}, "", "", "",
         "obj line 6: a face refers to normal 0, but OBJ files count from 1", -1, ""},
        {"a_material_differing_only_in_case", T + "usemtl Wood\nf 1 2 3\n", {}, "", "", "",
         "obj line 4: the material \"Wood\" is not a texture the game loads .*Did you mean \"wood\"\\?", -1, ""},
        {"a_map_kd_picture_differing_only_in_case", "mtllib m.mtl\n" + T + "usemtl bark\nf 1 2 3\n",
         with_library("m.mtl", "newmtl bark\nmap_Kd Metal.png\n"), "", "", "", "obj line 5: the material \"bark\" is not a texture "
         "the game loads .*; nor is its picture \"Metal.png\" \\(map_Kd in m.mtl\\). Did you mean \"metal\"\\?", -1, ""},
        {"all_corners_on_a_line", "v 0 0 0\nv 1 1 1\nv 2 2 2\nv 3 3 3\nusemtl wood\nf 1 2 3 4\n", {}, "", "", "",
         "obj line 6: the face of 4 corners has all of them on one line", -1, ""},
        {"a_triangle_at_one_point", T + "usemtl wood\nf 1 1 1\n", {}, "", "", "",
         "obj line 5: the face of 3 corners has all of them on one line \\(or at one point\\)", -1, ""},
        {"a_bow_tie", S + "usemtl wood\nf 1 2 4 3\n", {}, "", "", "", "obj line 6: the face of 4 corners crosses itself", -1, ""},
        {"a_material_that_is_not_a_texture", T + "usemtl stone\nf 1 2 3\n", {}, "", "", "",
         "obj line 4: the material \"stone\" is not a texture the game loads \\(" + std::string(LOADED) + "\\); name", -1, ""},
        {"a_mapped_name_that_is_not_a_texture", T + "usemtl stone\nf 1 2 3\n", mapped("stone", "granite"), "", "", "",
         "obj line 4: the texture \"granite\" \\(for the material \"stone\"\\) is not one the game loads", -1, ""},
        {"faces_before_any_usemtl", T + "f 1 2 3\n", {}, "", "", "", "obj line 4: a face comes before any \"usemtl\" line", -1, ""},
        {"no_faces_at_all", T, {}, "", "", "", "obj: holds no triangle", -1, ""},
        {"only_points_and_lines", T + "p 1 2 3\nl 1 2\n", {}, "", "", "", "obj: holds no triangle", -1, ""},
        {"empty_file", "", {}, "", "", "", "obj: holds no triangle", -1, ""},
        {"not_text", std::string("v 0 0 0\0\x01\x02", 10), {}, "", "", "", "obj: not a text file \\(byte 0x00 at offset 7\\)", -1, ""},
        {"a_vertex_the_file_does_not_have", T + "usemtl wood\nf 1 2 9\n", {}, "", "", "",
         "obj line 5: a face refers to vertex 9, but the file has 3 of them", -1, ""},
        {"a_relative_index_before_the_first_vertex", T + "usemtl wood\nf 1 2 -4\n", {}, "", "", "",
         "obj line 5: a face refers to vertex -4, counted back from the last one, but only 3 come before it", -1, ""},
        {"a_polygon_that_overlaps_itself", "v 1 0 0\nv 0.309 0.951 0\nv -0.809 0.588 0\nv -0.809 -0.588 0\nv 0.309 -0.951 0\nusemtl wood\nf 1 3 5 2 4\n", {}, "",
         "", "", "obj line 7: the face of 5 corners crosses itself \\(its edges from corner 1 and from corner 3 cross\\)", -1, ""},
        // Found by fuzzing: stray bytes in a face line.
        {"a_face_with_stray_bytes", T + "v 0 1 0\nusemtl wood\nf 1 2 3\xf6" "f/ 1 2 3\n", {}, "", "", "",
         "obj line 6: \".*\" is not a vertex index \\(a whole number\\)", -1, ""},
        {"a_skin_weight_line", T + "vw 1 1e38 0.5\nusemtl wood\nf 1 2 3\n", {}, "", "", "",
         "obj line 4: a \"vw\" line \\(vertex skin weights\\)", -1, ""},
        {"a_zero_index", T + "usemtl wood\nf 0 1 2\n", {}, "", "", "", "obj line 5: a face refers to vertex 0, but OBJ files count from 1", -1, ""},
        {"a_number_too_large_for_a_float", "v 0 0 0\nv 1e39 0 0\nv 0 1 0\nusemtl wood\nf 1 2 3\n", {}, "", "", "",
         "obj line 2: \"1e39\" is infinite or too large for a float", -1, ""},
        {"a_box_line_without_six_numbers", "# box 1 2 3\n" + T + "usemtl wood\nf 1 2 3\n", {}, "", "", "",
         "obj line 1: the \"# box\" line needs six finite numbers", -1, ""},
    };
    return cases;
}

// Always passes three numbers; a format that uses fewer ignores the rest, which printf allows. 128
// bytes hold three %g numbers.
std::string format_numbers(const char* format, double a, double b, double c)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

const std::vector<ObjCase>& obj_cases()
{
    // Built once, on the first call; every later call returns the same vector.
    static const std::vector<ObjCase> cases = make_cases();
    return cases;
}

std::string first_vertex_text(const Model& model)
{
    // at(0) throws when the model has no vertices instead of reading past the end.
    const ModelVertex& v = model.vertices.at(0);
    // %g drops trailing zeros, so the triangle case reads "0 0 0 / 0 0 / 0 0 1"; the third number
    // for u v is unused.
    return format_numbers("%g %g %g", v.position.x, v.position.y, v.position.z) + " / " +
           format_numbers("%g %g", v.u, v.v, 0) + " / " + format_numbers("%g %g %g", v.normal.x, v.normal.y, v.normal.z);
}

std::string box_text(const Model& model)
{
    const Body& box = model.box;
    return format_numbers("%g %g %g", box.position.x, box.position.y, box.position.z) + " / " +
           format_numbers("%g %g %g", box.half.x, box.half.y, box.half.z);
}

// Reads the vertices as consecutive triples, one per triangle, and adds half of each cross
// product's length; SQUARE's two triangles give 0.5 + 0.5 = 1.
double area_of(const Model& model)
{
    double area = 0;
    // i + 2 < size stops before a trailing group of fewer than three vertices.
    for (size_t i = 0; i + 2 < model.vertices.size(); i += 3) {
        const Vec3 a = model.vertices[i].position, b = model.vertices[i + 1].position, c = model.vertices[i + 2].position;
        // Casting before subtracting keeps each difference in double, not float.
        const double u[3] = {(double)b.x - a.x, (double)b.y - a.y, (double)b.z - a.z};
        const double v[3] = {(double)c.x - a.x, (double)c.y - a.y, (double)c.z - a.z};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        area += std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
    }
    return area;
}

std::string submeshes_text(const Model& model)
{
    std::string text;
    // Names are joined by single spaces, with no separator before the first: one wood triangle
    // gives "wood:3", and runs of wood, metal and wood give "wood:3 metal:6 wood:3".
    for (const Submesh& submesh : model.submeshes)
        text += (text.empty() ? "" : " ") + submesh.name + ":" + std::to_string(submesh.count);
    return text;
}

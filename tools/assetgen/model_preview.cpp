// Model previews: frames drawn the way the game draws them (its matrices,
// its terrain cells and tiles, its marker rule, billboard and held-pickaxe
// placement) on the real ground around the first deposit, so the models can
// be judged before, and besides, the game itself: the generated ones, or
// those of a data folder.
#include <cmath>
#include <string>

#include "assetgen/contact_sheet.h"
#include "assetgen/det_math.h"
#include "assetgen/font.h"
#include "assetgen/models.h"
#include "assetgen/preview_raster.h"
#include "assetgen/sheet_text.h"
#include "assetgen/textures.h"
#include "base/game_files.h"
#include "base/image.h"
#include "world/noise.h"
#include "world/ores.h"
#include "world/terrain_mesh.h"

namespace gen {

namespace {

// Builds one PNG sheet of nine 800×600 preview panels, each drawn into a sky-filled raster:
// terrain cells around a point, then a deposit model, its marker quad and the held pickaxe, then a
// white label. A Scene holds four textures, the four ore stage models, the pickaxe and the sun
// direction. write_model_preview fills it from the generator functions and write_folder_preview
// from the data folder's files. Both then hand it to write_preview_sheet, which only reads it.
// noise_init must run first, since every panel samples noise2 and terrain_height.
constexpr int PANEL_W = 800, PANEL_H = 600;
const Rgba SKY{100, 149, 237, 255};

// ores is indexed by deposit stage 0 to 3; sun is the light direction passed to every
// draw_triangles call.
struct Scene {
    Image ore, wood, metal, icon;
    Model ores[4];
    Model pickaxe;
    Vec3 sun;
};

// Any submesh name other than wood, metal or icon, the empty name included, gets the ore texture.
const Image& texture_named(const Scene& scene, const std::string& name)
{
    if (name == "wood")
        return scene.wood;
    if (name == "metal")
        return scene.metal;
    if (name == "icon")
        return scene.icon;
    return scene.ore;
}

void draw_model_at(Raster& raster, const Scene& scene, const Model& model, const Camera& camera, Vec3 angles,
                   Vec3 position)
{
    // The bare rotation also goes to draw_triangles for the normals, while the position fills
    // elements 12 to 14 as the translation of the model matrix.
    const Mat4 rot = euler_rotation(angles.x, angles.y, angles.z);
    Mat4 mtw = rot;
    mtw.m[12] = position.x;
    mtw.m[13] = position.y;
    mtw.m[14] = position.z;
    const Mat4 mvp = mat4_mul(view_projection(camera, VIEW_ASPECT), mtw);
    // Each submesh draws its own run of `count` vertices starting at index `first` of the shared
    // vertex array.
    for (const Submesh& submesh : model.submeshes)
        draw_triangles(raster, &model.vertices[(size_t)submesh.first], submesh.count, mvp, rot,
                       texture_named(scene, submesh.name), scene.sun);
}

// The terrain cells within `radius` of (x, z), built as the game builds them.
void draw_ground(Raster& raster, const Scene& scene, const Camera& camera, float x, float z, int radius)
{
    std::vector<ModelVertex> cells;
    // The loops cover (2·radius+1)² cells, so radius 14 gives 29×29 = 841 cells and 5046 vertices;
    // (int) truncates x and z toward zero.
    for (int i = (int)x - radius; i <= (int)x + radius; i++)
        for (int j = (int)z - radius; j <= (int)z + radius; j++) {
            // The tile indexes a 16×16 atlas of 1/16 steps: tile 2 gives column 2, row 0, so u
            // runs 0.125 to 0.1875 and v runs 0 to 0.0625.
            const int tile = terrain_tile(noise2(0.005f * (float)i, 0.005f * (float)j));
            const float ua = (float)(tile % 16) * 0.0625f, va = (float)(tile / 16) * 0.0625f;
            const float ub = ua + 0.0625f, vb = va + 0.0625f;
            // Two triangles per cell, sharing the corners (1,1) and (0,0).
            const int offsets[6][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 0}, {0, 0}};
            const float uvs[6][2] = {{ua, va}, {ub, va}, {ub, vb}, {ub, vb}, {ua, vb}, {ua, va}};
            for (int k = 0; k < 6; k++) {
                const float px = (float)(i + offsets[k][0]), pz = (float)(j + offsets[k][1]);
                cells.push_back(ModelVertex{{px, terrain_height(px, pz), pz}, {0, 1, 0}, uvs[k][0], uvs[k][1]});
            }
        }
    flat_normals(cells.data(), (int)cells.size());
    // The vertices are already in world coordinates, so the model matrix and normal rotation are
    // identity.
    draw_triangles(raster, cells.data(), (int)cells.size(), view_projection(camera, VIEW_ASPECT), mat4_identity(),
                   scene.icon, scene.sun);
}

void draw_marker(Raster& raster, const Scene& scene, const Camera& camera, Vec3 marker)
{
    // A one-unit square, half-side 0.5, textured from atlas u 0.25 to 0.3125 and v 0 to 0.0625,
    // which is tile column 4 of row 0.
    const float h = 0.5f;
    ModelVertex quad[6] = {{{-h, -h, 0}, {0, 0, 1}, 0.25f, 0},       {{h, -h, 0}, {0, 0, 1}, 0.3125f, 0},
                           {{h, h, 0}, {0, 0, 1}, 0.3125f, 0.0625f}, {{h, h, 0}, {0, 0, 1}, 0.3125f, 0.0625f},
                           {{-h, h, 0}, {0, 0, 1}, 0.25f, 0.0625f},  {{-h, -h, 0}, {0, 0, 1}, 0.25f, 0}};
    // Rotating by the camera's own angles keeps the quad facing the viewer.
    const Mat4 rot = euler_rotation(camera.pitch, camera.yaw, camera.roll);
    Mat4 mtw = rot;
    mtw.m[12] = marker.x;
    mtw.m[13] = marker.y;
    mtw.m[14] = marker.z;
    draw_triangles(raster, quad, 6, mat4_mul(view_projection(camera, VIEW_ASPECT), mtw), rot, scene.icon, scene.sun);
}

void draw_held_pickaxe(Raster& raster, const Scene& scene, const Camera& camera, float swing)
{
    // Clearing depth lets the pickaxe draw over ground and deposit however close they are.
    clear_depth(raster);
    // The rest offset is turned by the swing, then by the camera's angles; w = 0 keeps it a
    // direction, so only the rotation applies.
    const Vec3 v = mat4_apply(euler_rotation(0, swing, 0), Vec3{0.3f, -1.1f, -0.5f}, 0.0f);
    const Vec3 d = mat4_apply(euler_rotation(camera.pitch, camera.yaw, camera.roll), v, 0.0f);
    const Vec3 p{camera.x + d.x, camera.y + d.y, camera.z + d.z};
    const float yaw = (float)((double)camera.yaw - HALF_PI);
    draw_model_at(raster, scene, scene.pickaxe, camera, Vec3{0, yaw, -camera.pitch}, p);
}

// The marker of a deposit for yaw r, by the game's rule.
Vec3 marker_for(const Model& model, Vec3 position, float r)
{
    // The game's marker ray is cast at yaw r, and the resulting offset is added to the deposit's
    // position.
    const Vec3 offset = marker_offset(cast_marker_ray(model, r));
    return Vec3{position.x + offset.x, position.y + offset.y, position.z + offset.z};
}

Camera looking_at(Vec3 eye, Vec3 target)
{
    const double dx = target.x - eye.x, dy = target.y - eye.y, dz = target.z - eye.z;
    const double flat = std::sqrt(dx * dx + dz * dz);
    // Pitch is the rise over horizontal distance; yaw is atan2(-dx, -dz), so a target straight
    // down -z gives yaw 0.
    return Camera{eye.x, eye.y, eye.z, (float)std::atan2(dy, flat), (float)std::atan2(-dx, -dz), 0.0f};
}

// Where a player walking towards the deposit along the marker's yaw stops:
// just outside the collision box, eye 1.62 above the ground.
Vec3 eye_beside(const Model& model, Vec3 position, float r, double extra)
{
    // Steps of 0.01 along (cos r, −sin r) until the point lies more than 0.3 beyond the box on x
    // or on z. For r = 0 and a box of half.x 1 centred on the deposit, it stops just past 1.3.
    const double dx = std::cos(r), dz = -std::sin(r);
    const Body& box = model.box;
    double distance = 0;
    for (;; distance += 0.01) {
        const double px = position.x + dx * distance, pz = position.z + dz * distance;
        const bool apart = std::fabs(px - (position.x + box.position.x)) > box.half.x + 0.3 ||
                           std::fabs(pz - (position.z + box.position.z)) > box.half.z + 0.3;
        if (apart)
            break;
    }
    // `extra` moves the player further back after the box is cleared.
    distance += extra;
    const float x = (float)(position.x + dx * distance), z = (float)(position.z + dz * distance);
    // Eye height comes from the ground under the stop point, not from the deposit's base.
    return Vec3{x, terrain_height(x, z) + 1.62f, z};
}

void panel_label(Raster& raster, const std::string& text)
{
    draw_sheet_text(raster.colour, text, 10, 34, 3, Rgba{255, 255, 255, 255}, true);
}

Raster deposit_panel(const Scene& scene, int stage, float r, double extra, const std::string& title)
{
    Raster raster = make_raster(PANEL_W, PANEL_H, SKY);
    // The same fixed deposit spot is used by pickaxe_panel.
    const Vec3 position{440, terrain_height(440, 391), 391};
    const Model& model = scene.ores[stage];
    const Vec3 marker = marker_for(model, position, r);
    const Vec3 eye = eye_beside(model, position, r, extra);
    const Camera camera = looking_at(eye, marker);
    // The ground is centred on the eye, so the cells around the viewer are always present.
    draw_ground(raster, scene, camera, eye.x, eye.z, 14);
    draw_model_at(raster, scene, model, camera, Vec3{0, 0, 0}, position);
    draw_marker(raster, scene, camera, marker);
    draw_held_pickaxe(raster, scene, camera, 0.0f);
    const double dx = eye.x - position.x, dy = eye.y - position.y, dz = eye.z - position.z;
    char reach[64];
    // The label gives the straight-line eye-to-deposit-origin distance to two decimals, well
    // inside 64 characters.
    std::snprintf(reach, sizeof reach, " eye %.2f from it", std::sqrt(dx * dx + dy * dy + dz * dz));
    panel_label(raster, title + reach);
    return raster;
}

// The ground looked down on where earth meets grass (the earth patch
// nearest the deposit), so both tiles and the cells' edges show.
Raster ground_panel(const Scene& scene)
{
    Raster raster = make_raster(PANEL_W, PANEL_H, SKY);
    float x = 436, z = 396;
    bool found = false;
    // Rings of radius 0, 2, … 398 are sampled in 16 directions 22.5° apart, and the first earth
    // tile (2) wins. If none is found, the start point (436, 396) stays.
    for (int r = 0; r < 400 && !found; r += 2)
        for (int k = 0; k < 16 && !found; k++) {
            const float i = 436 + (float)std::floor(r * std::cos(k * PI / 8)),
                        j = 396 + (float)std::floor(r * std::sin(k * PI / 8));
            if (terrain_tile(noise2(0.005f * i, 0.005f * j)) == 2) {
                x = i;
                z = j;
                found = true;
            }
        }
    // The camera is 4 above and 2 towards +z of the spot, pitched −1.1 to look down towards −z.
    const Camera camera{x, terrain_height(x, z) + 4.0f, z + 2.0f, -1.1f, 0.0f, 0};
    draw_ground(raster, scene, camera, x, z, 14);
    panel_label(raster, "ground tiles: earth and grass");
    return raster;
}

Raster pickaxe_panel(const Scene& scene, float pitch, float swing, const std::string& title)
{
    Raster raster = make_raster(PANEL_W, PANEL_H, SKY);
    // The eye stands near the fixed deposit at yaw 0.4 so the stage-3 deposit shows behind the
    // held pickaxe.
    const float x = 437, z = 396;
    const Camera camera{x, terrain_height(x, z) + 1.62f, z, pitch, 0.4f, 0};
    draw_ground(raster, scene, camera, x, z, 14);
    const Vec3 position{440, terrain_height(440, 391), 391};
    draw_model_at(raster, scene, scene.ores[3], camera, Vec3{0, 0, 0}, position);
    draw_held_pickaxe(raster, scene, camera, swing);
    panel_label(raster, title);
    return raster;
}

void write_preview_sheet(const std::string& path, const Scene& scene)
{
    // Panels fill the sheet row by row, three to a row. The swing angles 0.4667 and 0.9333 are
    // 7/15 and 14/15, matching their labels.
    const Raster panels[9] = {
        deposit_panel(scene, 3, 0, 0.0, "ore3"),
        deposit_panel(scene, 2, 0, 0.0, "ore2"),
        deposit_panel(scene, 1, 0, 0.0, "ore1"),
        deposit_panel(scene, 0, 0, 0.0, "ore0"),
        deposit_panel(scene, 3, 5, 0.0, "ore3 r=5"),
        ground_panel(scene),
        pickaxe_panel(scene, 0.0f, 0.0f, "pickaxe at rest"),
        pickaxe_panel(scene, -0.5f, 0.4667f, "swing 7/15"),
        pickaxe_panel(scene, -0.5f, 0.9333f, "swing 14/15"),
    };
    // The sheet is 3·800+20 = 2420 by 1820: 5-pixel margins and gaps give 5 + 3·805 = 2420.
    Image sheet = make_image(3 * PANEL_W + 20, 3 * PANEL_H + 20, Rgba{30, 30, 30, 255});
    for (int i = 0; i < 9; i++)
        blit(sheet, panels[i].colour, 5 + (i % 3) * (PANEL_W + 5), 5 + (i / 3) * (PANEL_H + 5), 1, false);
    write_png(path, sheet);
}

Vec3 preview_sun()
{
    // The sun sits 1.1 radians above the +x horizon, with no z component.
    const float sun_angle = 1.1f;
    return Vec3{std::cos(sun_angle), std::sin(sun_angle), 0};
}

// A texture of the folder as the game reads it, top row first as the
// rasteriser samples it.
Image folder_texture(const char* name)
{
    // The decoded rows are read bottom-first: image row y takes decoded row height−1−y.
    const std::string path = texture_path(name);
    DecodedImage decoded = decode_square_image(path.c_str(), "texture");
    Image image = make_image(decoded.width, decoded.height, Rgba{0, 0, 0, 0});
    for (int y = 0; y < decoded.height; y++)
        for (int x = 0; x < decoded.width; x++) {
            const uint8_t* p =
                decoded.pixels + ((size_t)(decoded.height - 1 - y) * (size_t)decoded.width + (size_t)x) * 4;
            at(image, x, y) = Rgba{p[0], p[1], p[2], p[3]};
        }
    free_image(decoded);
    return image;
}

}  // namespace

void write_model_preview(const std::string& path)
{
    noise_init();
    Scene scene;
    scene.ore = make_ore_texture();
    scene.wood = make_wood_texture();
    scene.metal = make_metal_texture();
    scene.icon = make_icon_atlas();
    for (int s = 0; s < 4; s++)
        scene.ores[s] = make_ore_model(s);
    scene.pickaxe = make_pickaxe_model();
    scene.sun = preview_sun();
    write_preview_sheet(path, scene);
}

// Same sheet, but every texture and model comes from the data folder, the ore texture from the
// file named ironOreNoise.
void write_folder_preview(const std::string& path)
{
    noise_init();
    Scene scene;
    scene.ore = folder_texture("ironOreNoise");
    scene.wood = folder_texture("wood");
    scene.metal = folder_texture("metal");
    scene.icon = folder_texture("icon");
    for (int s = 0; s < 4; s++)
        scene.ores[s] = read_model(ORE_MODEL_PATHS[s]);
    scene.pickaxe = read_model(PICKAXE_MODEL_PATH);
    scene.sun = preview_sun();
    write_preview_sheet(path, scene);
}

}  // namespace gen

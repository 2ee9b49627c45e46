// Extent, closedness and enclosed volume of a model's triangles.
#include "check/mesh_measures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace {

using Point = std::tuple<float, float, float>;

// Points are keyed by exact float values. Two vertices that differ in the last bit are therefore
// different points, and an edge between them finds no partner.
Point point(Vec3 p)
{
    return Point{p.x, p.y, p.z};
}

// The dot product is summed in double, but cross works in float, so each triple product below is
// only as precise as the float cross product.
double dot(Vec3 a, Vec3 b)
{
    return (double)a.x * b.x + (double)a.y * b.y + (double)a.z * b.z;
}

Vec3 cross(Vec3 a, Vec3 b)
{
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

// Starts from the first vertex rather than from infinities, so every bound is a real vertex
// coordinate.
Extent extent_of(const Model& model)
{
    if (model.vertices.empty())
        return Extent{Vec3{0, 0, 0}, Vec3{0, 0, 0}};
    Extent extent{model.vertices[0].position, model.vertices[0].position};
    for (const ModelVertex& v : model.vertices) {
        extent.min = Vec3{std::min(extent.min.x, v.position.x), std::min(extent.min.y, v.position.y),
                          std::min(extent.min.z, v.position.z)};
        extent.max = Vec3{std::max(extent.max.x, v.position.x), std::max(extent.max.y, v.position.y),
                          std::max(extent.max.z, v.position.z)};
    }
    return extent;
}

// Each triangle adds its directed edges a→b, b→c and c→a, and trailing vertices short of a full
// triangle are ignored. For example, two triangles sharing p,q give (p,q) once and (q,p) once,
// which match, while a lone triangle's edges have no reverse, so it is not closed.
bool is_closed(const Model& model)
{
    std::map<std::pair<Point, Point>, int> edges;
    for (size_t i = 0; i + 3 <= model.vertices.size(); i += 3)
        for (size_t k = 0; k < 3; k++)
            edges[{point(model.vertices[i + k].position), point(model.vertices[i + (k + 1) % 3].position)}] += 1;
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        if (reverse == edges.end() || reverse->second != count)
            return false;
    }
    return true;
}

// Each term a·(b×c) is six times the signed volume of the tetrahedron from the origin to the
// triangle. Over a closed surface the origin's position cancels out, so a unit cube wound
// counter-clockwise from outside sums to 6.
double signed_volume6(const Model& model)
{
    double sum = 0;
    for (size_t i = 0; i + 3 <= model.vertices.size(); i += 3)
        sum += dot(model.vertices[i].position, cross(model.vertices[i + 1].position, model.vertices[i + 2].position));
    return sum;
}

// Builds the same directed-edge map as is_closed. A count of 2 or more means two triangles run
// that edge the same way, and each such edge adds one, however many triangles share it.
size_t edges_wound_alike(const Model& model)
{
    std::map<std::pair<Point, Point>, int> edges;
    for (size_t i = 0; i + 3 <= model.vertices.size(); i += 3)
        for (size_t k = 0; k < 3; k++)
            edges[{point(model.vertices[i + k].position), point(model.vertices[i + (k + 1) % 3].position)}] += 1;
    size_t alike = 0;
    for (const auto& [edge, count] : edges)
        alike += count > 1;
    return alike;
}

// n is the cross product of two sides, so its length is twice the triangle's area. The doubling
// cancels in the share. A face counts as inward when n points against the line from the extent's
// centre to its centroid. A model with no area gives 0.
double inward_area_share(const Model& model)
{
    const Extent e = extent_of(model);
    const double centre[3] = {((double)e.min.x + e.max.x) / 2, ((double)e.min.y + e.max.y) / 2,
                              ((double)e.min.z + e.max.z) / 2};
    double inward = 0, total = 0;
    for (size_t i = 0; i + 3 <= model.vertices.size(); i += 3) {
        const Vec3 a = model.vertices[i].position, b = model.vertices[i + 1].position, c = model.vertices[i + 2].position;
        const double u[3] = {(double)b.x - a.x, (double)b.y - a.y, (double)b.z - a.z};
        const double v[3] = {(double)c.x - a.x, (double)c.y - a.y, (double)c.z - a.z};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double area = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const double out[3] = {((double)a.x + b.x + c.x) / 3 - centre[0], ((double)a.y + b.y + c.y) / 3 - centre[1],
                               ((double)a.z + b.z + c.z) / 3 - centre[2]};
        total += area;
        if (n[0] * out[0] + n[1] * out[1] + n[2] * out[2] < 0)
            inward += area;
    }
    return total > 0 ? inward / total : 0;
}

// Each term is divided by the vertex count as it is added, instead of once at the end. A model
// without vertices gets all zeros.
Moments moments_of(const Model& model)
{
    Moments m{};
    const size_t count = model.vertices.size();
    if (count == 0)
        return m;
    for (const ModelVertex& vertex : model.vertices) {
        const double p[3] = {vertex.position.x, vertex.position.y, vertex.position.z};
        for (int i = 0; i < 3; i++) {
            m.mean[i] += p[i] / (double)count;
            for (int j = 0; j < 3; j++)
                m.second[i * 3 + j] += p[i] * p[j] / (double)count;
        }
    }
    return m;
}

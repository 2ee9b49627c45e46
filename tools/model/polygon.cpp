// Ear clipping: the polygon is projected onto the plane of its largest
// Newell area, made counter-clockwise there, and an ear (a convex corner
// whose triangle holds no other corner) is cut off until three remain.
#include "model/polygon.h"

#include <cmath>

#include "base/fatal_error.h"

namespace {

struct Point {
    double x, y;
};

double cross(Point o, Point a, Point b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool same(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}

// Whether p lies inside the triangle a b c (counter-clockwise) or on its
// edges; a corner at the same place as a, b or c (a polygon touching itself
// there) does not count.
bool inside(Point p, Point a, Point b, Point c)
{
    if (same(p, a) || same(p, b) || same(p, c))
        return false;
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Whether the segments ab and cd cross at a point inside both (touching at
// shared corners does not count; overlapping along a line does).
bool segments_cross(Point a, Point b, Point c, Point d)
{
    if (same(a, c) || same(a, d) || same(b, c) || same(b, d))
        return false;
    const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // A corner of one segment on the other one.
    auto on = [](Point p, Point q, Point r) {  // r on segment pq, collinear
        return std::fmin(p.x, q.x) <= r.x && r.x <= std::fmax(p.x, q.x) && std::fmin(p.y, q.y) <= r.y &&
               r.y <= std::fmax(p.y, q.y);
    };
    return (d1 == 0 && on(a, b, c)) || (d2 == 0 && on(a, b, d)) || (d3 == 0 && on(c, d, a)) ||
           (d4 == 0 && on(c, d, b));
}

// The corners once each: consecutive repeats dropped, and a face that runs
// round the same cycle of corners several times cut to one round.
std::vector<int> distinct_corners(const std::vector<int>& ids)
{
    std::vector<int> kept;
    for (size_t k = 0; k < ids.size(); k++)
        if (kept.empty() || kept.back() != ids[k])
            kept.push_back(ids[k]);
    while (kept.size() > 1 && kept.back() == kept.front())
        kept.pop_back();
    for (size_t period = 1; period < kept.size(); period++) {
        if (kept.size() % period != 0)
            continue;
        bool repeats = true;
        for (size_t k = period; k < kept.size() && repeats; k++)
            repeats = kept[k] == kept[k - period];
        if (repeats) {
            kept.resize(period);
            break;
        }
    }
    return kept;
}

}  // namespace

std::vector<std::array<int, 3>> triangulate_polygon(const char* name, int line, const std::vector<double>& corners)
{
    // Positions of the corners, by their place in the face.
    std::vector<int> places;
    {
        std::vector<int> ids;  // the place of each corner, standing in for its vertex
        for (size_t k = 0; k < corners.size() / 3; k++) {
            // Corners at the same place in space count as one vertex.
            size_t first = k;
            for (size_t j = 0; j < k && first == k; j++)
                if (corners[j * 3] == corners[k * 3] && corners[j * 3 + 1] == corners[k * 3 + 1] &&
                    corners[j * 3 + 2] == corners[k * 3 + 2])
                    first = j;
            ids.push_back((int)first);
        }
        places = distinct_corners(ids);
    }
    const size_t n = places.size();
    const size_t written = corners.size() / 3;

    // Newell's vector area: its largest component picks the plane.
    double normal[3] = {0, 0, 0};
    for (size_t k = 0; k < n; k++) {
        const double* a = &corners[(size_t)places[k] * 3];
        const double* b = &corners[(size_t)places[(k + 1) % n] * 3];
        normal[0] += (a[1] - b[1]) * (a[2] + b[2]);
        normal[1] += (a[2] - b[2]) * (a[0] + b[0]);
        normal[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    int axis = 0;
    for (int i = 1; i < 3; i++)
        if (std::fabs(normal[i]) > std::fabs(normal[axis]))
            axis = i;
    if (n < 3 || normal[axis] == 0) {
        // No area: the corners on a line, or a figure whose parts cancel.
        bool on_a_line = true;
        for (size_t k = 2; k < n && on_a_line; k++) {
            const double* a = &corners[(size_t)places[0] * 3];
            const double* b = &corners[(size_t)places[1] * 3];
            const double* c = &corners[(size_t)places[k] * 3];
            const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            on_a_line = u[1] * v[2] - u[2] * v[1] == 0 && u[2] * v[0] - u[0] * v[2] == 0 && u[0] * v[1] - u[1] * v[0] == 0;
        }
        if (on_a_line)
            fatal_errorf("%s line %d: the face of %llu corners has all of them on one line (or at one point), so "
                         "it has no area to draw; delete it in the editor",
                         name, line, (unsigned long long)written);
        fatal_errorf("%s line %d: the face of %llu corners crosses itself so that it encloses no area; fix it in "
                     "the editor",
                     name, line, (unsigned long long)written);
    }
    // Projected with the dropped axis's sign, so the polygon runs
    // counter-clockwise in the plane.
    const int ax = (axis + 1) % 3, ay = (axis + 2) % 3;
    const double flip = normal[axis] > 0 ? 1.0 : -1.0;
    std::vector<Point> points(n);
    for (size_t k = 0; k < n; k++) {
        const double* p = &corners[(size_t)places[k] * 3];
        points[k] = Point{p[ax], p[ay] * flip};
    }
    if (n == 3)
        return {{places[0], places[1], places[2]}};

    for (size_t i = 0; i < n; i++)
        for (size_t j = i + 2; j < n; j++) {
            if (i == 0 && j == n - 1)
                continue;  // neighbours
            if (segments_cross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]))
                fatal_errorf("%s line %d: the face of %llu corners crosses itself (its edges from corner %d and "
                             "from corner %d cross), so it is not a polygon that can be filled; fix it in the "
                             "editor",
                             name, line, (unsigned long long)written, places[i] + 1, places[j] + 1);
        }

    std::vector<int> left(n);  // places in the points still in the polygon
    for (size_t k = 0; k < n; k++)
        left[k] = (int)k;
    std::vector<std::array<int, 3>> triangles;
    size_t misses = 0;
    size_t at = 0;
    while (left.size() > 3) {
        const size_t m = left.size();
        const size_t prev = (at + m - 1) % m, next = (at + 1) % m;
        const Point a = points[(size_t)left[prev]], b = points[(size_t)left[at]], c = points[(size_t)left[next]];
        const double turn = cross(a, b, c);
        bool ear = turn > 0;
        for (size_t k = 0; k < m && ear; k++)
            if (k != prev && k != at && k != next)
                ear = !inside(points[(size_t)left[k]], a, b, c);
        // A corner where the outline runs straight on (or doubles back) has
        // no area of its own: it is dropped without a triangle when no ear
        // is left.
        const bool flat = turn == 0 && misses >= m;
        if (ear || flat) {
            if (ear)
                triangles.push_back({places[(size_t)left[prev]], places[(size_t)left[at]], places[(size_t)left[next]]});
            left.erase(left.begin() + (long)at);
            at = at == 0 ? left.size() - 1 : at - 1;
            misses = 0;
            continue;
        }
        at = next;
        if (++misses >= 2 * m)
            fatal_errorf("%s line %d: the face of %llu corners could not be cut into triangles (it touches or "
                         "overlaps itself); fix it in the editor",
                         name, line, (unsigned long long)written);
    }
    const Point a = points[(size_t)left[0]], b = points[(size_t)left[1]], c = points[(size_t)left[2]];
    if (cross(a, b, c) > 0)
        triangles.push_back({places[(size_t)left[0]], places[(size_t)left[1]], places[(size_t)left[2]]});
    return triangles;
}

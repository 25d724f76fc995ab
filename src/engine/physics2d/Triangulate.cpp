/*
 * Cuts a simple polygon of either winding into triangles by ear clipping and provides the area,
 * convexity and crossing tests this relies on. Triangulate rejects unusable outlines first, turns
 * the rest counter-clockwise and then removes one corner per pass until three are left. An empty
 * result is the only failure signal.
 */
#include "engine/physics2d/Triangulate.h"

#include <cmath>
#include <cstddef>

namespace baize::engine {
namespace {

// True only for a proper crossing, with each segment's ends strictly on opposite sides of the
// other. Touching or collinear segments give a zero product and do not count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(b - a, c - a);
    const float d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c);
    const float d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 &&
           d4 != 0;
}

bool SelfIntersects(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a point and do not count.
            if (j == i + 1 || (i == 0 && j == n - 1)) {
                continue;
            }
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

// Needs counter-clockwise corners; points on the border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

}  // namespace

// Positive for counter-clockwise order, negative for clockwise. The unit square sums to 2 and
// gives 1.
float SignedArea(const std::vector<Vec2>& points) {
    double area = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(area * 0.5);
}

bool IsConvex(const std::vector<Vec2>& points) {
    const std::size_t n = points.size();
    if (n < 3) {
        return false;
    }
    const float sign = SignedArea(points) > 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % n];
        const Vec2 c = points[(i + 2) % n];
        // Each corner must turn the way the winding says; a straight corner also fails, so
        // collinear points make the outline non-convex here.
        if (Cross(b - a, c - b) * sign <= 0.0f) {
            return false;
        }
    }
    // A five-pointed star drawn in one stroke turns the same way at each corner, so the turns
    // alone do not prove convexity.
    return !SelfIntersects(points);
}

std::vector<std::array<Vec2, 3>> Triangulate(const std::vector<Vec2>& points) {
    std::vector<std::array<Vec2, 3>> out;
    if (points.size() < 3 || std::fabs(SignedArea(points)) <= 0.0f || SelfIntersects(points)) {
        return out;
    }
    std::vector<Vec2> ring = points;
    // With counter-clockwise order a positive turn means a convex corner, and InTriangle gets the
    // winding it needs.
    if (SignedArea(ring) < 0.0f) {
        ring.assign(points.rbegin(), points.rend());
    }
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const Vec2 a = ring[(i + n - 1) % n];
            const Vec2 b = ring[i];
            const Vec2 c = ring[(i + 1) % n];
            const float turn = Cross(b - a, c - b);
            if (turn < 0.0f) {
                continue;  // reflex corner
            }
            if (turn == 0.0f) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));  // collinear: drop
                clipped = true;
                break;
            }
            bool ear = true;
            for (std::size_t k = 0; k < n && ear; ++k) {
                if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) {
                    continue;
                }
                // Another ring point in or on the triangle blocks the ear. In the L (0,0), (2,0),
                // (2,1), (1,1), (1,2), (0,2), the corner (0,0) is refused because (1,1) lies on
                // the cut; (2,0) is clipped first. Points equal to a corner are ignored.
                if (ring[k] != a && ring[k] != b && ring[k] != c && InTriangle(ring[k], a, b, c)) {
                    ear = false;
                }
            }
            if (ear) {
                out.push_back({a, b, c});
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            return {};  // numerically degenerate: no ear left
        }
    }
    // The last three points may have become collinear; then they add no triangle.
    if (Cross(ring[1] - ring[0], ring[2] - ring[1]) > 0.0f) {
        out.push_back({ring[0], ring[1], ring[2]});
    }
    return out;
}

}  // namespace baize::engine

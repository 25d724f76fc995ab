#pragma once

// Table outlines shared by the physics library and the client's table scene, in table units
// (the library's frame: baulk end at negative x, y opposite to the view's). Every table's playing
// area spans 2.54 x 1.27 units between the cushion faces; the straight cushion faces are
// axis-aligned, the jaws angle into the pockets, and a ball drops once its centre enters a
// pocket's capture circle.

namespace kestrum {

struct Vec2 {
    double x;
    double y;
};

// A straight piece of rubber from a to b; normal is the unit vector from the playing side into
// the rubber.
struct Cushion {
    Vec2 a;
    Vec2 b;
    Vec2 normal;
};

// Pockets in this order: 0 (-x, -y) corner, 1 (0, -y) middle, 2 (+x, -y) corner,
// 3 (+x, +y) corner, 4 (0, +y) middle, 5 (-x, +y) corner.
struct Pocket {
    Vec2 centre;    // centre of the capture circle, where a dropping ball falls to
    double radius;  // capture radius
    Vec2 noses[2];  // where the straight cushions end and the jaws begin
};

inline constexpr int kCushionCount = 6;
inline constexpr int kPocketCount = 6;
inline constexpr int kJawCount = 2 * kPocketCount;

struct TableGeometry {
    int tableType;
    double halfLength;                // cushion faces at x = +-halfLength
    double halfWidth;                 // cushion faces at y = +-halfWidth
    double metresPerUnit;             // physical size of one table unit
    double ballRadius;                // in table units
    Cushion cushions[kCushionCount];  // y = -w (two), x = +l, y = +w (two), x = -l
    Cushion jaws[kJawCount];          // jaws[2 p] and jaws[2 p + 1] belong to pocket p
    Pocket pockets[kPocketCount];
    // Markings. Pool tables: baulkLineX is the head string, dRadius 0, colourSpots unused.
    double baulkLineX;
    double dRadius;
    Vec2 colourSpots[6];  // snooker ids 1..6: yellow, green, brown, blue, pink, black
    Vec2 headSpot;        // pool: head spot; snooker: back of the D on the centre line
    Vec2 footSpot;        // pool: apex of the rack; snooker: the pink spot
    Vec2 centreSpot;
};

namespace geometry_detail {

constexpr double Sqrt(double v) {
    double r = v > 1.0 ? v : 1.0;
    for (int i = 0; i < 64; ++i) {
        r = 0.5 * (r + v / r);
    }
    return r;
}

constexpr Vec2 Normalised(Vec2 v) {
    const double len = Sqrt(v.x * v.x + v.y * v.y);
    return Vec2{v.x / len, v.y / len};
}

// Unit normal of a->b pointing away from the point inside.
constexpr Vec2 OutwardNormal(Vec2 a, Vec2 b, Vec2 inside) {
    const Vec2 n = Normalised(Vec2{b.y - a.y, a.x - b.x});
    const double side = (inside.x - a.x) * n.x + (inside.y - a.y) * n.y;
    return side > 0.0 ? Vec2{-n.x, -n.y} : n;
}

constexpr Cushion MakeCushion(Vec2 a, Vec2 b, Vec2 inside) {
    return Cushion{a, b, OutwardNormal(a, b, inside)};
}

struct PocketShape {
    double mouth;    // distance from the corner (or middle) to each nose along the cushion
    double jaw;      // depth of the jaws along the pocket's axis
    double narrow;   // how much each jaw closes in toward the axis over its depth
    double capture;  // capture radius
};

struct TableSpec {
    int tableType;
    double metresPerUnit;
    double ballRadiusMetres;
    PocketShape corner;
    PocketShape middle;
    bool snooker;
};

inline constexpr double kHalfLength = 1.27;
inline constexpr double kHalfWidth = 0.635;

constexpr TableGeometry MakeTable(TableSpec spec) {
    const double l = kHalfLength;
    const double w = kHalfWidth;
    const double c = spec.corner.mouth;
    const double m = spec.middle.mouth;
    TableGeometry g{};
    g.tableType = spec.tableType;
    g.halfLength = l;
    g.halfWidth = w;
    g.metresPerUnit = spec.metresPerUnit;
    g.ballRadius = spec.ballRadiusMetres / spec.metresPerUnit;
    const Vec2 o{0.0, 0.0};
    g.cushions[0] = MakeCushion(Vec2{-l + c, -w}, Vec2{-m, -w}, o);
    g.cushions[1] = MakeCushion(Vec2{m, -w}, Vec2{l - c, -w}, o);
    g.cushions[2] = MakeCushion(Vec2{l, -w + c}, Vec2{l, w - c}, o);
    g.cushions[3] = MakeCushion(Vec2{l - c, w}, Vec2{m, w}, o);
    g.cushions[4] = MakeCushion(Vec2{-m, w}, Vec2{-l + c, w}, o);
    g.cushions[5] = MakeCushion(Vec2{-l, w - c}, Vec2{-l, -w + c}, o);

    // Corner pockets: sx, sy give the corner's quadrant.
    const double sxs[kPocketCount] = {-1.0, 0.0, 1.0, 1.0, 0.0, -1.0};
    const double sys[kPocketCount] = {-1.0, -1.0, -1.0, 1.0, 1.0, 1.0};
    for (int p = 0; p < kPocketCount; ++p) {
        const double sx = sxs[p];
        const double sy = sys[p];
        Vec2 n0{};
        Vec2 n1{};
        Vec2 axis{};
        Vec2 across{};  // from nose 0 toward nose 1, unit
        PocketShape shape{};
        if (sx != 0.0) {
            shape = spec.corner;
            n0 = Vec2{sx * (l - c), sy * w};
            n1 = Vec2{sx * l, sy * (w - c)};
            axis = Normalised(Vec2{sx, sy});
        } else {
            shape = spec.middle;
            n0 = Vec2{-m, sy * w};
            n1 = Vec2{m, sy * w};
            axis = Vec2{0.0, sy};
        }
        across = Normalised(Vec2{n1.x - n0.x, n1.y - n0.y});
        const Vec2 mouthCentre{0.5 * (n0.x + n1.x), 0.5 * (n0.y + n1.y)};
        const Vec2 b0{n0.x + shape.jaw * axis.x + shape.narrow * across.x,
                      n0.y + shape.jaw * axis.y + shape.narrow * across.y};
        const Vec2 b1{n1.x + shape.jaw * axis.x - shape.narrow * across.x,
                      n1.y + shape.jaw * axis.y - shape.narrow * across.y};
        g.jaws[2 * p] = MakeCushion(n0, b0, mouthCentre);
        g.jaws[2 * p + 1] = MakeCushion(n1, b1, mouthCentre);
        g.pockets[p] =
            Pocket{Vec2{mouthCentre.x + shape.jaw * axis.x, mouthCentre.y + shape.jaw * axis.y},
                   shape.capture,
                   {n0, n1}};
    }

    if (spec.snooker) {
        // Baulk line 737 mm from the baulk cushion, D of radius 292 mm, black 324 mm from the
        // top cushion, pink midway between the centre and the top cushion.
        const double u = spec.metresPerUnit;
        g.baulkLineX = -l + 0.737 / u;
        g.dRadius = 0.292 / u;
        g.colourSpots[0] = Vec2{g.baulkLineX, g.dRadius};
        g.colourSpots[1] = Vec2{g.baulkLineX, -g.dRadius};
        g.colourSpots[2] = Vec2{g.baulkLineX, 0.0};
        g.colourSpots[3] = Vec2{0.0, 0.0};
        g.colourSpots[4] = Vec2{0.5 * l, 0.0};
        g.colourSpots[5] = Vec2{l - 0.324 / u, 0.0};
        g.headSpot = Vec2{g.baulkLineX - g.dRadius, 0.0};
        g.footSpot = g.colourSpots[4];
    } else {
        g.baulkLineX = -0.5 * l;
        g.dRadius = 0.0;
        g.headSpot = Vec2{-0.5 * l, 0.0};
        g.footSpot = Vec2{0.5 * l, 0.0};
    }
    g.centreSpot = Vec2{0.0, 0.0};
    return g;
}

}  // namespace geometry_detail

// Table type 0: pool table of 7-ft proportions (1.981 x 0.991 m, 57.15 mm balls).
inline constexpr TableGeometry kPoolTable = geometry_detail::MakeTable(
    {0, 0.78, 0.028575, {0.1094, 0.055, 0.012, 0.065}, {0.0855, 0.040, 0.008, 0.070}, false});

// Table type 1: snooker table (3.569 x 1.7845 m, 52.5 mm balls): the regulation length on the
// shared 2:1 outline, 6.5 mm wider than a regulation bed.
inline constexpr TableGeometry kSnookerTable = geometry_detail::MakeTable(
    {1, 3.569 / 2.54, 0.02625, {0.0431, 0.030, 0.004, 0.027}, {0.0340, 0.020, 0.003, 0.028}, true});

// Table type 3: the snooker table with tighter pockets.
inline constexpr TableGeometry kSnookerTightTable =
    geometry_detail::MakeTable({3,
                                3.569 / 2.54,
                                0.02625,
                                {0.0385, 0.028, 0.0035, 0.025},
                                {0.0305, 0.019, 0.003, 0.026},
                                true});

// The outline for a table type; unknown types fall back to the pool table.
constexpr const TableGeometry& GeometryForTableType(int tableType) {
    if (tableType == 1) {
        return kSnookerTable;
    }
    if (tableType == 3) {
        return kSnookerTightTable;
    }
    return kPoolTable;
}

}  // namespace kestrum

#include "table/content/TableOutline.h"

#include "engine/physics2d/Triangulate.h"
#include "kestrum_geometry.h"

namespace baize::table {

namespace {

// The pockets at the start and the end of each cushion, and which of their jaws touches it.
struct CushionEnds {
    int startJaw;
    int endJaw;
};
// Cushions run y = -w (two), x = +l, y = +w (two), x = -l; jaws 2p and 2p+1 belong to pocket p.
constexpr CushionEnds kEnds[kestrum::kCushionCount] = {
    {0, 2}, {3, 4}, {5, 7}, {6, 9}, {8, 10}, {11, 1},
};

}  // namespace

TableOutline::TableOutline(const kestrum::TableGeometry& geometry)
    : geometry_(geometry),
      scale_(static_cast<float>(kPlayingLength / (2.0 * geometry.halfLength))) {}

engine::Vec2 TableOutline::ToScene(double x, double y) const {
    return {static_cast<float>(x) * scale_, -static_cast<float>(y) * scale_};
}

float TableOutline::HalfLength() const {
    return static_cast<float>(geometry_.halfLength) * scale_;
}

float TableOutline::HalfWidth() const {
    return static_cast<float>(geometry_.halfWidth) * scale_;
}

float TableOutline::BallRadius() const {
    return static_cast<float>(geometry_.ballRadius) * scale_;
}

std::vector<engine::Vec2> TableOutline::CushionPolygon(int cushion) const {
    const kestrum::Cushion& face = geometry_.cushions[cushion];
    const kestrum::Cushion& startJaw = geometry_.jaws[kEnds[cushion].startJaw];
    const kestrum::Cushion& endJaw = geometry_.jaws[kEnds[cushion].endJaw];
    const kestrum::Vec2 n = face.normal;
    // Depth of a point behind the face's line.
    auto depth = [&](kestrum::Vec2 p) { return (p.x - face.a.x) * n.x + (p.y - face.a.y) * n.y; };
    auto back = [&](kestrum::Vec2 p) {
        const double d = kCushionDepth - depth(p);
        return kestrum::Vec2{p.x + d * n.x, p.y + d * n.y};
    };
    const kestrum::Vec2 points[] = {startJaw.b, face.a,         face.b,
                                    endJaw.b,   back(endJaw.b), back(startJaw.b)};
    std::vector<engine::Vec2> out;
    for (const kestrum::Vec2& p : points) {
        out.push_back(ToScene(p.x, p.y));
    }
    // The mirror turned the winding: keep polygons counter-clockwise.
    if (engine::SignedArea(out) < 0.0f) {
        out = std::vector<engine::Vec2>(out.rbegin(), out.rend());
    }
    return out;
}

engine::Vec2 TableOutline::PocketCentre(int pocket) const {
    const kestrum::Vec2 c = geometry_.pockets[pocket].centre;
    return ToScene(c.x, c.y);
}

float TableOutline::PocketRadius(int pocket) const {
    return static_cast<float>(geometry_.pockets[pocket].radius) * scale_;
}

engine::Vec2 TableOutline::FrameHalfExtents() const {
    const double border = kCushionDepth + kRailWidth;
    return {static_cast<float>(geometry_.halfLength + border) * scale_,
            static_cast<float>(geometry_.halfWidth + border) * scale_};
}

}  // namespace baize::table

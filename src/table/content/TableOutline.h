#pragma once

#include <vector>

#include "engine/render/Geometry.h"

namespace kestrum {
struct TableGeometry;
}

namespace baize::table {

// A physics table outline in scene units: table units times k / world scale (so every playing
// area is kPlayingLength long), y mirrored, centred at the origin.
class TableOutline {
public:
    static constexpr float kPlayingLength = 14.0f;
    // How far a cushion's rubber reaches behind its face, in table units (deeper than every jaw).
    static constexpr double kCushionDepth = 0.07;
    // Width of the wooden rail outside the cushions, in table units.
    static constexpr double kRailWidth = 0.12;

    explicit TableOutline(const kestrum::TableGeometry& geometry);

    const kestrum::TableGeometry& Geometry() const { return geometry_; }
    // Scene units per table unit.
    float Scale() const { return scale_; }
    engine::Vec2 ToScene(double x, double y) const;

    float HalfLength() const;
    float HalfWidth() const;
    float BallRadius() const;
    // The cushion's polygon: the jaws at both of its ends, its face and the back of the rubber.
    std::vector<engine::Vec2> CushionPolygon(int cushion) const;
    engine::Vec2 PocketCentre(int pocket) const;
    float PocketRadius(int pocket) const;
    // Half extents of the frame's outer rectangle.
    engine::Vec2 FrameHalfExtents() const;

private:
    const kestrum::TableGeometry& geometry_;
    float scale_;
};

}  // namespace baize::table

/*
 * Builds opening layouts for the tests and turns them into the library's layout text. A spot's
 * index in the vector is its ball id, with the cue ball at 0, so the order of the entries matters
 * throughout.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kestrum_geometry.h"

namespace kestrum::testing {

struct Spot {
    double x;
    double y;
};

inline std::string LayoutText(const std::vector<Spot>& spots) {
    std::string out = "{\"ball_count\":" + std::to_string(spots.size()) + ",\"balls\":[";
    // The longest entry takes 73 characters plus the terminator; 17 significant digits let each
    // double read back unchanged.
    char buffer[96];
    for (std::size_t i = 0; i < spots.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%s{\"x\":%.17g,\"y\":%.17g,\"on_table\":1}",
                      i > 0 ? "," : "", spots[i].x, spots[i].y);
        out += buffer;
    }
    return out + "]}";
}

// Fifteen balls in a triangle with its apex on the foot spot; variation nudges the cue ball.
inline std::vector<Spot> PoolRack(int variation) {
    const TableGeometry& g = kPoolTable;
    // The extra 1e-5 keeps racked balls from touching or overlapping.
    const double d = 2.0 * g.ballRadius + 1e-5;
    std::vector<Spot> spots(16);
    spots[0] = {g.headSpot.x, 0.02 * variation};
    // Ball ids in rack order, row by row; 8 comes fifth, the middle of the third row.
    const int order[15] = {1, 9, 2, 10, 8, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15};
    int k = 0;
    for (int row = 0; row < 5; ++row) {
        for (int j = 0; j <= row; ++j) {
            // Rows sqrt(3)/2 of d apart leave neighbours in adjacent rows d apart too.
            spots[order[k++]] = {g.footSpot.x + row * d * std::sqrt(3.0) / 2.0,
                                 (j - row / 2.0) * d};
        }
    }
    return spots;
}

// Colours on their spots, fifteen reds behind the pink, the cue ball in the D.
inline std::vector<Spot> SnookerRack(int variation) {
    const TableGeometry& g = kSnookerTable;
    const double d = 2.0 * g.ballRadius + 1e-5;
    std::vector<Spot> spots(22);
    spots[0] = {g.baulkLineX - 0.06, 0.12 + 0.01 * variation};
    for (int c = 0; c < 6; ++c) {
        spots[1 + c] = {g.colourSpots[c].x, g.colourSpots[c].y};
    }
    // Ids 1 to 6 are the colours, so the reds fill 7 to 21.
    int id = 7;
    for (int row = 0; row < 5; ++row) {
        for (int j = 0; j <= row; ++j) {
            spots[id++] = {g.colourSpots[4].x + d + row * d * std::sqrt(3.0) / 2.0,
                           (j - row / 2.0) * d};
        }
    }
    return spots;
}

inline double AimAt(Spot from, Spot to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

inline std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ULL;
    // Unsigned char keeps bytes above 127 from being sign-extended into the hash.
    for (unsigned char c : text) {
        h = (h ^ c) * 1099511628211ULL;
    }
    return h;
}

}  // namespace kestrum::testing

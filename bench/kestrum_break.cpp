// Speed of the physics library: whole breaks simulated to rest, and the library's share of one
// frame while balls move (17 steps plus every per-ball call the client makes).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kestrum.h"
#include "kestrum_geometry.h"

namespace {

// Times the physics library in two ways: a whole break from strike to rest, and the calls made
// during a single frame. Both write a rack as JSON text, load it into the library's global table
// state and strike the cue ball towards a target ball. The order of calls matters: init_table,
// then the ball positions, then strike, then simulate_step with rising step numbers until it
// returns non-zero, and finally stop_simulation. Setup runs with the timer paused.
struct Spot {
    double x;
    double y;
};

std::string LayoutText(const std::vector<Spot>& spots) {
    std::string out = "{\"ball_count\":" + std::to_string(spots.size()) + ",\"balls\":[";
    char buffer[96];
    for (std::size_t i = 0; i < spots.size(); ++i) {
        // Seventeen significant digits carry a double through text unchanged. A number takes at
        // most 24 characters in this format, so an entry needs no more than 73 and fits the
        // buffer.
        std::snprintf(buffer, sizeof buffer, "%s{\"x\":%.17g,\"y\":%.17g,\"on_table\":1}",
                      i > 0 ? "," : "", spots[i].x, spots[i].y);
        out += buffer;
    }
    return out + "]}";
}

// Racks differ by the gap between balls and the cue ball's place.
std::vector<Spot> Rack(bool snooker, int variation) {
    const kestrum::TableGeometry& g = snooker ? kestrum::kSnookerTable : kestrum::kPoolTable;
    // Centre spacing is one ball diameter plus a gap of 0.00001 to 0.00005 for variations 0 to 4,
    // so no two balls of the triangle start in contact.
    const double d = 2.0 * g.ballRadius + 1e-5 * (1 + variation);
    std::vector<Spot> spots;
    if (snooker) {
        spots.push_back({g.baulkLineX - 0.06, 0.12 + 0.01 * variation});
        for (const kestrum::Vec2& c : g.colourSpots) {
            spots.push_back({c.x, c.y});
        }
    } else {
        spots.push_back({g.headSpot.x, 0.02 * variation});
    }
    const double apex = snooker ? g.colourSpots[4].x + d : g.footSpot.x;
    std::vector<Spot> triangle;
    for (int row = 0; row < 5; ++row) {
        for (int j = 0; j <= row; ++j) {
            // Rows lie d * sqrt(3) / 2 apart and shift sideways by half a spacing, which puts
            // neighbours in adjoining rows exactly d apart. Row 1, for example, has y = -d/2 and
            // d/2.
            triangle.push_back({apex + row * d * std::sqrt(3.0) / 2.0, (j - row / 2.0) * d});
        }
    }
    spots.insert(spots.end(), triangle.begin(), triangle.end());
    return spots;
}

// Loads the rack into the library and returns the cue ball and the point to aim at. The indices
// depend on the order built above: cue ball, colours, then triangle. With six colours the reds
// start at 7 and the fourth row at 13, so 16 is its last ball.
void Rack(bool snooker, int variation, Spot& cue, Spot& apex) {
    const std::vector<Spot> spots = Rack(snooker, variation);
    set_ball_positions(LayoutText(spots).c_str());
    cue = spots[0];
    // Snooker: an outer red of the fourth row, hit thinly from the D.
    apex = snooker ? Spot{spots[16].x, spots[16].y + 0.03} : spots[1];
}

void Break(benchmark::State& state, bool snooker) {
    const int variation = static_cast<int>(state.range(0));
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        init_table(snooker ? 4 : 0, snooker ? 1 : 0, 1);
        Spot cue{};
        Spot apex{};
        Rack(snooker, variation, cue, apex);
        const double aim = std::atan2(apex.y - cue.y, apex.x - cue.x);
        state.ResumeTiming();
        strike(aim, 0.0, 0.0, snooker ? -0.1 : 0.0, 0.45, 0.45, 0, 0, 0);
        int step = 0;
        // The library runs at 1020 steps per simulated second, so the bound ends a break that has
        // not come to rest after 120 seconds.
        while (simulate_step(step) == 0 && step < 1020 * 120) {
            ++step;
        }
        stop_simulation();
        // Steps count from zero, so step + 1 is the number of simulate_step calls, whichever
        // condition ended the loop.
        simulated += (step + 1) / 1020.0;
    }
    // Simulated seconds per second of wall-clock time: the speed-up over real time.
    state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    // Divided by the number of iterations, this is the average length of a break in simulated
    // seconds.
    state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}

void BM_PoolBreak(benchmark::State& state) {
    Break(state, false);
}
void BM_SnookerBreak(benchmark::State& state) {
    Break(state, true);
}
BENCHMARK(BM_PoolBreak)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SnookerBreak)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame at 60 frames per second during a break, as the client drives the library.
void BM_FrameDuringBreak(benchmark::State& state) {
    const bool snooker = state.range(0) != 0;
    int step = 0;
    bool running = false;
    volatile double sink = 0.0;
    for (auto _ : state) {
        // A break lasts many frames, so a new one is set up only on the first iteration and after
        // the previous one has come to rest.
        if (!running) {
            state.PauseTiming();
            init_table(snooker ? 4 : 0, snooker ? 1 : 0, 1);
            Spot cue{};
            Spot apex{};
            Rack(snooker, 0, cue, apex);
            strike(std::atan2(apex.y - cue.y, apex.x - cue.x), 0.0, 0.0, 0.0, 0.45, 0.45, 0, 0, 0);
            step = 0;
            running = true;
            state.ResumeTiming();
        }
        const int n = GetBallsCount();
        double acc = 0.0;
        for (int i = 0; i < n; ++i) {
            acc += is_eliminated(i) + ball_get_hit_ball_count(i) + ball_get_hit_band_count(i) +
                   is_in_hole_area(i);
        }
        // Seventeen steps at 1020 a second make one sixtieth of a second. A break that comes to
        // rest within the frame ends the loop early, so that frame holds fewer steps.
        for (int k = 0; k < 17 && running; ++k) {
            if (simulate_step(step++) != 0) {
                stop_simulation();
                running = false;
            }
        }
        for (int i = 0; i < n; ++i) {
            acc += is_in_hole_area(i) + is_eliminated(i) + ball_get_hit_ball_count(i) +
                   ball_get_hit_band_count(i) + ball_get_collision_impulse(i);
            acc += ball_get_x(i) + ball_get_y(i) + is_in_hole_area_bottom(i);
            // The rotation is updated before the nine matrix components are read.
            update_rotation(i);
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    acc += get_orientation_component(i, r, c);
                }
            }
        }
        // The volatile store uses the sum, so the compiler cannot discard the reads that feed it.
        sink = acc;
    }
    (void)sink;
}
BENCHMARK(BM_FrameDuringBreak)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

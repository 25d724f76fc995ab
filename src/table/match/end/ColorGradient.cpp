/*
 * Turns a position along a gradient into a colour by interpolating two separate key lists, one for
 * colour and one for alpha. The constructor sorts both lists by time, and Sample relies on that
 * order when it looks for the two keys around the position. Evaluate samples the colours first and
 * then sets the alpha from its own list.
 */
#include "table/match/end/ColorGradient.h"

#include <algorithm>
#include <cmath>

namespace baize::table {

namespace {

template <class Key, class Value, class Get, class Mix>
Value Sample(const std::vector<Key>& keys, float time, Get get, Mix mix) {
    // An empty list yields a default value; front() below needs at least one key.
    if (keys.empty()) {
        return Value{};
    }
    // NaN fails every comparison and would fall through to the last key, so it is sent to the
    // first one here.
    if (std::isnan(time) || time <= keys.front().time) {
        return get(keys.front());
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key at or past the time ends the search, so the key before it lies earlier.
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), t);
        }
    }
    return get(keys.back());
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

ColorGradient::ColorGradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas)
    : colors_(std::move(colors)), alphas_(std::move(alphas)) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys that share a time keep their given order and form a hard step: the first
    // gives the colour at that time, the last the colour just after it.
    std::stable_sort(colors_.begin(), colors_.end(), byTime);
    std::stable_sort(alphas_.begin(), alphas_.end(), byTime);
}

engine::Color ColorGradient::Evaluate(float time) const {
    engine::Color c = Sample<ColorKey, engine::Color>(
        colors_, time, [](const ColorKey& k) { return k.color; },
        [](const engine::Color& a, const engine::Color& b, float t) {
            return engine::Color{Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), 1.0f};
        });
    // Replaces any alpha the colour keys carry; without alpha keys the result is opaque.
    c.a = alphas_.empty() ? 1.0f
                          : Sample<AlphaKey, float>(
                                alphas_, time, [](const AlphaKey& k) { return k.alpha; },
                                [](float a, float b, float t) { return Lerp(a, b, t); });
    return c;
}

const ColorGradient& ColorGradient::TurnRing() {
    auto rgb = [](int r, int g, int b) {
        return engine::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
    };
    // Built on the first call and shared afterwards. At 0.33, halfway from 0.22 to 0.44, red is
    // 0.5, green 1, blue 0 and alpha 0.625.
    static const ColorGradient ring({{0.0f, rgb(23, 160, 0)},
                                     {0.22f, rgb(0, 255, 0)},
                                     {0.44f, rgb(255, 255, 0)},
                                     {0.66f, rgb(255, 128, 0)},
                                     {0.88f, rgb(255, 0, 0)},
                                     {1.0f, rgb(111, 0, 55)}},
                                    {{0.0f, 0.70f},
                                     {0.22f, 0.65f},
                                     {0.44f, 0.60f},
                                     {0.66f, 0.55f},
                                     {0.88f, 0.50f},
                                     {1.0f, 0.50f}});
    return ring;
}

}  // namespace baize::table

/*
 * Paints built-in textures pixel by pixel onto new RGBA surfaces. Draw picks the painting function
 * by name, and these functions share Painter, whose Blend does the compositing for all of them.
 * Hash supplies the grain of cloth, felt and wood from the pixel position alone, so it repeats
 * from run to run. Only the numbered pool balls use the text rasterizer. Names lists what Draw can
 * paint and Knows searches that list, so a new sprite has to be added to both Names and Draw.
 */
#include "engine/render/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/render/BallMap.h"
#include "engine/render/Color.h"
#include "engine/text/TextRasterizer.h"

namespace baize::engine {
namespace {

constexpr const char* kPoolPrefix = "DynamicTextures/Balls/";
// Begins with kPoolPrefix, yet the two cannot be confused: after the shorter prefix a snooker name
// still has "snooker/3" left, which is no number.
constexpr const char* kSnookerPrefix = "DynamicTextures/Balls/snooker/";

// Straight-alpha painting on an RGBA32 surface.
class Painter {
public:
    explicit Painter(SDL_Surface* s) : s_(s) {}

    int W() const { return s_->w; }
    int H() const { return s_->h; }

    // Source-over blending. The stored colour is not multiplied by alpha, so the weighted sum is
    // divided by the resulting alpha. White at coverage 0.5 on a transparent pixel gives alpha 0.5
    // and colour 0.5 / 0.5 = 1, stored as 255, 255, 255, 128. Pixels off the surface are ignored,
    // so callers may paint past the edge.
    void Blend(int x, int y, Color c, float coverage = 1.0f) {
        if (x < 0 || y < 0 || x >= s_->w || y >= s_->h) {
            return;
        }
        auto* p = static_cast<std::uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
        const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
        const float da = p[3] / 255.0f;
        const float oa = sa + da * (1.0f - sa);
        // Both layers are fully transparent here, and the division below would be by zero.
        if (oa <= 0.0f) {
            return;
        }
        const float src[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) {
            const float d = p[i] / 255.0f;
            p[i] = ToByte((src[i] * sa + d * da * (1.0f - sa)) / oa);
        }
        p[3] = ToByte(oa);
    }

    // Blends rather than overwrites, so only an opaque colour fully replaces what was there.
    void Fill(Color c) {
        for (int y = 0; y < s_->h; ++y) {
            for (int x = 0; x < s_->w; ++x) {
                Blend(x, y, c);
            }
        }
    }

    // Anti-aliased disc: coverage from the distance of each pixel centre to the rim.
    template <class ColorAt>
    void Disc(float cx, float cy, float r, ColorAt colorAt) {
        for (int y = 0; y < s_->h; ++y) {
            for (int x = 0; x < s_->w; ++x) {
                const float dx = x + 0.5f - cx;
                const float dy = y + 0.5f - cy;
                // The half pixel centres the soft edge on the rim: for radius 31, coverage is 1 up
                // to distance 30.5, 0.5 at 31 and 0 from 31.5.
                const float coverage =
                    std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                if (coverage > 0.0f) {
                    Blend(x, y, colorAt(dx, dy), coverage);
                }
            }
        }
    }

    void Disc(float cx, float cy, float r, Color c) {
        Disc(cx, cy, r, [c](float, float) { return c; });
    }

    void RoundedRect(float x0, float y0, float x1, float y1, float radius, Color top,
                     Color bottom) {
        for (int y = 0; y < s_->h; ++y) {
            for (int x = 0; x < s_->w; ++x) {
                const float px = x + 0.5f;
                const float py = y + 0.5f;
                // qx and qy measure how far the pixel lies outside the rectangle shrunk by radius,
                // and are 0 within it. With radius 10 at the origin, the corner pixel has 9.5 for
                // both, a distance of about 13.4, and so no coverage.
                const float qx = std::max({x0 + radius - px, px - (x1 - radius), 0.0f});
                const float qy = std::max({y0 + radius - py, py - (y1 - radius), 0.0f});
                const float coverage =
                    std::clamp(radius - std::sqrt(qx * qx + qy * qy) + 0.5f, 0.0f, 1.0f);
                if (coverage > 0.0f && px >= x0 - 0.5f && px <= x1 + 0.5f) {
                    // The gradient runs down the rectangle's own height; the lower bound of 1
                    // prevents a division by zero when it is flat.
                    const float t = std::clamp((py - y0) / std::max(y1 - y0, 1.0f), 0.0f, 1.0f);
                    Blend(x, y, Mix(top, bottom, t), coverage);
                }
            }
        }
    }

    static Color Mix(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }

private:
    // Not owned: the surface must outlive the painter.
    SDL_Surface* s_;
};

// Factors above 1 brighten, up to full intensity; alpha is kept.
Color Shade(Color c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f),
            std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

// Deterministic value noise for the cloth, 0..1.
float Hash(int x, int y) {
    // Unsigned on purpose: the products wrap around, which would be undefined for int.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Takes 1 to 15. Striped balls reuse the solid colours: 9 gives index 0, yellow, and 15 gives
// index 6, maroon. 0 would give index -1, so PoolBall handles the white ball itself.
Color PoolColor(int n) {
    static const Color colors[8] = {
        Color::FromRgba8(250, 204, 21),  // 1 yellow
        Color::FromRgba8(29, 78, 216),   // 2 blue
        Color::FromRgba8(220, 38, 38),   // 3 red
        Color::FromRgba8(109, 40, 217),  // 4 purple
        Color::FromRgba8(249, 115, 22),  // 5 orange
        Color::FromRgba8(22, 163, 74),   // 6 green
        Color::FromRgba8(127, 29, 29),   // 7 maroon
        Color::FromRgba8(17, 17, 17),    // 8 black
    };
    return colors[(n - 1) % 8];
}

// n indexes the table unchecked; Draw lets through only 0 to 7.
Color SnookerColor(int n) {
    static const Color colors[8] = {
        Color::FromRgba8(245, 245, 240),  // white
        Color::FromRgba8(250, 204, 21),   // yellow
        Color::FromRgba8(22, 130, 60),    // green
        Color::FromRgba8(120, 66, 30),    // brown
        Color::FromRgba8(29, 78, 216),    // blue
        Color::FromRgba8(244, 114, 182),  // pink
        Color::FromRgba8(17, 17, 17),     // black
        Color::FromRgba8(200, 20, 30),    // red
    };
    return colors[n];
}

// Accepts a number in just one spelling, so each ball has a single name: "7" and "15" pass, while
// "07", "123" and a bare prefix do not.
std::optional<int> NumberAfter(const std::string& name, const std::string& prefix, int max) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const std::string digits = name.substr(prefix.size());
    // At least one digit is left by the size check above and at most two pass here, so std::stoi
    // can neither throw nor overflow.
    if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) {
        return std::nullopt;
    }
    if (digits.size() == 2 && digits[0] == '0') {
        return std::nullopt;
    }
    const int n = std::stoi(digits);
    return n <= max ? std::optional<int>(n) : std::nullopt;
}

// Centres the number on (cx, cy). A null rasterizer or a failed rendering leaves the ball without
// a number instead of failing the sprite.
void DrawNumber(SDL_Surface* target, TextRasterizer* text, int n, float cx, float cy) {
    if (text == nullptr) {
        return;
    }
    SurfacePtr glyphs;
    try {
        glyphs =
            text->Render(std::to_string(n), "DejaVuSans-Bold", 16, 0.0f, HorizontalAlign::Center);
    } catch (const std::exception&) {
        return;  // no font: the ball stays plain
    }
    if (!glyphs) {
        return;
    }
    Painter painter(target);
    const Color ink = Color::FromRgba8(20, 20, 20);
    const int ox = static_cast<int>(std::lround(cx - glyphs->w / 2.0f));
    const int oy = static_cast<int>(std::lround(cy - glyphs->h / 2.0f));
    for (int y = 0; y < glyphs->h; ++y) {
        for (int x = 0; x < glyphs->w; ++x) {
            const auto* p =
                static_cast<const std::uint8_t*>(glyphs->pixels) + y * glyphs->pitch + x * 4;
            // Only the glyphs' alpha is used, as coverage for the ink, so the colour they were
            // rendered in does not matter.
            if (p[3] > 0) {
                painter.Blend(ox + x, oy + y, ink, p[3] / 255.0f);
            }
        }
    }
}

// Ball maps cover the whole surface as BallMap lays it out; the ball renderer shades them, so they
// are painted flat.
constexpr int kMapWidth = 256;
constexpr int kMapHeight = 128;
// The number patches face -z and +z: the middle of each half of the map.
constexpr float kPatchRadius = 0.42f;
// An angle in radians, like the patch radius. PoolBall takes its sine, about 0.41, as the limit
// for the height d.y.
constexpr float kStripeHalfWidth = 0.42f;

// The added 0.5 samples the middle of the texel; both map coordinates stay strictly between 0 and
// 1.
Vector3 MapTexel(int x, int y) {
    return BallMap::Direction(
        {(x + 0.5f) / static_cast<float>(kMapWidth), (y + 0.5f) / static_cast<float>(kMapHeight)});
}

// 0 is plain white, 1 to 8 are solid, and 9 to 15 are white with a coloured band around the
// equator.
SurfacePtr PoolBall(int n, TextRasterizer* text) {
    SurfacePtr s = MakeRgbaSurface(kMapWidth, kMapHeight);
    Painter p(s.get());
    const Color white = Color::FromRgba8(245, 245, 240);
    const Color color = n == 0 ? white : PoolColor(n);
    const bool stripe = n >= 9;
    const float patch = std::cos(kPatchRadius);
    for (int y = 0; y < kMapHeight; ++y) {
        for (int x = 0; x < kMapWidth; ++x) {
            const Vector3 d = MapTexel(x, y);
            Color c = stripe && std::fabs(d.y) > std::sin(kStripeHalfWidth) ? white : color;
            // Comes after the stripe choice so the number has a white ground on every numbered
            // ball. The absolute value yields both patches, where d.z is beyond cos(0.42), about
            // 0.91.
            if (n != 0 && std::fabs(d.z) > patch) {
                c = white;
            }
            p.Blend(x, y, c);
        }
    }
    if (n != 0) {
        // The patch centres are at x 64 and 192, y 64. The digits go on after the loop, which
        // would otherwise paint over them.
        DrawNumber(s.get(), text, n, kMapWidth * 0.25f, kMapHeight * 0.5f);
        DrawNumber(s.get(), text, n, kMapWidth * 0.75f, kMapHeight * 0.5f);
    }
    return s;
}

SurfacePtr SnookerBall(int n) {
    SurfacePtr s = MakeRgbaSurface(kMapWidth, kMapHeight);
    Painter(s.get()).Fill(SnookerColor(n));
    return s;
}

SurfacePtr Cloth() {
    SurfacePtr s = MakeRgbaSurface(64, 64);
    Painter p(s.get());
    const Color base = Color::FromRgba8(20, 110, 60);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The factor runs from 0.93 to 1.03, so the green channel varies between about 102 and
            // 113.
            p.Blend(x, y, Shade(base, 0.93f + 0.1f * Hash(x, y)));
        }
    }
    return s;
}

SurfacePtr Felt() {
    SurfacePtr s = MakeRgbaSurface(64, 64);
    Painter p(s.get());
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Close to white, so a tint multiplied over it keeps its hue and takes on only the
            // faint grain.
            p.Blend(x, y, Shade(Color::White(), 0.9f + 0.1f * Hash(x, y)));
        }
    }
    return s;
}

SurfacePtr Wood() {
    SurfacePtr s = MakeRgbaSurface(128, 32);
    Painter p(s.get());
    const Color light = Color::FromRgba8(140, 84, 44);
    const Color dark = Color::FromRgba8(92, 50, 24);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Grain lines wander slowly along x.
            const float grain = 0.5f + 0.5f * std::sin(y * 0.9f + 2.0f * std::sin(x * 0.05f));
            // The weights add up to 1, so the mix runs from 0.35 to 1 and never reaches the pure
            // dark tone.
            p.Blend(x, y, Painter::Mix(dark, light, 0.35f + 0.5f * grain + 0.15f * Hash(x, y)));
        }
    }
    return s;
}

SurfacePtr Cushion() {
    SurfacePtr s = MakeRgbaSurface(64, 16);
    Painter p(s.get());
    for (int y = 0; y < 16; ++y) {
        // Divided by 15, not 16, so the last row gets the full lighter green.
        const float t = y / 15.0f;
        const Color c =
            Painter::Mix(Color::FromRgba8(14, 80, 44), Color::FromRgba8(28, 130, 72), t);
        for (int x = 0; x < 64; ++x) {
            p.Blend(x, y, c);
        }
    }
    return s;
}

SurfacePtr Pocket() {
    SurfacePtr s = MakeRgbaSurface(64, 64);
    Painter p(s.get());
    p.Disc(32.0f, 32.0f, 31.0f, Color::FromRgba8(60, 60, 60));
    // Painted over the first disc, leaving a grey ring about 4 pixels wide. The factor rises from
    // 0.2 at the centre to 1 at the edge, so the grey goes from 6 to 30.
    p.Disc(32.0f, 32.0f, 27.0f, [](float dx, float dy) {
        const float d = std::sqrt(dx * dx + dy * dy) / 27.0f;
        return Shade(Color::FromRgba8(30, 30, 30), 1.0f - 0.8f * (1.0f - d));
    });
    return s;
}

SurfacePtr Cue() {
    // Tip on the left, at x = 0, so a cue drawn from the ball outwards needs no flip.
    SurfacePtr s = MakeRgbaSurface(256, 8);
    Painter p(s.get());
    for (int x = 0; x < 256; ++x) {
        Color c;
        if (x < 4) {
            c = Color::FromRgba8(60, 110, 170);  // tip
        } else if (x < 12) {
            c = Color::FromRgba8(240, 236, 225);  // ferrule
        } else if (x < 170) {
            c = Painter::Mix(Color::FromRgba8(226, 190, 130), Color::FromRgba8(196, 150, 90),
                             (x - 12) / 158.0f);  // shaft
        } else {
            c = Color::FromRgba8(70, 35, 20);  // butt
        }
        // Thicker towards the butt.
        const float half = 2.0f + 2.0f * x / 255.0f;
        for (int y = 0; y < 8; ++y) {
            const float d = std::fabs(y + 0.5f - 4.0f);
            const float coverage = std::clamp(half - d + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f) {
                // Brightest along the axis and darker towards the sides, which makes the flat
                // strip look round.
                p.Blend(x, y, Shade(c, 1.1f - 0.3f * d / 4.0f), coverage);
            }
        }
    }
    return s;
}

SurfacePtr StrengthMeter() {
    // Full strength at the top: green through yellow to red.
    SurfacePtr s = MakeRgbaSurface(32, 256);
    Painter p(s.get());
    const Color green = Color::FromRgba8(34, 197, 94);
    const Color yellow = Color::FromRgba8(250, 204, 21);
    const Color red = Color::FromRgba8(220, 38, 38);
    for (int y = 0; y < 256; ++y) {
        const float t = 1.0f - y / 255.0f;
        // Each half of the range is stretched to 0..1 for its own pair of colours: t = 0.75 lies
        // halfway between yellow and red.
        const Color c = t < 0.5f ? Painter::Mix(green, yellow, t * 2.0f)
                                 : Painter::Mix(yellow, red, (t - 0.5f) * 2.0f);
        for (int x = 0; x < 32; ++x) {
            p.Blend(x, y, c);
        }
    }
    return s;
}

SurfacePtr Button() {
    SurfacePtr s = MakeRgbaSurface(64, 32);
    Painter p(s.get());
    p.RoundedRect(0.0f, 0.0f, 64.0f, 32.0f, 10.0f, Color::FromRgba8(20, 70, 140),
                  Color::FromRgba8(20, 70, 140));
    // Inset by 2 with a radius smaller by 2, so both corners curve around the same point and the
    // dark border keeps an even width.
    p.RoundedRect(2.0f, 2.0f, 62.0f, 30.0f, 8.0f, Color::FromRgba8(70, 150, 230),
                  Color::FromRgba8(30, 100, 190));
    return s;
}

SurfacePtr Avatar() {
    SurfacePtr s = MakeRgbaSurface(64, 64);
    Painter p(s.get());
    p.Fill(Color::FromRgba8(148, 163, 184));
    const Color figure = Color::FromRgba8(226, 232, 240);
    p.Disc(32.0f, 24.0f, 12.0f, figure);
    // The centre lies below the 64-pixel surface, so only the top of this disc shows, from about y
    // = 40, as shoulders under the head.
    p.Disc(32.0f, 66.0f, 26.0f, figure);
    return s;
}

}  // namespace

bool ProceduralSprites::Knows(const std::string& name) {
    const auto names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> ProceduralSprites::Names() {
    std::vector<std::string> names = {kCloth, kFelt,          kWood,   kCushion,           kPocket,
                                      kCue,   kStrengthMeter, kButton, kAvatarPlaceholder, kWhite,
                                      kCircle};
    // The upper bounds here and in the next loop must agree with the limits Draw passes to
    // NumberAfter, or listed and drawable balls would differ.
    for (int n = 0; n <= 15; ++n) {
        names.push_back(kPoolPrefix + std::to_string(n));
    }
    for (int n = 0; n <= 7; ++n) {
        names.push_back(kSnookerPrefix + std::to_string(n));
    }
    return names;
}

// Returns a null surface for a name it does not know, so the caller has to check. text may be null
// and matters only to the pool balls.
SurfacePtr ProceduralSprites::Draw(const std::string& name, TextRasterizer* text) {
    if (auto n = NumberAfter(name, kSnookerPrefix, 7)) {
        return SnookerBall(*n);
    }
    if (auto n = NumberAfter(name, kPoolPrefix, 15)) {
        return PoolBall(*n, text);
    }
    if (name == kCloth) {
        return Cloth();
    }
    if (name == kFelt) {
        return Felt();
    }
    if (name == kWood) {
        return Wood();
    }
    if (name == kCushion) {
        return Cushion();
    }
    if (name == kPocket) {
        return Pocket();
    }
    if (name == kCue) {
        return Cue();
    }
    if (name == kStrengthMeter) {
        return StrengthMeter();
    }
    if (name == kButton) {
        return Button();
    }
    if (name == kAvatarPlaceholder) {
        return Avatar();
    }
    if (name == kWhite) {
        SurfacePtr s = MakeRgbaSurface(4, 4);
        Painter(s.get()).Fill(Color::White());
        return s;
    }
    if (name == kCircle) {
        SurfacePtr s = MakeRgbaSurface(64, 64);
        // Radius 31 in a 64-pixel square lets the soft edge fade out before the border, so the
        // circle is not cut off.
        Painter(s.get()).Disc(32.0f, 32.0f, 31.0f, Color::White());
        return s;
    }
    return nullptr;
}

}  // namespace baize::engine

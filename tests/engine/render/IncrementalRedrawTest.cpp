// A frame drawn again only where it changed must leave the pixels a whole redraw leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/RuntimeTextures.h"

namespace baize::engine {
namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;

// Pixels that differ between two frames, with the first of them for the message.
struct Difference {
    int count = 0;
    int x = -1;
    int y = -1;
};

// Compares exactly, with no tolerance. The size comes from a, so b must be at least as large, and
// both must hold 32-bit pixels in the same format for equal colours to be equal words.
Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    for (int y = 0; y < a->h; ++y) {
        // pitch is the row length in bytes and may exceed the width; divided by 4 it gives the
        // step in 32-bit pixels.
        const auto* ra = static_cast<const std::uint32_t*>(a->pixels) + y * a->pitch / 4;
        const auto* rb = static_cast<const std::uint32_t*>(b->pixels) + y * b->pitch / 4;
        for (int x = 0; x < a->w; ++x) {
            if (ra[x] != rb[x]) {
                if (d.count++ == 0) {
                    d.x = x;
                    d.y = y;
                }
            }
        }
    }
    return d;
}

// Fills a picture with bytes from a seeded generator, so equal arguments give equal pixels. The
// two renderers in Run can then be given separate pictures that look the same.
SurfacePtr Noise(int w, int h, unsigned seed, bool translucent) {
    SurfacePtr s = MakeRgbaSurface(w, h);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w * 4; ++x) {
            row[x] = static_cast<std::uint8_t>(random());
        }
        for (int x = 0; x < w; ++x) {
            // Byte 3 of each pixel is its alpha. The random bytes are drawn either way, so opaque
            // and translucent pictures of one seed share their colours.
            row[x * 4 + 3] = translucent ? row[x * 4 + 3] : 255;
        }
    }
    return s;
}

// Moves the surface from its unique owner to a shared one. release stops the first from freeing
// it, and SDL_FreeSurface has to be named as the deleter because a plain delete does not fit an
// SDL surface.
std::shared_ptr<SDL_Surface> Picture(SurfacePtr s) {
    return std::shared_ptr<SDL_Surface>(s.release(), SDL_FreeSurface);
}

// The place depends on frame and ball alone, so a frame can be built again exactly. Centres stay
// within x 40 to 200 and y 30 to 130: for frame 0 and ball 1, t is 1.7 and the place is about (72,
// 130).
Vec2 Roll(int frame, int ball) {
    const float t = static_cast<float>(frame) * 0.21f + static_cast<float>(ball) * 1.7f;
    return {120.0f + 80.0f * std::cos(t * (1.0f + 0.3f * ball)), 80.0f + 50.0f * std::sin(t)};
}

// Even numbers are drawn as a sprite with fractional edges and odd ones as a textured mesh, so one
// table frame runs both paths. The translucent shadow beneath reaches outside the ball and adds to
// the area it touches.
void Ball(DrawList& list, Vec2 at, int number) {
    SpriteDraw shadow{.rect = {at.x - 5, at.y - 4, 15, 15},
                      .sprite = ProceduralSprites::kCircle,
                      .tint = Color{0, 0, 0, 0.35f}};
    list.Sprite(shadow);
    const std::string sprite = "DynamicTextures/Balls/" + std::to_string(number);
    if (number % 2 == 0) {
        list.Sprite({.rect = {at.x - 6.3f, at.y - 6.3f, 12.6f, 12.6f}, .sprite = sprite});
        return;
    }
    std::vector<MeshVertex> vertices{{{at.x, at.y}, {0.5f, 0.5f}}};
    std::vector<int> indices;
    for (int i = 0; i <= 12; ++i) {
        // 0.5236 is close to a twelfth of a full turn, so the thirteenth rim point lands on the
        // first and closes the disc. The offset from at.x shifts the corners round as the ball
        // moves; the texture uses the same angle, so the picture itself does not turn.
        const float a = static_cast<float>(i) * 0.5236f + at.x * 0.05f;
        vertices.push_back({{at.x + 6.5f * std::cos(a), at.y + 6.5f * std::sin(a)},
                            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
        if (i > 0) {
            // Vertex 0 is the hub and rim point i is vertex i + 1, so this triangle joins the hub
            // with rim points i - 1 and i. The first point has no predecessor, hence the check.
            indices.insert(indices.end(), {0, i, i + 1});
        }
    }
    list.Mesh(sprite, vertices, indices);
}

// The table's frame: a backdrop, wood over the target's edges, cloth inside it, balls rolling
// (one of them under a translucent bar), a counter.
void Table(DrawList& list, int frame) {
    list.Sprite({.rect = {0, 0, kWidth, kHeight},
                 .sprite = ProceduralSprites::kWhite,
                 .tint = Color::FromRgba8(10, 20, 30)});
    // Runs from -12.5 to 252.5 across and from -9.5 to 169.5 down, so each edge of the target cuts
    // it.
    list.Sprite({.rect = {-12.5f, -9.5f, 265.0f, 179.0f}, .sprite = ProceduralSprites::kWood});
    list.Sprite({.rect = {20.4f, 15.6f, 199.3f, 128.8f},
                 .sprite = ProceduralSprites::kFelt,
                 .tint = Color::FromRgba8(30, 120, 70)});
    for (int b = 1; b <= 4; ++b) {
        Ball(list, Roll(frame, b), b);
    }
    // Starts at y 132.5, while a ball at the lowest point of its path, centre 130, reaches about
    // 136. The moving ball is then redrawn beneath a bar that has not changed itself.
    list.Sprite({.rect = {0.5f, 132.5f, 239.0f, 12.0f},
                 .sprite = ProceduralSprites::kWhite,
                 .tint = Color{0, 0, 0.2f, 0.3f}});
    list.Text({.rect = {4, 2, 60, 12},
               .text = "Break " + std::to_string(frame / 4),
               .size = 10,
               .color = Color::White()});
}

struct Sequence {
    std::string name;
    int frames;
    // Called once per frame, in order, with the one list given to both renderers. It may therefore
    // carry state from call to call, as the random sequence does.
    std::function<DrawList(int)> frame;
    // Run on both renderers before a frame is drawn.
    std::function<void(OffscreenRenderer&, int)> before;
    // Frames that must have been drawn only in part, to show the partial path ran.
    int partialAtLeast = 0;
};

class IncrementalRedrawTest : public RenderFixture {
protected:
    // Runtime pictures are shared by the process, and a failed assertion can end a sequence while
    // the avatar is still registered.
    void TearDown() override { RuntimeTextures::Unregister("Test/Avatar"); }

    // Draws each frame on a renderer that redraws what changed and on one that redraws all.
    void Run(const Sequence& s) {
        // Both renderers live through the whole sequence, since a partial redraw builds on the
        // pixels left by the frame before.
        OffscreenRenderer partial(kWidth, kHeight, &text, "");
        OffscreenRenderer whole(kWidth, kHeight, &text, "");
        int partialFrames = 0;
        for (int i = 0; i < s.frames; ++i) {
            if (s.before) {
                // The clear colour and the Sprites registry belong to one renderer, so the change
                // has to be made on each, before either draws.
                s.before(partial, i);
                s.before(whole, i);
            }
            const DrawList list = s.frame(i);
            partial.Render(list);
            // Without this the second renderer could take the partial path too, and an error
            // common to both would go unseen.
            whole.Invalidate();
            whole.Render(list);
            ASSERT_TRUE(whole.LastRegion().All());
            // An empty region means that nothing was drawn, so it is no proof that the partial
            // path ran.
            if (!partial.LastRegion().All() && !partial.LastRegion().Empty()) {
                ++partialFrames;
            }
            const Difference d = Compare(partial.Surface(), whole.Surface());
            // Stops at the first wrong frame, since later ones build on its pixels. The assertion
            // returns from Run alone, so the next sequence still runs.
            ASSERT_EQ(d.count, 0) << s.name << ", frame " << i << ": first at " << d.x << ","
                                  << d.y;
        }
        EXPECT_GE(partialFrames, s.partialAtLeast) << s.name;
    }
};

TEST_F(IncrementalRedrawTest, SequencesOfFramesLookAsIfDrawnWhole) {
    const std::vector<Sequence> sequences = {
        {"balls roll over the cloth", 40,
         [](int i) {
             DrawList list;
             Table(list, i);
             return list;
         },
         nullptr, 30},
        {"texts change, overflow and wrap", 16,
         [](int i) {
             DrawList list;
             Table(list, 0);
             // The long text runs past its 20-pixel box for two frames in every four, so the area
             // to clear must come from the text as drawn and not from rect.
             list.Text({.rect = {30, 40, 20, 10},
                        .text = i % 4 < 2 ? "overflowing its box" : "short",
                        .size = 12,
                        .color = Color::White()});
             list.Text({.rect = {120, 60, 80, 40},
                        .text = "wrapped text " + std::to_string(i / 3),
                        .size = 11,
                        .color = Color::FromRgba8(250, 230, 90),
                        .horizontal = HorizontalAlign::Right,
                        .vertical = VerticalAlign::Bottom,
                        .wrapWidth = 50});
             return list;
         },
         nullptr, 6},
        {"pictures registered, replaced in place and removed", 16,
         [](int i) {
             DrawList list;
             Table(list, i / 8);
             // While the table stays the same, the command lists are equal even when the picture
             // behind a name has changed, so that change has to be noticed in some other way than
             // by comparing commands.
             list.Sprite({.rect = {150.5f, 90.5f, 33, 33}, .sprite = "Test/Avatar"});
             list.Sprite({.rect = {60, 90, 20, 20}, .sprite = "Test/Store"});
             return list;
         },
         [](OffscreenRenderer& r, int i) {
             // The name goes from unknown to opaque, then to translucent, then to unknown again,
             // so what lies below the picture must be drawn again as well.
             if (i == 3) {
                 RuntimeTextures::Register("Test/Avatar", Picture(Noise(16, 16, 1, false)));
             } else if (i == 6) {
                 RuntimeTextures::Register("Test/Avatar", Picture(Noise(16, 16, 2, true)));
             } else if (i == 9) {
                 RuntimeTextures::Unregister("Test/Avatar");
             }
             if (i == 4 || i == 11) {
                 // The surface is a temporary freed at the end of the statement, so Register must
                 // take what it needs before it returns.
                 r.Sprites().Register("Test/Store",
                                      Noise(8, 8, static_cast<unsigned>(i), true).get());
             }
             if (i == 13) {
                 r.Sprites().Unregister("Test/Store");
             }
         },
         0},
        {"clipped content scrolls and its clip moves", 20,
         [](int i) {
             DrawList list;
             Table(list, 0);
             // The clip stands at y 30 up to frame 10 while the rows scroll under it by 2.5 a
             // frame; then it moves down 3 a frame and reaches 57 at frame 19.
             const float top = i < 10 ? 30.0f : 30.0f + static_cast<float>(i - 10) * 3.0f;
             list.PushClip({40.5f, top, 90.0f, 60.0f});
             for (int row = 0; row < 6; ++row) {
                 // Six rows 18 apart are taller than the 60-pixel clip, so some are cut or hidden:
                 // at frame 4 the first button spans 20 to 36 and shows only from 30 on.
                 const float y = top - static_cast<float>(i) * 2.5f + row * 18.0f;
                 list.Sprite({.rect = {45, y, 80, 16},
                              .sprite = ProceduralSprites::kButton,
                              .mode = SpriteMode::Sliced,
                              .slice = {6, 6, 6, 6}});
                 list.Sprite({.rect = {50, y + 2, 40, 12},
                              .sprite = ProceduralSprites::kFelt,
                              .tint = Color{1, 0.5f, 0.5f, 0.8f}});
                 list.Text({.rect = {95, y, 30, 16}, .text = std::to_string(row), .size = 10});
             }
             list.PopClip();
             return list;
         },
         nullptr, 10},
        {"sprites turn about their pivots", 20,
         [](int i) {
             DrawList list;
             Table(list, 0);
             // rect is the same in each frame and only the angle differs. Once turned, a bar 110
             // long and 4 high covers rows far outside rect, so its area has to follow the
             // rotation.
             list.Sprite({.rect = {60, 70, 110, 4},
                          .sprite = ProceduralSprites::kWhite,
                          .tint = Color::FromRgba8(200, 160, 90),
                          .rotation = static_cast<float>(i) * 7.3f,
                          .pivot = {0.0f, 0.5f}});
             list.Sprite({.rect = {150, 40, 40, 30},
                          .sprite = ProceduralSprites::kWood,
                          .tint = Color{1, 1, 1, 0.7f},
                          .rotation = -static_cast<float>(i) * 11.0f});
             return list;
         },
         nullptr, 2},
        {"layers trade places", 16,
         [](int i) {
             DrawList list;
             Table(list, 0);
             // Swaps the two layers on frames 4 to 7 and 12 to 15. Both shapes are translucent and
             // their rectangles overlap from (80, 60) to (110, 90), where a wrong order shows as a
             // wrong colour.
             const bool swap = (i / 4) % 2 == 1;
             list.SetLayer(swap ? 2 : 1);
             list.FillRect({60, 50, 50, 40}, Color{0.9f, 0.2f, 0.2f, 0.6f});
             list.SetLayer(swap ? 1 : 2);
             list.Sprite({.rect = {80, 60, 50, 40},
                          .sprite = ProceduralSprites::kCircle,
                          .tint = Color{0.2f, 0.3f, 0.9f, 0.7f}});
             list.SetLayer(0);
             return list;
         },
         nullptr, 2},
        {"commands appear and disappear", 24,
         [](int i) {
             DrawList list;
             Table(list, 0);
             // The divisors 3, 4, 5 and 7 make the shapes come and go out of step: frame 1 adds
             // circle, line, outline and fan to the table, frame 3 only the ring.
             if (i % 3 != 0) {
                 list.Circle({70, 100}, 9.5f, Color{1, 1, 0, 0.5f});
             }
             if (i % 4 < 2) {
                 list.Line({30, 30}, {200, 120}, Color{1, 1, 1, 0.7f}, 2.5f);
             }
             if (i % 5 == 1) {
                 list.OutlineRect({100, 20, 60, 30}, Color::White(), 2.0f);
                 list.TriangleFan({{180, 100}, {210, 100}, {190, 130}}, Color{0, 1, 0, 0.5f});
             }
             if (i % 7 == 3) {
                 list.CircleOutline({160, 110}, 12.0f, Color::Black(), 2.0f);
             }
             return list;
         },
         nullptr, 10},
        {"fills and slices change size", 16,
         [](int i) {
             DrawList list;
             Table(list, 0);
             // Runs from 0 on the first frame to 1 on the last, so the empty and the full fill are
             // both drawn.
             const float t = static_cast<float>(i) / 15.0f;
             list.Sprite({.rect = {10, 30, 10, 100},
                          .sprite = ProceduralSprites::kStrengthMeter,
                          .mode = SpriteMode::Filled,
                          .fillMethod = FillMethod::Vertical,
                          .fillAmount = t});
             list.Sprite({.rect = {200, 20, 30, 30},
                          .sprite = ProceduralSprites::kCircle,
                          .tint = Color::FromRgba8(250, 200, 40),
                          .mode = SpriteMode::Filled,
                          .fillMethod = FillMethod::Radial360,
                          .fillAmount = t,
                          .fillClockwise = i % 2 == 0});
             list.Sprite({.rect = {40, 120, 40.0f + 60.0f * t, 24},
                          .sprite = ProceduralSprites::kButton,
                          .mode = SpriteMode::Sliced,
                          .slice = {10, 10, 10, 10},
                          .greyscale = i > 8});
             return list;
         },
         nullptr, 0},
        {"the clear colour changes", 8,
         [](int i) {
             DrawList list;
             // With no table beneath, the clear colour is visible and also shows through this
             // half-transparent square.
             list.FillRect({10, 10, 40, 40}, Color{1, 1, 1, 0.5f});
             list.Circle(Roll(i, 1), 6.0f, Color::White());
             return list;
         },
         [](OffscreenRenderer& r, int i) {
             // Runs before each frame, often with the colour already set. The sequence asks for 3
             // partial frames, so setting an equal colour must not force a whole redraw each time.
             r.SetClearColor(i < 4 ? Color::Black() : Color::FromRgba8(10, 40, 90));
         },
         3},
    };
    for (const Sequence& s : sequences) {
        Run(s);
    }
}

// Random commands of every kind, a few of them changed, added, removed or reordered each frame.
TEST_F(IncrementalRedrawTest, ARandomSequenceLooksAsIfDrawnWhole) {
    // The fixed seed makes a failing frame come back on the next run with the same standard
    // library; the C++ standard does not fix the exact results of the distribution.
    std::mt19937 random(20261227);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    auto color = [&] {
        return Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0.2f, 1)};
    };
    const std::vector<std::string> sprites = {
        ProceduralSprites::kFelt,  ProceduralSprites::kWood,   ProceduralSprites::kCircle,
        ProceduralSprites::kWhite, ProceduralSprites::kButton, "DynamicTextures/Balls/9"};
    auto make = [&]() {
        DrawCommand c;
        c.layer = static_cast<int>(random() % 3);
        if (random() % 4 == 0) {
            c.clip =
                RectF{uniform(-20, 200), uniform(-20, 120), uniform(10, 150), uniform(10, 100)};
        }
        const float x = uniform(-60, 230);
        const float y = uniform(-40, 150);
        const float w = uniform(2, 140);
        const float h = uniform(2, 100);
        // Values 4, 5 and 6 reach the default branch, so about three commands in seven are
        // sprites.
        switch (random() % 7) {
        case 0:
            c.data = FillRectCommand{{x, y, w, h}, color()};
            break;
        case 1:
            c.data = LineCommand{
                {x, y}, {x + uniform(-80, 80), y + uniform(-80, 80)}, color(), uniform(0.5f, 5)};
            break;
        case 2:
            // A thickness of 0 stands for a filled circle, which is how the replay below chooses
            // between Circle and CircleOutline.
            c.data = CircleCommand{{x, y}, uniform(1, 30), color(), random() % 2 ? 0.0f : 2.0f};
            break;
        case 3:
            c.data = TextCommand{{.rect = {x, y, w, h},
                                  .text = "t" + std::to_string(random() % 1000),
                                  .size = 9 + static_cast<int>(random() % 8),
                                  .color = color()}};
            break;
        default: {
            SpriteDraw s{.rect = {x, y, w, h},
                         .sprite = sprites[random() % sprites.size()],
                         .tint = random() % 2 ? Color::White() : color()};
            if (random() % 3 == 0) {
                s.tint.a = 1.0f;
            }
            if (random() % 5 == 0) {
                s.rotation = uniform(-180, 180);
            }
            if (random() % 6 == 0) {
                s.mode = SpriteMode::Sliced;
                s.slice = {4, 4, 4, 4};
            } else if (random() % 6 == 0) {
                s.mode = SpriteMode::Filled;
                s.fillMethod = static_cast<FillMethod>(random() % 3);
                s.fillAmount = uniform(0, 1);
            }
            s.greyscale = random() % 8 == 0;
            c.data = SpriteCommand{s};
            break;
        }
        }
        return c;
    };
    std::vector<DrawCommand> items;
    for (int i = 0; i < 30; ++i) {
        items.push_back(make());
    }
    // Plays the items back through DrawList's own calls. Each item sets its layer and pushes and
    // pops its own clip, so clips never nest here and one item's clip cannot reach the next.
    auto list = [&] {
        DrawList out;
        for (const DrawCommand& c : items) {
            out.SetLayer(c.layer);
            if (c.clip) {
                out.PushClip(*c.clip);
            }
            std::visit(
                [&](const auto& d) {
                    using T = std::decay_t<decltype(d)>;
                    // if constexpr drops the branches for the other types, whose members, such as
                    // from or radius, would not compile for this one.
                    if constexpr (std::is_same_v<T, FillRectCommand>) {
                        out.FillRect(d.rect, d.color);
                    } else if constexpr (std::is_same_v<T, LineCommand>) {
                        out.Line(d.from, d.to, d.color, d.width);
                    } else if constexpr (std::is_same_v<T, CircleCommand>) {
                        if (d.thickness > 0) {
                            out.CircleOutline(d.center, d.radius, d.color, d.thickness);
                        } else {
                            out.Circle(d.center, d.radius, d.color);
                        }
                    } else if constexpr (std::is_same_v<T, TextCommand>) {
                        out.Text(d.text);
                    } else if constexpr (std::is_same_v<T, SpriteCommand>) {
                        out.Sprite(d.sprite);
                    }
                },
                c.data);
            if (c.clip) {
                out.PopClip();
            }
        }
        return out;
    };
    Sequence s{"random", 120, nullptr, nullptr, 40};
    s.frame = [&](int) {
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int k = 0; k < changes; ++k) {
            const std::size_t at = random() % items.size();
            switch (random() % 5) {
            case 0:
                items[at] = make();
                break;
            case 1:
                items.insert(items.begin() + static_cast<long>(at), make());
                break;
            case 2:
                // Keeps at least 5 items, so the remainder by items.size() above never divides by
                // zero.
                if (items.size() > 5) {
                    items.erase(items.begin() + static_cast<long>(at));
                }
                break;
            case 3:
                std::swap(items[at], items[random() % items.size()]);
                break;
            default:
                break;  // an unchanged frame now and then
            }
        }
        return list();
    };
    Run(s);
}

TEST_F(IncrementalRedrawTest, AnUnchangedFrameIsNotDrawnAgain) {
    OffscreenRenderer renderer(kWidth, kHeight, &text, "");
    DrawList list;
    Table(list, 3);
    renderer.Render(list);
    EXPECT_TRUE(renderer.LastRegion().All());
    // Taken before the second Render, to show that skipping a frame leaves the old pixels in
    // place.
    const std::uint32_t pixel = renderer.PixelAt(100, 80);
    renderer.Render(list);
    EXPECT_TRUE(renderer.LastRegion().Empty());
    EXPECT_EQ(renderer.PixelAt(100, 80), pixel);
    renderer.Invalidate();
    renderer.Render(list);
    EXPECT_TRUE(renderer.LastRegion().All());
}

// Scaled copies made beforehand must give the pixels the renderer's own scaled copy gives.
TEST_F(IncrementalRedrawTest, ScaledCopiesMatchTheRenderersOwn) {
    struct Case {
        std::string name;
        RectF rect;
        std::optional<RectF> clip;
    };
    const std::vector<Case> cases = {
        {"inside, fractional", {20.6f, 15.3f, 150.7f, 99.9f}, std::nullopt},
        {"shrunk", {30.0f, 20.0f, 41.0f, 23.5f}, std::nullopt},
        {"over the left and top edges", {-17.7f, -9.2f, 120.0f, 90.0f}, std::nullopt},
        {"over the right and bottom edges", {180.2f, 120.9f, 90.0f, 70.0f}, std::nullopt},
        {"larger than the target", {-30.5f, -20.5f, 300.0f, 210.0f}, std::nullopt},
        {"inside, under a clip that cuts it",
         {20.0f, 20.0f, 150.0f, 100.0f},
         RectF{40.4f, 30.6f, 70.0f, 50.0f}},
        {"inside, under a clip that holds it",
         {20.0f, 20.0f, 150.0f, 100.0f},
         RectF{10.0f, 10.0f, 200.0f, 140.0f}},
        {"over an edge, under a clip",
         {-20.0f, 20.0f, 150.0f, 100.0f},
         RectF{0.0f, 40.0f, 90.0f, 50.0f}},
    };
    const std::vector<Color> tints = {Color::White(), Color::FromRgba8(40, 200, 90),
                                      Color{0.9f, 0.6f, 0.3f, 0.55f}};
    // Two kinds of picture, 8 placements and 3 tints make 48 comparisons, each on a new renderer
    // so that no kept pixels carry over.
    for (const bool translucent : {false, true}) {
        SurfacePtr picture = Noise(37, 23, translucent ? 7u : 8u, translucent);
        for (const Case& c : cases) {
            for (const Color& tint : tints) {
                const std::string what = c.name + (translucent ? ", translucent picture" : "") +
                                         ", tint alpha " + std::to_string(tint.a);
                OffscreenRenderer renderer(kWidth, kHeight, &text, "");
                renderer.SetClearColor(Color::FromRgba8(20, 30, 40));
                ASSERT_TRUE(renderer.Sprites().Register("Test/Noise", picture.get()));
                DrawList list;
                if (c.clip) {
                    list.PushClip(*c.clip);
                }
                list.Sprite({.rect = c.rect, .sprite = "Test/Noise", .tint = tint});
                renderer.Render(list);

                // Builds the expected image with SDL alone, using the same clear colour, tint and
                // clip and one scaled copy. The surface is declared first and so destroyed last,
                // after the texture and the renderer that draws into it.
                SurfacePtr surface = MakeRgbaSurface(kWidth, kHeight);
                RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
                TexturePtr texture(SDL_CreateTextureFromSurface(sdl.get(), picture.get()));
                SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(texture.get(), ToByte(tint.r), ToByte(tint.g),
                                       ToByte(tint.b));
                SDL_SetTextureAlphaMod(texture.get(), ToByte(tint.a));
                SDL_SetRenderDrawColor(sdl.get(), 20, 30, 40, 255);
                SDL_RenderClear(sdl.get());
                if (c.clip) {
                    // Rounds the two edges and takes the size from them, so that both lie on the
                    // nearest pixel: 30.6 and 80.6 give 31 and 81, a height of 50.
                    const int x0 = static_cast<int>(std::lround(c.clip->x));
                    const int y0 = static_cast<int>(std::lround(c.clip->y));
                    const SDL_Rect clip{x0, y0, static_cast<int>(std::lround(c.clip->Right())) - x0,
                                        static_cast<int>(std::lround(c.clip->Bottom())) - y0};
                    SDL_RenderSetClipRect(sdl.get(), &clip);
                }
                const SDL_Rect src{0, 0, picture->w, picture->h};
                const SDL_FRect dst{c.rect.x, c.rect.y, c.rect.width, c.rect.height};
                SDL_RenderCopyF(sdl.get(), texture.get(), &src, &dst);
                // SDL may hold drawing commands in a queue; flushing carries them out on the
                // surface before Compare reads its pixels.
                SDL_RenderFlush(sdl.get());

                const Difference d = Compare(renderer.Surface(), surface.get());
                EXPECT_EQ(d.count, 0) << what << ": first at " << d.x << "," << d.y;
            }
        }
    }
}

}  // namespace
}  // namespace baize::engine

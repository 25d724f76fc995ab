/*
 * Plays one burst of eight particles and checks it both through its particle list and through the
 * circle sprites that a scene drawer emits for it. The fixture leaves the burst stopped, so each
 * test sets its own start, advances the engine in steps of 0.05 s and reads the state again. The
 * tests cover the flight and fade, replaying with the same or another seed, and the settings for
 * which nothing plays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "UiFixture.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/SceneDrawer.h"

namespace baize::engine {
namespace {

class ParticleBurstTest : public UiFixture {
protected:
    // A burst plays when it is enabled, so the constructor ends with Stop to hand every test an
    // idle one. A lifetime of 1 makes elapsed seconds equal to the fraction of life used.
    ParticleBurstTest() {
        SceneObject& object = Rect(Root(), "Burst", 100, 100, 40, 40);
        burst = &object.AddComponent<ParticleBurst>();
        burst->count = 8;
        burst->lifetime = 1.0f;
        burst->speed = 100.0f;
        burst->size = 10.0f;
        burst->Stop();
    }
    // The 1e-9 absorbs rounding in the running sum: ten additions of 0.05 end just below 0.5, and
    // without the slack Run(0.5) would play an eleventh frame.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 0.05) {
            engine.RunFrame(0.05);
        }
    }
    int DrawnSprites() {
        DrawList list;
        drawer.Draw(engine.GetScene(), list, kWidth, kHeight);
        int n = 0;
        for (const DrawCommand* c : list.Sorted()) {
            if (auto* s = std::get_if<SpriteCommand>(&c->data);
                s && s->sprite.sprite == ProceduralSprites::kCircle) {
                ++n;
            }
        }
        return n;
    }

    ParticleBurst* burst = nullptr;
    SceneDrawer drawer;
};

TEST_F(ParticleBurstTest, SpritesFlyOutShrinkAndFadeThenTheBurstIsOver) {
    EXPECT_EQ(DrawnSprites(), 0);
    burst->Play();
    auto start = burst->Particles();
    ASSERT_EQ(start.size(), 8u);
    for (const auto& p : start) {
        EXPECT_FLOAT_EQ(std::hypot(p.position.x, p.position.y), 0.0f);
        EXPECT_FLOAT_EQ(p.alpha, 1.0f);
    }
    EXPECT_EQ(DrawnSprites(), 8);

    // Half of the lifetime gives alpha 0.5. The factor 0.375 is t - t * t / 2 at t = 0.5, a speed
    // falling evenly to zero, so distances lie between 22.5 and 37.5.
    Run(0.5);
    const auto half = burst->Particles();
    ASSERT_EQ(half.size(), 8u);
    float nearest = 1e9f;
    for (const auto& p : half) {
        const float d = std::hypot(p.position.x, p.position.y);
        nearest = std::min(nearest, d);
        // Slowing down: 3/8 of the whole flight, at 0.6 to 1 of the full speed.
        EXPECT_LE(d, 100.0f * 0.375f + 1e-3f);
        EXPECT_NEAR(p.alpha, 0.5f, 1e-3f);
        EXPECT_LT(p.size, 10.0f);
    }
    EXPECT_GE(nearest, 100.0f * 0.6f * 0.375f - 1e-3f);

    // Brings the total to 1.05 s, one frame past the lifetime.
    Run(0.55);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_TRUE(burst->Particles().empty());
    EXPECT_EQ(DrawnSprites(), 0);
}

TEST_F(ParticleBurstTest, PlayStartsOverAndTheSeedFixesTheLook) {
    burst->Play();
    Run(0.3);
    const auto before = burst->Particles();
    burst->Play();
    EXPECT_FLOAT_EQ(burst->Elapsed(), 0.0f);
    Run(0.3);
    const auto again = burst->Particles();
    ASSERT_EQ(again.size(), before.size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_FLOAT_EQ(again[i].position.x, before[i].position.x) << i;
        EXPECT_FLOAT_EQ(again[i].position.y, before[i].position.y) << i;
    }
    // The directions go round the circle: the particles' mean stays near the centre.
    float sx = 0.0f;
    float sy = 0.0f;
    for (const auto& p : again) {
        sx += p.position.x;
        sy += p.position.y;
    }
    // One particle's distance serves as the scale: if all flew the same way, the mean would be
    // about as long as this reach and fail the half limit.
    const float reach = std::hypot(again[0].position.x, again[0].position.y);
    EXPECT_LT(std::hypot(sx, sy) / static_cast<float>(again.size()), reach * 0.5f);

    // A new seed takes effect at the next Play.
    burst->seed = 7;
    burst->Play();
    Run(0.3);
    EXPECT_NE(burst->Particles()[0].position.x, before[0].position.x);
}

TEST_F(ParticleBurstTest, EnablingPlaysOnceAndEmptyBurstsNeverPlay) {
    SceneObject& object = burst->Object();
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(burst->IsPlaying());

    burst->playOnEnable = false;
    burst->Stop();
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(burst->IsPlaying());

    struct Case {
        int count;
        float lifetime;
    };
    // Play is called directly, so it is the count or lifetime that refuses, not playOnEnable.
    for (const Case& c : {Case{0, 1.0f}, Case{-3, 1.0f}, Case{8, 0.0f}, Case{8, -1.0f}}) {
        burst->count = c.count;
        burst->lifetime = c.lifetime;
        burst->Play();
        EXPECT_FALSE(burst->IsPlaying()) << c.count << " " << c.lifetime;
        EXPECT_TRUE(burst->Particles().empty());
    }
    // Never in the way of a click.
    EXPECT_FALSE(burst->RaycastTarget());
    EXPECT_FALSE(burst->Raycast({0.0f, 0.0f}));
}

}  // namespace
}  // namespace baize::engine

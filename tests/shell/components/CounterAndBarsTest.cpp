/*
 * Tests a counter that runs its text towards a value, a frame-shaped mesh and a slider bar for
 * experience within a level. The counter and animation tests set a target, step time with Wait and
 * read what is shown after each step, so their numbers follow from the fraction of the duration
 * that has passed. The mesh test runs no frame: it builds the mesh directly and checks corner
 * points and covered areas. The bar's level table comes from a configuration bound in the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "core/models/ConfigModel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/components/CounterValueChanger.h"
#include "shell/components/DonutImage.h"
#include "shell/components/SliderController.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

class CounterTest : public ComponentFixture {
protected:
    CounterTest() {
        auto& o = Rect("Counter", 200, 40);
        text = &o.AddComponent<engine::Text>();
        counter = &o.AddComponent<CounterValueChanger>();
    }
    engine::Text* text = nullptr;
    CounterValueChanger* counter = nullptr;
};

TEST_F(CounterTest, CountsToTheExactValueAndANewValueMidCountShowsAtOnce) {
    counter->SetValueImmediatelly(100);
    driver.RunFrame();
    EXPECT_EQ(text->GetText(), "100");
    counter->SetValue(250);
    // The way from 100 to 250 takes 0.75 s, so a quarter second adds a third of 150, which is 50.
    Wait(0.25);
    EXPECT_EQ(text->GetText(), "150");
    Wait(0.25);
    EXPECT_EQ(text->GetText(), "200");
    Wait(0.25);
    EXPECT_EQ(text->GetText(), "250");

    counter->SetValue(400);
    // A third of the way from 250 to 400 is 300, the value the next call sets as its target.
    Wait(0.25);
    EXPECT_EQ(text->GetText(), "300");
    counter->SetValue(300);  // the stopped count's end shows the new final value
    EXPECT_EQ(text->GetText(), "300");
    EXPECT_FLOAT_EQ(counter->currentValue, 300.0f);  // and the next count goes on from there
    Wait(0.75);
    EXPECT_EQ(text->GetText(), "300");
}

// The shown number without its group separators.
double Shown(const engine::Text& text) {
    std::string digits;
    for (char c : text.GetText()) {
        if (c != ',') {
            digits += c;
        }
    }
    // A double holds 3000000000 exactly, while a 32-bit int is too small for it.
    return std::stod(digits);
}

TEST_F(CounterTest, HalvesRoundToEvenAndLargeAmountsStayExact) {
    struct Case {
        std::int64_t from;
        std::int64_t to;
        double shownHalfway;
    };
    const std::vector<Case> cases = {
        {0, 5, 2},  // 2.5
        {0, 7, 4},  // 3.5
        // Above 2^31 a 32-bit step would wrap to a negative number (the float steps are 256).
        {2900000000LL, 3000000000LL, 2950000000.0},
    };
    // With a duration of 1 s the first wait of 0.5 s lands exactly halfway, on values such as 2.5
    // and 3.5.
    counter->duration = 1.0f;
    driver.RunFrame();
    for (const auto& c : cases) {
        counter->SetValueImmediatelly(c.from);
        counter->SetValue(c.to);
        Wait(0.5);
        // Halfway is 2950000000, which is no multiple of 256 and so has no exact float. The end,
        // 3000000000, is 11718750 times 256 and can be compared exactly below.
        EXPECT_NEAR(Shown(*text), c.shownHalfway, 256.0) << c.from << " to " << c.to;
        Wait(0.5);
        EXPECT_EQ(Shown(*text), static_cast<double>(c.to)) << c.from << " to " << c.to;
    }
    EXPECT_EQ(text->GetText(), "3,000,000,000");
    // The even neighbour of -2.5 is -2; rounding halves away from zero would give -3.
    EXPECT_EQ(CounterValueChanger::Rounded(-2.5f), -2);
}

TEST_F(CounterTest, ACountWhoseTextIsGoneStops) {
    driver.RunFrame();
    counter->SetValue(1000);
    Wait(0.25);
    // Removes the text component alone; the counter stays and meets the loss at its next step.
    engine.GetScene().DestroyImmediate(*text);
    Wait(0.25);
    // The waits add up to 1 s, more than the 0.75 s of a full count, so a count that was still
    // running would have reached 1000 by now.
    Wait(0.5);
    EXPECT_FLOAT_EQ(counter->finalValue, 1000.0f);
    EXPECT_LT(counter->currentValue, 1000.0f);  // stopped on the first step without its text
}

TEST_F(ComponentFixture, DonutImageLeavesTheInnerRectangleEmpty) {
    auto& o = Rect("Frame", 100, 100);
    auto& donut = o.AddComponent<DonutImage>();
    const engine::UiMesh mesh = donut.BuildMesh();
    ASSERT_EQ(mesh.vertices.size(), 14u);
    // Three indices make a triangle, so these are eight triangles around the hole.
    ASSERT_EQ(mesh.indices.size(), 24u);
    struct Corner {
        int index;
        float x, y, u, v;
    };
    // The rectangle runs from -50 to 50, and the texture coordinate is the position's share of it:
    // x = -40.6 gives (-40.6 + 50) / 100 = 0.094, and y = 29.2 gives 0.792. The picture is
    // therefore not stretched around the hole.
    for (const Corner c :
         {Corner{6, -40.6f, -33.3f, 0.094f, 0.167f}, Corner{7, -40.6f, 29.2f, 0.094f, 0.792f},
          Corner{8, 40.6f, 29.2f, 0.906f, 0.792f}, Corner{9, 40.6f, -33.3f, 0.906f, 0.167f}}) {
        const auto& v = mesh.vertices[static_cast<std::size_t>(c.index)];
        EXPECT_NEAR(v.position.x, c.x, 1e-4) << c.index;
        EXPECT_NEAR(v.position.y, c.y, 1e-4) << c.index;
        EXPECT_NEAR(v.uv0.x, c.u, 1e-5) << c.index;
        EXPECT_NEAR(v.uv0.y, c.v, 1e-5) << c.index;
    }
    // Which points the eight triangles cover.
    auto covered = [&](float x, float y) {
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const auto& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[t])].position;
            const auto& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[t + 1])].position;
            const auto& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[t + 2])].position;
            // The cross product's sign tells on which side of the line from p to q the point lies.
            auto side = [&](const engine::Vector3& p, const engine::Vector3& q) {
                return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
            };
            const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
            // The point is covered when it is on the same side of all three edges. Both signs are
            // accepted, so the winding of the triangles does not matter, and a point on an edge
            // counts as covered.
            if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) {
                return true;
            }
        }
        return false;
    };
    // These lie inside the hole, which spans -40.6 to 40.6 across and -33.3 to 29.2 up; three of
    // them are close to its corners.
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {-40.0f, -33.0f}, {40.0f, 29.0f}, {-40.0f, 29.0f}}) {
        EXPECT_FALSE(covered(x, y)) << x << ", " << y;
    }
    // These lie between the hole and the outer edge: one on each of the four sides and two near
    // outer corners.
    for (auto [x, y] : {std::pair{0.0f, 40.0f},
                        {0.0f, -45.0f},
                        {-45.0f, 0.0f},
                        {45.0f, 0.0f},
                        {-49.0f, 49.0f},
                        {49.0f, -49.0f}}) {
        EXPECT_TRUE(covered(x, y)) << x << ", " << y;
    }
}

class SliderControllerTest : public ComponentFixture {
protected:
    SliderControllerTest() {
        // The entries are running totals, not amounts per level: level 1 begins at 100 and the
        // next one at 300.
        config->TableXPRequired[core::GameTypes::Snooker] = {100, 300, 600};
        config->TableXPRequired[core::GameTypes::Billiard9] = {100, 100};
        context.GetInjector().BindValue<core::ConfigModel>(config, inject::Scope::CrossContext);
        auto& o = Rect("Bar", 200, 20);
        slider = &o.AddComponent<engine::Slider>();
        bar = &o.AddComponent<SliderController>();
        driver.RunFrame();
    }
    std::shared_ptr<core::ConfigModel> config = std::make_shared<core::ConfigModel>();
    engine::Slider* slider = nullptr;
    SliderController* bar = nullptr;
};

TEST_F(SliderControllerTest, TheBarShowsTheWayFromTheLastLevelToTheNext) {
    struct Case {
        core::GameTypes game;
        int xp;
        int level;
        float value;
        bool warns;
    };
    // The value is (xp - last total) / (next total - last total), held between 0 and 1. For 200 at
    // level 1 it is (200 - 100) / (300 - 100) = 0.5, and level 0 counts from 0, so 50 / 100 is 0.5
    // too. 700 at level 2 gives 400 / 300 and is cut to 1. Equal totals leave nothing to divide
    // by, so the bar is emptied with a warning.
    const std::vector<Case> cases = {
        {core::GameTypes::Snooker, 200, 1, 0.5f, false},
        {core::GameTypes::Snooker, 50, 0, 0.5f, false},
        {core::GameTypes::Snooker, 900, 3, 0.0f, false},   // past the table: empty
        {core::GameTypes::Snooker, 50, -1, 0.0f, true},    // no entry before the first
        {core::GameTypes::Snooker, 700, 2, 1.0f, false},   // more than the next total: full
        {core::GameTypes::Snooker, 50, 1, 0.0f, false},    // below the last total: empty
        {core::GameTypes::Billiard9, 100, 1, 0.0f, true},  // two equal totals
        {core::GameTypes::Billiard8, 10, 0, 0.0f, true},   // no table for the game
    };
    for (const auto& c : cases) {
        // Starts from a value no case expects, so an expected 0 proves that the bar was written
        // and not just left alone.
        slider->SetValue(0.3f);
        testing::LogCapture log;
        bar->UpdateSlider(c.game, c.xp, c.level);
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.xp << " at level " << c.level;
        EXPECT_EQ(!log.Lines().empty(), c.warns) << c.xp << " at level " << c.level;
    }
}

TEST_F(SliderControllerTest, AnimateValueRunsTheBarUpFromNothing) {
    bar->UpdateSlider(core::GameTypes::Snooker, 200, 1);
    // The argument is a delay: the bar drops to 0 at once, stays there for 0.2 s and then begins
    // to climb.
    bar->AnimateValue(0.2f);
    EXPECT_EQ(slider->Value(), 0.0f);
    Wait(0.2);
    EXPECT_EQ(slider->Value(), 0.0f);
    Wait(0.3);
    EXPECT_GT(slider->Value(), 0.0f);
    EXPECT_LT(slider->Value(), 0.5f);
    bar->AnimateValue(0.0f);  // the running animation ends at its target first
    EXPECT_EQ(slider->Value(), 0.0f);
    // The bar still reaches 0.5, so the restart took the full target and not the height at which
    // the first run was interrupted.
    Wait(0.7);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

}  // namespace
}  // namespace baize::shell

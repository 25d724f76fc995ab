/*
 * Takes a list of three cards through a staggered opening, an early close and a destruction, with
 * the clock moved by hand. The fixture gives each card a CanvasGroup at alpha 0 and a sliding
 * child; the tests then call the list's animator and read alpha, input state and position from the
 * cards. A zero wait comes before a timed one, since it starts what the call has just made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ComponentFixture.h"
#include "engine/scene/Scene.h"
#include "shell/components/ShowScrollElementsAnimator.h"

namespace baize::shell {
namespace {

class ShowScrollElementsAnimatorTest : public ComponentFixture {
protected:
    ShowScrollElementsAnimatorTest() {
        list = &Rect("List", 600, 200);
        animator = &list->AddComponent<ShowScrollElementsAnimator>();
        for (int i = 0; i < 3; ++i) {
            auto& card = Rect("Card" + std::to_string(i), 100, 100, list);
            auto& group = card.AddComponent<engine::CanvasGroup>();
            group.SetAlpha(0.0f);
            cards.push_back(&group);
            auto& part = Rect("Slide", 80, 80, &card);
            part.AddComponent<AnimationElement>();
            parts.push_back(&part);
        }
        Wait(0.0);
    }
    // Starts what was made this frame, then moves the clock on.
    void After(double seconds) {
        Wait(0.0);
        Wait(seconds);
    }

    engine::SceneObject* list = nullptr;
    ShowScrollElementsAnimator* animator = nullptr;
    std::vector<engine::CanvasGroup*> cards;
    std::vector<engine::SceneObject*> parts;
};

TEST_F(ShowScrollElementsAnimatorTest, LastCardStartsFirstAndEachTakesInputWhenShown) {
    animator->Open();
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_FALSE(cards[i]->Interactable()) << i;
        EXPECT_FLOAT_EQ(parts[i]->Layout().anchoredPosition.x, -350.0f) << i;
    }
    // Card i starts at 0.15 x (2 - i) + 0.1 s and takes 0.3 s.
    struct Moment {
        double at;
        std::vector<bool> shown;
    };
    // The fades end at 0.4 s for card 2 (0.1 + 0.3), 0.55 s for card 1 and 0.7 s for card 0, and
    // the later samples fall 0.01 s after each end.
    const std::vector<Moment> moments = {
        {0.05, {false, false, false}},
        {0.41, {false, false, true}},
        {0.56, {false, true, true}},
        {0.71, {true, true, true}},
    };
    double now = 0.0;
    Wait(0.0);
    for (const auto& m : moments) {
        // Times in the table are absolute and Wait takes a step, so the second row waits 0.41 -
        // 0.05 = 0.36 s.
        Wait(m.at - now);
        now = m.at;
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i]->Interactable(), m.shown[i]) << "card " << i << " at " << m.at;
            EXPECT_EQ(cards[i]->Alpha() == 1.0f, m.shown[i]) << "card " << i << " at " << m.at;
        }
    }
    for (auto* part : parts) {
        EXPECT_FLOAT_EQ(part->Layout().anchoredPosition.x, 0.0f);
    }
    EXPECT_TRUE(list->ActiveSelf());
}

TEST_F(ShowScrollElementsAnimatorTest, CloseCutsTheOpeningShortAndDeactivatesTheList) {
    animator->Open();
    // Card 0 would start at 0.4 s, so at 0.2 s it is still waiting its turn. Close has to give it
    // input at once, before another frame runs.
    After(0.2);
    ASSERT_FALSE(cards[0]->Interactable());
    animator->Close();
    for (auto* card : cards) {
        EXPECT_TRUE(card->Interactable());
    }
    After(0.31);
    for (auto* card : cards) {
        EXPECT_FLOAT_EQ(card->Alpha(), 0.0f);
    }
    EXPECT_FALSE(list->ActiveSelf());
}

TEST_F(ShowScrollElementsAnimatorTest, DestroyedAnimatorLeavesNoTweens) {
    animator->Open();
    Wait(0.0);
    // Without a running sequence at this point, the zero counts at the end would say nothing.
    ASSERT_GT(engine.Tweens().ActiveSequences(), 0);
    engine.GetScene().Destroy(*list);
    Wait(0.0);
    Wait(0.0);
    EXPECT_EQ(engine.Tweens().ActiveSequences(), 0);
    EXPECT_EQ(engine.Tweens().ActiveTweens(), 0);
}

}  // namespace
}  // namespace baize::shell

/*
 * Tests the parts of the result screen one by one, on small objects wired by hand: the level bar,
 * the buttons, the chat bubble, the cup button choice and the captions. The fixture sets the game,
 * the experience thresholds and a stake of 100, and records offers, level-up sounds and rematch
 * requests as the signals arrive. Tests drive a part through the player models, the results or a
 * signal, step frames and read the widgets. References must be filled in before the first frame or
 * the injection by hand, since the parts start working from there.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/spawn/TemplateSpawner.h"
#include "core/models/MatchTypes.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/TableConnectionModel.h"
#include "core/shop/NotEnoughResourcesVO.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "table/match/end/ResultScreenButtons.h"
#include "table/match/end/ResultScreenPieces.h"
#include "table/match/end/ResultsLevelBar.h"
#include "table/matchend/MatchEndFixture.h"

namespace baize::table::testing {
namespace {

class ResultScreenTest : public MatchEndFixture {
protected:
    ResultScreenTest() {
        root.Injector().Get<core::AppStateModel>()->SetCurrentGame(core::GameTypes::Billiard8);
        // These two signals are not among those bound by the base fixture; the first one carries
        // the offer shown when chips are short.
        root.Injector().BindSingleton<core::NotHaveEnoughtGCSignal>(inject::Scope::CrossContext);
        root.Injector().BindSingleton<core::PlayButtonClickSoundSignal>(
            inject::Scope::CrossContext);
        // Entry n - 1 is where level n begins: level 2 at 1000, level 3 at 2500 and level 4, the
        // last, at 5000.
        config->TableXPRequired[core::GameTypes::Billiard8] = {0, 1000, 2500, 5000};
        core::TableConfigData stake;
        // The affordability tests use 99 and 100 chips, one below this stake and exactly at it.
        stake.Cost = 100;
        stake.Prize = 190;
        root.connection->TableConfig = stake;
        auto& c = connections;
        // The listeners write to members of this fixture. The connection set that holds them is
        // declared last and so is destroyed before the records it feeds.
        c += root.Injector().Get<core::NotHaveEnoughtGCSignal>()->AddListener(
            [this](std::shared_ptr<shop::NotEnoughResourcesVO> vo) { offers.push_back(vo); });
        c += Get<PlayLevelUpSoundSignal>()->AddListener([this] { ++levelUpSounds; });
        c += Get<RematchRequestedSignal>()->AddListener([this] { ++rematchRequests; });
    }

    // Without a parent the object goes directly under the table's view.
    engine::SceneObject& Child(const char* name, engine::SceneObject* parent = nullptr) {
        return root.engine.GetScene().CreateObject(name, parent ? parent : &view->Object());
    }
    void SetGamechips(std::int64_t n) { root.player->PlayerInventoryModel().Gamechips.SetValue(n); }

    // A level bar wired as in the screen's template.
    struct Bar {
        // Plain pointers into the scene, which owns the objects; they are valid only while the
        // bar's object exists.
        LevelBarController* controller;
        ResultsLevelBar* bar;
        engine::Slider* slider;
        engine::Text* level;
        engine::Text* gained;
        engine::SceneObject* particles;
        engine::ParticleBurst* burst;
    };
    // Init reads the experience, the level and the gain, so a test must set its starting values
    // before calling this.
    Bar MakeBar(bool isPlayer) {
        auto& object = Child("Bar");
        Bar b{};
        b.slider = &Child("Slider", &object).AddComponent<engine::Slider>();
        b.level = &Child("Level", &object).AddComponent<engine::Text>();
        b.gained = &Child("Gained", &object).AddComponent<engine::Text>();
        b.particles = &Child("Particles", &object);
        b.burst = &b.particles->AddComponent<engine::ParticleBurst>();
        // Longer than the gap between two level-ups, so a restart shows.
        b.burst->lifetime = 2.0f;
        // The particles start switched off, so finding them active later shows that a level-up
        // turned them on.
        b.particles->SetActive(false);
        b.controller = &object.AddComponent<LevelBarController>();
        b.controller->SliderBar = engine::Ref<engine::Slider>(b.slider);
        b.controller->LvlText = engine::Ref<engine::Text>(b.level);
        b.controller->XPGained = engine::Ref<engine::Text>(b.gained);
        b.controller->levelUpParticles = engine::Ref<engine::SceneObject>(b.particles);
        b.bar = &object.AddComponent<ResultsLevelBar>();
        b.bar->levelBarController = engine::Ref<LevelBarController>(b.controller);
        // The controller is prepared before the bar that refers to it, both for injection here and
        // for Init below.
        b.controller->InjectWith(Injector());
        b.bar->InjectWith(Injector());
        // The local name results already hides the member within its own initialiser, so the
        // member has to be reached through this.
        auto& results =
            isPlayer ? *this->results->PlayerResultsModel : *this->results->OpponentResultsModel;
        auto& info = isPlayer ? *me : *opponent;
        b.controller->Init(isPlayer, results, info);
        b.bar->Init(isPlayer, results, info);
        return b;
    }

    std::vector<std::shared_ptr<shop::NotEnoughResourcesVO>> offers;
    int levelUpSounds = 0;
    int rematchRequests = 0;
    engine::ConnectionSet connections;
};

TEST(LevelBarProgressTest, ShareOfTheLevel) {
    const std::vector<int> t{0, 1000, 2500};
    struct Case {
        std::vector<int> thresholds;
        int xp;
        int level;
        float progress;
    };
    // Level L runs from entry L - 1 (or 0 for level 0) to entry L, so 1750 at level 2 gives 750 /
    // 1500 = 0.5 and 50 at level 0 of {100, 200} gives 50 / 100. The share is not capped: 3000 at
    // level 2 gives 2000 / 1500. A level with no next entry or with no width counts as full, which
    // avoids a division by zero.
    for (const Case& c :
         {Case{t, 500, 1, 0.5f}, Case{t, 1750, 2, 0.5f}, Case{t, 3000, 2, 4.0f / 3},
          Case{t, 2600, 3, 1.0f}, Case{t, 0, 0, 1.0f}, Case{{}, 10, 0, 1.0f},
          Case{{0, 1000, 1000, 2000}, 1000, 2, 1.0f}, Case{{100, 200}, 50, 0, 0.5f}}) {
        EXPECT_FLOAT_EQ(LevelBarController::BarProgress(c.thresholds, c.xp, c.level), c.progress)
            << c.xp << " at " << c.level;
    }
}

TEST_F(ResultScreenTest, LateExperienceRunsTheBarTwoSecondsAfterItArrivesAcrossTwoLevels) {
    me->Xp.SetValue(900);
    me->Level.SetValue(1);
    Bar b = MakeBar(true);
    EXPECT_EQ(b.level->GetText(), "1");
    // 900 of the 1000 points in level 1, shown as soon as Init has run.
    EXPECT_FLOAT_EQ(b.slider->Value(), 0.9f);
    EXPECT_EQ(b.gained->GetText(), "");

    // The gain arrives after the bar was built, taking the experience from 900 to 3500 and past
    // the thresholds at 1000 and 2500.
    GamestateResults(R"({"xp_gained":2600,"xp_gained_opponent":0})");
    EXPECT_EQ(me->Xp.Value(), 3500);
    Frame();
    EXPECT_EQ(b.gained->GetText(), "+2600");
    // The bar has taken the gain over and set it back to 0, so it is not counted again.
    EXPECT_EQ(results->PlayerResultsModel->XPGained.Value(), 0);
    // Still within the two seconds of waiting, so the level must not have moved yet.
    Frames(1.9);
    EXPECT_EQ(b.level->GetText(), "1");
    // The first 0.2 s passes the end of the wait, 0.6 s fills the rest of level 1, and 0.1 s is
    // margin.
    Frames(0.2 + 0.6 + 0.1);
    EXPECT_EQ(b.level->GetText(), "2");
    EXPECT_TRUE(b.particles->ActiveSelf());
    EXPECT_TRUE(b.burst->IsPlaying());
    EXPECT_LT(b.burst->Elapsed(), 0.4f);
    Frames(0.6);
    EXPECT_EQ(b.level->GetText(), "3");
    // The second level-up bursts anew while the first burst is still flying.
    EXPECT_TRUE(b.burst->IsPlaying());
    // If the first burst had simply gone on, it would be more than 0.6 s old by now, so an age
    // below 0.4 s proves a restart.
    EXPECT_LT(b.burst->Elapsed(), 0.4f);
    Frames(0.6);
    EXPECT_EQ(b.level->GetText(), "3");
    // The end point lies in level 3: (3500 - 2500) / (5000 - 2500) = 0.4.
    EXPECT_NEAR(b.slider->Value(), 0.4f, 1e-3f);
    EXPECT_EQ(levelUpSounds, 2);
}

TEST_F(ResultScreenTest, TheOpponentsBarLevelsUpSilently) {
    opponent->Xp.SetValue(1100);
    opponent->Level.SetValue(2);
    // This gain is known before the bar is built, so the bar starts from 1100 - 200 = 900, which
    // is level 1, although the model already says level 2.
    results->OpponentResultsModel->XPGained.SetValue(200);
    Bar b = MakeBar(false);
    EXPECT_EQ(b.level->GetText(), "1");
    // Long enough for the two-second wait and the one level to be crossed.
    Frames(3.5);
    EXPECT_EQ(b.level->GetText(), "2");
    EXPECT_EQ(levelUpSounds, 0);
}

TEST_F(ResultScreenTest, NoGainShowsNoPlusAndTheTopLevelStaysFull) {
    // Far above the last threshold of 5000. Level 4 has no next entry, so its bar is full.
    me->Xp.SetValue(9000);
    me->Level.SetValue(4);
    Bar b = MakeBar(true);
    EXPECT_FLOAT_EQ(b.slider->Value(), 1.0f);
    GamestateResults(R"({"xp_gained":0,"xp_gained_opponent":0})");
    // The gain is 0 already, so an ordinary set would bring no change; forcing it makes the bar
    // deal with a gain of zero.
    results->PlayerResultsModel->XPGained.SetForcedValue(0);
    Frames(3.5);
    EXPECT_EQ(b.gained->GetText(), "");
    EXPECT_EQ(b.level->GetText(), "4");
    EXPECT_FLOAT_EQ(b.slider->Value(), 1.0f);
    EXPECT_EQ(levelUpSounds, 0);
}

TEST_F(ResultScreenTest, TheStakeDecidesBetweenANewMatchAndTheOffer) {
    auto& object = Child("Next");
    object.AddComponent<engine::Button>();
    auto& next = object.AddComponent<NextOpponentButtonController>();
    next.InjectWith(Injector());
    // The game is walked through to its end, since the button is used from GAME_RESULTS and a new
    // match starts from that state.
    Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY, T::END_PLAY});

    SetGamechips(99);
    // One chip short: the state must stay as it is, and the offer must name both the owned and the
    // required amount.
    next.OnClick();
    EXPECT_EQ(State(), S::GAME_RESULTS);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->ownedValue, 99);
    EXPECT_EQ(offers[0]->requiredValue, 100);
    EXPECT_EQ(offers[0]->currency, "coins");

    // Exactly the stake is enough. The offer count stays at 1, so this click opened no second
    // offer.
    SetGamechips(100);
    next.OnClick();
    EXPECT_EQ(State(), S::MATCHING_PLAYERS);
    EXPECT_EQ(offers.size(), 1u);
}

TEST_F(ResultScreenTest, TheButtonsAreDisabledBelowTheStake) {
    for (std::int64_t chips : {99, 100}) {
        // The chips are set before a new button is made in each round, so this tests the check
        // made at start and not the reaction to a later change.
        SetGamechips(chips);
        auto& object = Child("Next");
        auto& button = object.AddComponent<engine::Button>();
        object.AddComponent<LowCashResultsButtonDisabler>();
        Frame();
        EXPECT_EQ(button.Interactable(), chips >= 100) << chips;
    }
}

class RematchButtonTest : public ResultScreenTest {
protected:
    RematchButtonTest() {
        auto& object = Child("Rematch");
        image = &object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
        auto& labelObject = Child("Label", &object);
        label = &labelObject.AddComponent<engine::Text>();
        auto& setterObject = Child("Setter", &object);
        // The setter's object stays inactive and no vocabulary is loaded here; tests read the text
        // id from the setter and not the words in the label.
        setterObject.SetActive(false);
        setter = &setterObject.AddComponent<shell::VocabularyTextSetter>();
        iconImage = &Child("Icon", &object).AddComponent<engine::Image>();
        // Added after the image and the button on the same object and after its children, so the
        // parts it works with are there before its first frame.
        button = &object.AddComponent<RematchButton>();
        button->ButtonText = engine::Ref<engine::Text>(label);
        button->ButtonTextSetter = engine::Ref<shell::VocabularyTextSetter>(setter);
        button->icon = engine::Ref<engine::Image>(iconImage);
        Frame();
        // Exactly the stake, so a click is just affordable unless a test lowers the amount.
        SetGamechips(100);
    }

    // Image, label and icon must all have the closed look. The red channel stands for the image's
    // grey, and the small tolerance absorbs float rounding.
    bool Greyed() const {
        return std::abs(image->GetColor().r - RematchButton::kClosedGrey) < 1e-5f &&
               std::abs(label->Alpha() - RematchButton::kClosedAlpha) < 1e-5f &&
               std::abs(iconImage->Alpha() - RematchButton::kClosedAlpha) < 1e-5f;
    }

    engine::Image* image = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Text* label = nullptr;
    shell::VocabularyTextSetter* setter = nullptr;
    RematchButton* button = nullptr;
};

TEST_F(RematchButtonTest, ReadyThenRequested) {
    EXPECT_TRUE(button->IsActive().Value());
    EXPECT_EQ(setter->IDS(), RematchButton::kRematch);
    // The first click sends the request and closes the button, so the second click below must not
    // raise the count.
    button->OnClick();
    EXPECT_EQ(rematchRequests, 1);
    EXPECT_FALSE(button->IsActive().Value());
    EXPECT_EQ(setter->IDS(), RematchButton::kInvitationSent);
    EXPECT_TRUE(button->Blinking());
    button->OnClick();
    EXPECT_EQ(rematchRequests, 1);

    // Once the rematch is agreed the blinking ends and the button takes on its closed look.
    Get<RematchSuccededSignal>()->Dispatch();
    EXPECT_FALSE(button->Blinking());
    EXPECT_TRUE(Greyed());
}

// An invitation from the opponent makes the button blink but leaves it open, and accepting it does
// not change the text to the "invitation sent" one.
TEST_F(RematchButtonTest, TheOpponentAskingFirstKeepsTheText) {
    Get<OpponentRequestedRematchSignal>()->Dispatch();
    EXPECT_TRUE(button->RematchDeclared());
    EXPECT_TRUE(button->Blinking());
    EXPECT_TRUE(button->IsActive().Value());
    // A quarter of a second in, the blink must have lowered the image's opacity.
    Frames(0.25);
    EXPECT_LT(image->Alpha(), 1.0f);
    button->OnClick();
    EXPECT_EQ(setter->IDS(), RematchButton::kRematch);
    EXPECT_FALSE(button->IsActive().Value());
}

TEST_F(RematchButtonTest, TheOpponentLeavingClosesItForGood) {
    Get<OpponentLeftTableSignal>()->Dispatch();
    EXPECT_FALSE(button->IsActive().Value());
    EXPECT_TRUE(Greyed());
    // Leaving is final: neither a request that arrives late nor a click may open the button again
    // or send anything.
    Get<OpponentRequestedRematchSignal>()->Dispatch();
    button->OnClick();
    EXPECT_EQ(rematchRequests, 0);
}

TEST_F(RematchButtonTest, OneChipShortOpensTheOfferAndKeepsTheState) {
    // Replaces the 100 chips from the constructor. The button stays active after the offer, so the
    // player can try again with more chips.
    SetGamechips(99);
    button->OnClick();
    EXPECT_EQ(rematchRequests, 0);
    EXPECT_TRUE(button->IsActive().Value());
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->ownedValue, 99);
}

TEST_F(RematchButtonTest, ASignalAfterTheButtonIsGoneIsIgnored) {
    // The frame after this lets the removal take effect. From here on button points to a destroyed
    // object and must not be used; the signals below must find no listener that still touches it.
    root.engine.GetScene().Destroy(button->Object());
    Frame();
    Get<OpponentRequestedRematchSignal>()->Dispatch();
    Get<RematchSuccededSignal>()->Dispatch();
    EXPECT_EQ(rematchRequests, 0);
}

TEST_F(ResultScreenTest, TheBubbleShowsTheOpponentsAnswers) {
    auto& object = Child("Bubble");
    auto& setterObject = Child("Text", &object);
    // Kept inactive so that the chosen text id can be read without a vocabulary.
    setterObject.SetActive(false);
    auto* setter = &setterObject.AddComponent<shell::VocabularyTextSetter>();
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& bubble = object.AddComponent<ResultsChatBubble>();
    bubble.textField = engine::Ref<shell::VocabularyTextSetter>(setter);
    bubble.canvasGroup = engine::Ref<engine::CanvasGroup>(&group);
    auto& controller = object.AddComponent<ResultsChatBubbleController>();
    controller.bubble = engine::Ref<ResultsChatBubble>(&bubble);
    Frame();
    // After its first frame the bubble is at its hidden scale, before any signal has come.
    EXPECT_FLOAT_EQ(object.LocalScale().x, ResultsChatBubble::kHiddenScale);

    Get<OpponentRequestedRematchSignal>()->Dispatch();
    // Enough time for the bubble to reach full opacity and size.
    Frames(0.4);
    EXPECT_EQ(setter->IDS(), ResultsChatBubbleController::kDeclaration);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1.0f);
    // No frame follows, so the text has to change during the dispatch itself.
    Get<OpponentLeftTableSignal>()->Dispatch();
    EXPECT_EQ(setter->IDS(), ResultsChatBubbleController::kLeft);
}

TEST_F(ResultScreenTest, CupSelectorsByRoundAndResult) {
    // Both templates are empty, as only their addresses are compared; nothing is spawned from
    // them.
    auto& one = root.engine.Templates().Register("Test/OneButton", [](engine::SceneObject&) {});
    auto& two = root.engine.Templates().Register("Test/TwoButtons", [](engine::SceneObject&) {});
    struct Case {
        core::MatchTypes type;
        int round;
        bool won;
        const engine::ObjectTemplate* expected;
    };
    // Of these cases only a win in round 1 gives the single button. A loss there, or either result
    // in round 2, gives two, and a regular match leaves the spawner without a template.
    for (const Case c : {Case{core::MatchTypes::Tournament, 1, true, &one},
                         Case{core::MatchTypes::Tournament, 1, false, &two},
                         Case{core::MatchTypes::Tournament, 2, true, &two},
                         Case{core::MatchTypes::Tournament, 2, false, &two},
                         Case{core::MatchTypes::Regular, 1, false, nullptr}}) {
        root.connection->MatchType = c.type;
        root.connection->TournamentRound = c.round;
        results->PlayerResultsModel->IsWinner = c.won;
        auto& object = Child("Buttons");
        auto& spawner = object.AddComponent<common::TemplateSpawner>();
        auto& selector = object.AddComponent<CupButtonsSelector>();
        selector.oneButton = &one;
        selector.twoButtons = &two;
        // Injected and applied by hand after the match data is set, so no frame is needed and each
        // round starts from a new selector.
        selector.InjectWith(Injector());
        selector.Apply();
        EXPECT_EQ(spawner.TemplateToInstantiate(), c.expected) << c.round << c.won;
    }
}

TEST_F(ResultScreenTest, CaptionsAndFiguresByGame) {
    struct Case {
        core::GameTypes game;
        const char* first;
        const char* second;
        std::string pocketed;
        std::string run;
    };
    // All the figures differ, so a text that shows the wrong one is caught: snooker must show 40
    // and 22, eight-ball 5 and 3.
    results->PlayerResultsModel->BallsPocketed = 5;
    results->PlayerResultsModel->LongestRun = 3;
    results->PlayerResultsModel->Points = 40;
    results->PlayerResultsModel->MaxBreak = 22;
    results->PlayerResultsModel->Fouls = 1;
    results->PlayerResultsModel->IsWinner = true;
    // Collects one entry for each time the result sound is asked for, with true for a win.
    std::vector<bool> sounds;
    auto c = Get<PlayResultsSoundSignal>()->AddListener([&](bool w) { sounds.push_back(w); });
    for (const Case& k : {Case{core::GameTypes::Snooker, ResultScreenTranslator::kPoints,
                               ResultScreenTranslator::kMaxBreak, "40", "22"},
                          Case{core::GameTypes::Billiard8, ResultScreenTranslator::kPocketed,
                               ResultScreenTranslator::kLongestRun, "5", "3"}}) {
        // The game is set before the screen is built, because the captions and the figures are
        // chosen by it.
        root.Injector().Get<core::AppStateModel>()->SetCurrentGame(k.game);
        auto& screen = Child("Screen");
        auto& captions = Child("Captions", &screen);
        captions.SetActive(false);
        auto* first = &Child("First", &captions).AddComponent<shell::VocabularyTextSetter>();
        auto* second = &Child("Second", &captions).AddComponent<shell::VocabularyTextSetter>();
        auto& translator = screen.AddComponent<ResultScreenTranslator>();
        translator.PocketedBallsText = engine::Ref<shell::VocabularyTextSetter>(first);
        translator.LongestRunText = engine::Ref<shell::VocabularyTextSetter>(second);

        auto& block = Child("Mine", &screen);
        auto& ribbon = Child("Ribbon", &block);
        // Off at the start, so that only the win can be what switches it on.
        ribbon.SetActive(false);
        // This local view hides the fixture's member of the same name for the rest of the loop
        // body; Child still uses the member.
        auto& view = Child("View", &block).AddComponent<PlayerResultsView>();
        auto* pocketed = &Child("Pocketed", &block).AddComponent<engine::Text>();
        auto* run = &Child("Run", &block).AddComponent<engine::Text>();
        auto* fouls = &Child("Fouls", &block).AddComponent<engine::Text>();
        view.Ribbon = engine::Ref<engine::SceneObject>(&ribbon);
        view.PocketedBalls = engine::Ref<engine::Text>(pocketed);
        view.LongestRun = engine::Ref<engine::Text>(run);
        view.Fouls = engine::Ref<engine::Text>(fouls);
        auto& info = Child("Info", &block).AddComponent<ResultsPlayerInfo>();
        auto* name = &Child("Name", &block).AddComponent<engine::Text>();
        info.PlayerName = engine::Ref<engine::Text>(name);
        // The name looks like a vocabulary id and must still appear unchanged.
        me->Nickname.SetValue("IDS_YES");
        // Added last, when the view and the info below the block are in place, and marked as the
        // local player's before the frame that fills them in.
        block.AddComponent<ResultsIsPlayerBehaviour>().isPlayer = true;
        Frame();
        EXPECT_EQ(first->IDS(), k.first);
        EXPECT_EQ(second->IDS(), k.second);
        EXPECT_EQ(pocketed->GetText(), k.pocketed);
        EXPECT_EQ(run->GetText(), k.run);
        EXPECT_EQ(fouls->GetText(), "1");
        EXPECT_TRUE(ribbon.ActiveSelf());
        EXPECT_EQ(name->GetText(), "IDS_YES");
    }
    // Two screens were built, so exactly two sounds are expected: one per screen and none
    // repeated.
    EXPECT_EQ(sounds, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace baize::table::testing

/*
 * Exercises the lobby's card lists through the real templates: lists of games, game modes and
 * stakes are built on the fixture's canvas and read back through their object names, active flags
 * and texts. A typical test fills the shared config, player-count and statistics models, moves the
 * app state with Choose or GoTo, calls ShowContent, and then taps cards or runs the driver's
 * clock. That order matters, since the models are filled before the list is made. Table tests loop
 * over cases in one fixture, so each pass destroys its list and returns to LOGIN before the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CardsFixture.h"
#include "core/models/ConfigModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "core/state/AppStateModel.h"
#include "core/types/GameTypesHelper.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "lobby/cards/CardButtonController.h"
#include "lobby/cards/CardFlipper.h"
#include "lobby/cards/CardImageController.h"
#include "lobby/cards/CardScaler.h"
#include "lobby/cards/GameCard.h"
#include "lobby/cards/StakeCard.h"
#include "support/LogCapture.h"

namespace baize::lobby::testing {
namespace {

using core::AppStates;
using core::GameTypes;
using core::RealGameTypes;
using engine::SceneObject;

class CardLists : public CardsFixture {
protected:
    // IsZentrig is static and outlives the fixture, so a test that sets it would change the tests
    // that run after it in the same process.
    ~CardLists() override { core::WebGLIntegrationModel::IsZentrig.SetValue(false); }

    // Moves to the state first, then sets the game and derives the real game type from it. A test
    // that checks the type written by a tap has to overwrite this derived value before tapping.
    void Choose(GameTypes game, AppStates state) {
        GoTo(state);
        AppState().SetCurrentGame(game);
        AppState().RealGameType = core::GameTypesHelper::ConvertToRealGameType(game);
    }
    // Returns the stake by reference, creating its entry on first use, because a stake gets a card
    // only when it is configured. The defaults written here (30 s turn, tricks allowed, ruler
    // shown) give no modifiers at all, so a test only has to change what it is about.
    core::TableConfigData& Stake(GameTypes game, int id, bool cup = false) {
        auto& configs =
            cup ? Get<core::ConfigModel>()->CupConfigs : Get<core::ConfigModel>()->TableConfigs;
        core::TableConfigData& stake = configs[game].TableConfigs[id];
        stake.Turn = 30;
        stake.TricksAllowed = true;
        stake.ShowRuler = true;
        return stake;
    }
    // A card without a CardImageController counts as not desaturated, so a false result alone does
    // not prove that the image was looked at.
    static bool Desaturated(SceneObject& card) {
        auto* images = card.GetComponent<CardImageController>();
        return images && images->frontfaceCardImage->Material().Desaturated();
    }
    // Reads the button controller's own active flag, not whether the object is active. The card
    // must carry a CardButtonController, as the pointer is used unchecked.
    static bool Tappable(SceneObject& card) {
        return card.GetComponent<CardButtonController>()->IsActive().Value();
    }
    // Depth-first search that starts with the root itself and returns the first match in tree
    // order, or null. Inactive objects are found too, which the callers need in order to check
    // that something is hidden.
    static SceneObject* Find(SceneObject& root, const std::string& name) {
        // A std::function rather than a plain auto lambda, so that the body can call itself by
        // name.
        std::function<SceneObject*(SceneObject&)> visit = [&](SceneObject& o) -> SceneObject* {
            if (o.Name() == name) {
                return &o;
            }
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                if (SceneObject* found = visit(o.Child(i))) {
                    return found;
                }
            }
            return nullptr;
        };
        return visit(root);
    }
};

// Tests the pure fill computation without any card. With thresholds 100, 300, 600, level 1 and 200
// experience, the bar is (200 - 100) / (300 - 100) = 0.5. Results stay within 0 to 1, and a
// missing or zero-width step counts as full.
TEST_F(CardLists, ExperienceBarTable) {
    const std::vector<int> t{100, 300, 600};
    // The level is the index of the next threshold to reach: level 0 runs from 0 to t[0], level 2
    // from t[1] to t[2]. Level 3 and above have no next threshold in a list of three.
    const struct Case {
        int level, xp;
        std::vector<int> thresholds;
        float fill;
    } cases[] = {
        {0, 50, t, 0.5f},                                 // X / T[0]
        {1, 200, t, 0.5f},                                // (X - T[0]) / (T[1] - T[0])
        {2, 450, t, 0.5f},        {3, 9999, t, 1.0f},     // past the last threshold: full
        {7, 0, t, 1.0f},          {0, 10, {0, 5}, 1.0f},  // T[0] of 0: full, not a division by zero
        {1, 10, {5, 5, 9}, 1.0f},                         // a step of no experience
        {1, 0, t, 0.0f},    // experience below the level's start: clamped
        {0, 500, t, 1.0f},  // above the next threshold: clamped
        {0, 0, {}, 1.0f},   // no thresholds at all
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GameTypeContentController::ExperienceFraction(c.level, c.xp, c.thresholds),
                        c.fill)
            << "level " << c.level << " xp " << c.xp;
    }
}

TEST_F(CardLists, GameCardsShowLevelBarAndPlayersAndChooseTheirGame) {
    GoTo(AppStates::GAME_SELECT);
    // With level 1 and 200 experience these thresholds put the bar at (200 - 100) / (300 - 100),
    // the 0.5 expected of the slider below.
    Get<core::ConfigModel>()->TableXPRequired[GameTypes::Snooker] = {100, 300, 600};
    SetLevel(GameTypes::Snooker, 1, 200);
    auto& info = *Get<core::GamesInfoModel>();
    // The pairs are stake id and player count. The snooker card adds every stake of both lists: 5
    // + 7 from the ranked tables and 3 from the cups make 15.
    info.snookerPlayers = {{0, 5}, {3, 7}};
    info.snookerTournametPlayers = {{0, 3}};
    info.nineBallPlayers = {{1, 4}};
    SceneObject& list = ShowContent("GameList");
    std::vector<std::string> names;
    for (SceneObject* card : Cards(list)) {
        names.push_back(card->Name());
    }
    // Compares the whole vector, so a missing card, an extra one and a changed order all fail
    // here.
    EXPECT_EQ(names, (std::vector<std::string>{"EightBall", "EightBallUK", "NineBall", "Snooker"}));
    SceneObject& snooker = *Card(list, "Snooker");
    EXPECT_TRUE(Shows(snooker, "Snooker"));
    EXPECT_TRUE(Shows(snooker, "1"));
    EXPECT_TRUE(Shows(snooker, "Players online: 15"));  // ranked and cup players
    // Passing true includes inactive objects in the search for the slider.
    EXPECT_FLOAT_EQ(snooker.GetComponentInChildren<engine::Slider>(true)->Value(), 0.5f);
    // 9-ball has no cups: its players are not lowered by the cups' "not counted".
    EXPECT_TRUE(Shows(*Card(list, "NineBall"), "Players online: 4"));

    // The tap has three effects, checked in turn: the state moves on, the current game is set, and
    // the real game type is set along with it.
    Tap(snooker);
    EXPECT_EQ(State(), AppStates::GAME_MODE_SELECT);
    EXPECT_EQ(AppState().CurrentGame(), GameTypes::Snooker);
    EXPECT_EQ(AppState().RealGameType, RealGameTypes::Snooker);
    // One tap per list: the state changed, every card of it is inactive.
    Tap(*Card(list, "NineBall"));
    // Tap invokes the click directly and so reaches an inactive card as well. The second card has
    // to ignore it, or NineBall would replace Snooker here.
    EXPECT_EQ(AppState().CurrentGame(), GameTypes::Snooker);
    EXPECT_EQ(State(), AppStates::GAME_MODE_SELECT);
}

// Follows one card along the clock: the label is refreshed 15 s after it was shown and then counts
// from the old number to the new one for half a second.
TEST_F(CardLists, GameCardCountsPlayersAgainEvery15SecondsOverHalfASecond) {
    GoTo(AppStates::GAME_SELECT);
    auto& info = *Get<core::GamesInfoModel>();
    info.eightBallPlayers = {{0, 100}};
    SceneObject& list = ShowContent("GameList");
    SceneObject& card = *Card(list, "EightBall");
    EXPECT_TRUE(Shows(card, "Players online: 100"));
    // Changing the model alone does not touch the label; the new number is only picked up at the
    // next refresh.
    info.eightBallPlayers = {{0, 200}};
    driver.RunFor(14.5);
    EXPECT_TRUE(Shows(card, "Players online: 100"));  // not before 15 s
    // This reaches 15.25 s, halfway through the count, where the label shows neither the old nor
    // the new number.
    driver.RunFor(0.5 + 0.25);
    EXPECT_FALSE(Shows(card, "Players online: 100"));  // counting
    EXPECT_FALSE(Shows(card, "Players online: 200"));
    // At 15.65 s the half second that began at 15 s is over, so the exact target must be shown.
    driver.RunFor(0.4);
    EXPECT_TRUE(Shows(card, "Players online: 200"));
    info.eightBallPlayers = {{0, 50}};
    // The clock goes from 15.65 s to 31.25 s, past the second refresh at 30 s and its half second.
    // This time the number counts down.
    driver.RunFor(15.6);
    EXPECT_TRUE(Shows(card, "Players online: 50"));  // and again
}

// Checks which mode cards are active for each game, and the look of the cup card when the game has
// no cups. Card order is part of the expectation.
TEST_F(CardLists, ModeCardsByGame) {
    const struct Case {
        GameTypes game;
        const char* content;
        std::vector<std::string> shown;
        bool cupShown;
    } cases[] = {
        {GameTypes::Billiard8, "GameModes", {"QuickGame", "Cup", "Practice"}, true},
        {GameTypes::Billiard8UK, "GameModes", {"QuickGame", "Practice"}, false},
        {GameTypes::Billiard9, "GameModes", {"QuickGame", "Practice"}, false},
        // Six-red needs its feature, which is off here.
        {GameTypes::Snooker,
         "SnookerGameModes",
         {"QuickGame", "Expert", "Cup", "Practice", "Tutorial"},
         true},
    };
    for (const Case& c : cases) {
        Choose(c.game, AppStates::GAME_MODE_SELECT);
        SceneObject& list = ShowContent(c.content);
        std::vector<std::string> shown;
        for (SceneObject* card : Cards(list)) {
            // Cards returns inactive children as well, so the hidden modes have to be filtered out
            // here.
            if (card->ActiveSelf()) {
                shown.push_back(card->Name());
            }
        }
        EXPECT_EQ(shown, c.shown) << static_cast<int>(c.game);
        // The lookup goes by name and not by active flag, so the cup card is found and inspected
        // even in the games where it is not shown.
        SceneObject& cup = *Card(list, "Cup");
        // An unavailable cup: desaturated, ribboned, without players and untappable.
        EXPECT_EQ(Desaturated(cup), !c.cupShown);
        EXPECT_EQ(Find(cup, "ComingSoon")->ActiveSelf(), !c.cupShown);
        EXPECT_EQ(Find(cup, "PlayersOnline")->ActiveSelf(), c.cupShown);
        EXPECT_EQ(Tappable(cup), c.cupShown);
        // Practice never shows players.
        EXPECT_FALSE(Find(*Card(list, "Practice"), "PlayersOnline")->ActiveSelf());
        // The list goes before the state changes back, so that no card of this case is left on the
        // canvas or reacts during the next one.
        engine.GetScene().DestroyImmediate(list);
        BackToLogin();
    }
}

// Taps one card per case and checks both results: the state it leads to and the real game type it
// writes. Expert snooker turns into its own type, while the tutorial keeps plain Snooker.
TEST_F(CardLists, ModeCardsTakeTheirTransitionAndVariant) {
    const struct Case {
        GameTypes game;
        const char* content;
        const char* card;
        AppStates state;
        RealGameTypes real;
    } cases[] = {
        {GameTypes::Billiard8, "GameModes", "QuickGame", AppStates::TABLE_SELECT,
         RealGameTypes::Billiard8},
        {GameTypes::Billiard8, "GameModes", "Cup", AppStates::CUP_TABLE_SELECT,
         RealGameTypes::Billiard8},
        {GameTypes::Billiard9, "GameModes", "Practice", AppStates::TRAINING,
         RealGameTypes::Billiard9},
        {GameTypes::Snooker, "SnookerGameModes", "Expert", AppStates::TABLE_SELECT,
         RealGameTypes::SnookerExpert},
        {GameTypes::Snooker, "SnookerGameModes", "Tutorial", AppStates::TUTORIAL,
         RealGameTypes::Snooker},
    };
    for (const Case& c : cases) {
        Choose(c.game, AppStates::GAME_MODE_SELECT);
        // Choose has already stored a fitting type. Without a deliberately different value, a card
        // that wrote nothing would still pass the plain variants.
        AppState().RealGameType = RealGameTypes::Sinuca;  // written again by the tap
        SceneObject& list = ShowContent(c.content);
        Tap(*Card(list, c.card));
        EXPECT_EQ(State(), c.state) << c.card;
        EXPECT_EQ(AppState().RealGameType, c.real) << c.card;
        engine.GetScene().DestroyImmediate(list);
        BackToLogin();
    }
}

// The counterpart to the snooker row of the mode table, where the same card stays hidden because
// the feature is off.
TEST_F(CardLists, SixRedSnookerShowsWithItsFeature) {
    // Added before the list is made, as the card's visibility is checked right after ShowContent.
    Get<core::FeaturesAvailabilityModel>()->AddFeature("snooker_six", true);
    Choose(GameTypes::Snooker, AppStates::GAME_MODE_SELECT);
    SceneObject& list = ShowContent("SnookerGameModes");
    SceneObject& six = *Card(list, "SixRed");
    EXPECT_TRUE(six.ActiveSelf());
    Tap(six);
    EXPECT_EQ(State(), AppStates::TABLE_SELECT);
    EXPECT_EQ(AppState().RealGameType, RealGameTypes::SnookerSix);
}

// Three stakes with gaps between their ids show one open, one locked and one ruled card. The gaps
// prove that cards follow the configured ids and not a running count.
TEST_F(CardLists, StakeCardsOnlyForConfiguredStakesWithLockRulesAndTitle) {
    Stake(GameTypes::Billiard8, 0).Cost = 10;
    core::TableConfigData& locked = Stake(GameTypes::Billiard8, 3);
    locked.Cost = 1000;
    locked.LevelNeeded = 5;
    // Sets every field that leads to a modifier, so this one card produces all five rows checked
    // further down.
    core::TableConfigData& rules = Stake(GameTypes::Billiard8, 7);
    rules.Cost = 25000;
    rules.Turn = 10;  // blitz
    rules.ConstantPocketDeclaration = true;
    rules.TricksAllowed = false;
    rules.ShowRuler = false;
    rules.PocketDeclaration = true;
    // Level 2 is below the 5 that stake 3 needs, which locks that card. The other two stakes set
    // no level of their own.
    SetLevel(GameTypes::Billiard8, 2);
    Choose(GameTypes::Billiard8, AppStates::TABLE_SELECT);
    SceneObject& list = ShowContent("Stakes");
    std::vector<std::string> names;
    for (SceneObject* card : Cards(list)) {
        names.push_back(card->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Stake0", "Stake3", "Stake7"}));

    SceneObject& open = *Card(list, "Stake0");
    EXPECT_TRUE(Shows(open, "100"));  // the fee in display units
    EXPECT_TRUE(Tappable(open));
    EXPECT_FALSE(Desaturated(open));
    EXPECT_FALSE(Find(open, "QuestionMark")->ActiveSelf());  // no rules: no question mark
    EXPECT_FALSE(Find(open, "LevelRequired")->ActiveSelf());

    SceneObject& lock = *Card(list, "Stake3");
    EXPECT_TRUE(Find(lock, "LevelRequired")->ActiveSelf());
    EXPECT_TRUE(Shows(lock, "Unlocks at level 5"));
    EXPECT_FALSE(Find(lock, "Title")->ActiveSelf());
    EXPECT_FALSE(Find(lock, "PlayersOnline")->ActiveSelf());
    EXPECT_TRUE(Desaturated(lock));
    EXPECT_FALSE(Tappable(lock));

    SceneObject& ruled = *Card(list, "Stake7");
    // The configured cost is a tenth of what is displayed: 25000 becomes 250,000, just as 10
    // becomes 100 on the open card.
    EXPECT_TRUE(Shows(ruled, "250,000"));
    // One icon for each of the five rules set above. The question mark appears only when there is
    // at least one.
    EXPECT_EQ(Find(ruled, "Modifiers")->ChildCount(), 5u);
    EXPECT_TRUE(Find(ruled, "QuestionMark")->ActiveSelf());
    // The back, once turned to: the rows in the same order, the face tinted.
    Find(ruled, "QuestionMark")->GetComponent<engine::Button>()->OnClick().Invoke();
    // Gives the turn time to finish, since the back is read only after the card has turned to it.
    driver.RunFor(0.7);
    std::vector<std::string> rows;
    SceneObject& rulesColumn = *Find(ruled, "Rules");
    for (size_t i = 0; i < rulesColumn.ChildCount(); ++i) {
        rows.push_back(rulesColumn.Child(i).GetComponentInChildren<engine::Text>(true)->GetText());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Blitz: short time for each shot", "Every shot: name the pocket",
                        "No power-ups at this table", "No aiming line at this table",
                        "Last ball: name the pocket"}));
    // The card's own scaling is off.
    EXPECT_FALSE(ruled.GetComponent<CardScaler>()->scaleCard);
    EXPECT_EQ(Find(ruled, "Back")->GetComponent<engine::Image>()->GetColor(),
              StakeBackController::kTint);
}

// Tests the mapping from a configuration to its modifiers without any card. The order of the
// result matters, because the icons and the rule rows follow it.
TEST_F(CardLists, ModifierOrderTable) {
    using K = StakeModifier::Kind;
    // The baseline has no modifiers, and the other two configurations are copies of it, so each
    // differs only in the fields named below it.
    core::TableConfigData none;
    none.Turn = 30;
    none.TricksAllowed = true;
    none.ShowRuler = true;
    core::TableConfigData two = none;
    two.ShowRuler = false;
    two.PocketDeclaration = true;
    core::TableConfigData blitz = none;
    // A turn of 14 counts as blitz while the baseline's 30 does not. The tests do not pin down
    // where between the two the limit lies.
    blitz.Turn = 14;
    blitz.TricksAllowed = false;
    const struct Case {
        core::TableConfigData config;
        std::vector<K> kinds;
    } cases[] = {{none, {}}, {two, {K::NoRuler, K::Declare}}, {blitz, {K::Blitz, K::NoPowers}}};
    for (const Case& c : cases) {
        std::vector<K> kinds;
        for (const StakeModifier& m : ModifiersOf(c.config)) {
            kinds.push_back(m.kind);
        }
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(CardLists, CupStakeShowsItsPrizeWithSeparators) {
    // Passing true puts the stake into CupConfigs. The prize is displayed times ten, so 123456
    // reads 1,234,560.
    Stake(GameTypes::Snooker, 2, true).Prize = 123456;
    Choose(GameTypes::Snooker, AppStates::CUP_TABLE_SELECT);
    SceneObject& list = ShowContent("SnookerCupStakes");
    // ASSERT rather than EXPECT, because the lines below index the first card and must not run on
    // an empty list.
    ASSERT_EQ(Cards(list).size(), 1u);
    EXPECT_TRUE(Shows(*Cards(list)[0], "Prize: 1,234,560"));
    SetGamechips(1000);
    Tap(*Cards(list)[0]);
    EXPECT_EQ(State(), AppStates::MATCHING_CUP_PLAYERS);
    // The current stake is the id used as the key in the configuration, 2, and not the card's
    // position in the list, which is 0.
    EXPECT_EQ(AppState().CurrentStake(), 2);
}

// Checks the limit from both sides, with exactly enough chips and with one too few. With the
// portal flag set, the cost of 50 is compared as 50 x 10 = 500, so 499 is refused.
TEST_F(CardLists, ChoosingAStakeNeedsItsGamechips) {
    const struct Case {
        bool zentrig;
        std::int64_t owned;
        bool chosen;
    } cases[] = {
        {false, 50, true},  // exactly the cost
        {false, 49, false},
        {true, 500, true},  // the portal's inventory is in display units
        {true, 499, false},
    };
    for (const Case& c : cases) {
        core::WebGLIntegrationModel::IsZentrig.SetValue(c.zentrig);
        Stake(GameTypes::Billiard9, 4).Cost = 50;
        Choose(GameTypes::Billiard9, AppStates::TABLE_SELECT);
        // A case that succeeds leaves stake 4 behind. Without this reset, the check that a refused
        // tap leaves the stake alone would see that old value.
        AppState().SetCurrentStake(0);
        SetGamechips(c.owned);
        // The fixture collects offers over the whole test, and the exact count is checked per
        // case.
        offered.clear();
        SceneObject& list = ShowContent("Stakes");
        Tap(*Card(list, "Stake4"));
        if (c.chosen) {
            EXPECT_EQ(State(), AppStates::MATCHING_PLAYERS) << c.owned;
            EXPECT_EQ(AppState().CurrentStake(), 4);
            EXPECT_TRUE(offered.empty());
        } else {
            EXPECT_EQ(State(), AppStates::TABLE_SELECT) << c.owned;
            EXPECT_EQ(AppState().CurrentStake(), 0);
            ASSERT_EQ(offered.size(), 1u);
            // The offer carries the owned amount as it is stored and the cost as configured. In
            // the last case that means 499 owned and 50 required.
            EXPECT_EQ(offered[0]->ownedValue, c.owned);
            EXPECT_EQ(offered[0]->requiredValue, 50);
            EXPECT_EQ(offered[0]->currency, "coins");
        }
        engine.GetScene().DestroyImmediate(list);
        BackToLogin();
    }
}

// Turns the card over and back through its two buttons, checking each time that the stake can be
// chosen only while the front is showing.
TEST_F(CardLists, AStakeCardTurnsToItsRulesAndBack) {
    core::TableConfigData& rules = Stake(GameTypes::Billiard8, 1);
    // One rule is enough to give the card a question mark and a back to turn to.
    rules.TricksAllowed = false;
    Choose(GameTypes::Billiard8, AppStates::TABLE_SELECT);
    SceneObject& list = ShowContent("Stakes");
    SceneObject& card = *Cards(list)[0];
    auto* flipper = card.GetComponent<CardFlipper>();
    Find(card, "QuestionMark")->GetComponent<engine::Button>()->OnClick().Invoke();
    driver.RunFor(0.7);
    EXPECT_TRUE(flipper->IsFlipped());
    EXPECT_FALSE(Tappable(card));  // the back is not a stake button
    Find(card, "FlipBack")->GetComponent<engine::Button>()->OnClick().Invoke();
    driver.RunFor(0.7);
    EXPECT_FALSE(flipper->IsFlipped());
    EXPECT_TRUE(Tappable(card));
}

}  // namespace
}  // namespace baize::lobby::testing

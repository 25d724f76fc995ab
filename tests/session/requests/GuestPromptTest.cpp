/*
 * Checks when a guest player is offered the conversion window. The first two tests build the
 * conversion model alone through ModelParts and check its two due conditions and its stored flags.
 * The GuestPromptTest fixture uses the started client instead: it fires state transitions and
 * counts the dispatches of the show signal in prompts. The offer depends on the login type, the
 * purchase mark, the games count and the two stored flags, so a test sets these before it fires
 * the transition that should or should not bring the offer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RequestsClient.h"
#include "common/format/LoginTypes.h"
#include "core/models/BonusConfigModel.h"
#include "core/models/ConvertGuestWindowModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/InventorySignals.h"
#include "core/models/LoginModel.h"
#include "core/models/PlayerGameplayModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/signals/ConnectionSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/ChangeStateSignal.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/Preferences.h"
#include "inject/Injector.h"
#include "support/TempDir.h"

namespace baize::session::requests {
namespace {

using common::LoginTypes;
using core::AppStates;
using core::AppTransitions;
using core::ConvertGuestWindowModel;

// The conversion model over its own injector, with the store it is given.
struct ModelParts {
    // Takes the store as a ready value, so a test can keep its own handle and read the same keys
    // the model writes. The model is resolved last, after the bindings it is built from.
    explicit ModelParts(std::shared_ptr<engine::IPreferences> store) {
        injector->BindValue<engine::IPreferences>(std::move(store));
        injector->BindSingleton<core::LoginModel>();
        injector->BindSingleton<core::PlayerGamestateModel>();
        injector->BindSingleton<core::ServerTimeModel>();
        injector->BindSingleton<core::BonusConfigModel>();
        injector->BindSingleton<core::AppStateModel>();
        injector->BindSingleton<core::ChangeStateSignal>();
        injector->BindSingleton<core::GamechipsCountChangedSignal>();
        injector->BindSingleton<core::GoldCountChangedSignal>();
        injector->BindSingleton<core::ScratchCardsCountChangedSignal>();
        injector->BindSingleton<core::PowerUpsCountChangedSignal>();
        injector->BindValue<engine::RoutineScheduler>(engine.Routines());
        injector->BindSingleton<ConvertGuestWindowModel>();
        model = injector->Get<ConvertGuestWindowModel>();
    }
    // Runs before the members are destroyed, so the injector drops its bindings while the engine,
    // whose scheduler is one of them, is still alive.
    ~ModelParts() { injector->Clear(); }

    // Declared first and so destroyed last, after the model and the injector that was given its
    // scheduler.
    engine::Engine engine;
    std::shared_ptr<inject::Injector> injector = inject::Injector::CreateRoot();
    std::shared_ptr<ConvertGuestWindowModel> model;
};

TEST(ConvertGuestWindowModelTest, OffersAreDueForAGuestOnly) {
    struct Case {
        LoginTypes login;
        int games;
        bool bought;
        bool buyShown;
        bool gamesShown;
        bool afterBuy;
        bool afterGames;
    };
    // The guest rows pin the games limit: 4 games give no offer, 5 do. A shown flag blocks just
    // its own offer, so with 5 games, a purchase and the games flag set, the buy offer is still
    // due. The rows for other logins have 9 games, a purchase and no flag set, which leaves the
    // login as the one reason for both answers being false.
    const Case cases[] = {
        {LoginTypes::GUEST, 4, false, false, false, false, false},
        {LoginTypes::GUEST, 5, false, false, false, false, true},
        {LoginTypes::GUEST, 5, true, false, false, true, true},
        {LoginTypes::GUEST, 0, true, false, false, true, false},
        {LoginTypes::GUEST, 5, true, true, false, false, true},
        {LoginTypes::GUEST, 5, true, false, true, true, false},
        {LoginTypes::GUEST, 9, true, true, true, false, false},
        {LoginTypes::FACEBOOK, 9, true, false, false, false, false},
        {LoginTypes::GOOGLE, 9, true, false, false, false, false},
        {LoginTypes::APPLE, 9, true, false, false, false, false},
        {LoginTypes::NONE, 9, true, false, false, false, false},
        {LoginTypes::WEBGL, 9, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.login) << " games " << c.games << " bought " << c.bought
                     << " shown " << c.buyShown << "/" << c.gamesShown);
        // A new store and model for each row, so flags set by one row cannot decide the next.
        ModelParts parts(std::make_shared<engine::MemoryPreferences>());
        auto& model = *parts.model;
        model.LoginModel->LoginType.SetValue(c.login);
        model.PlayerGamestateModel->PlayerGameplayModel().GamesPlayed = c.games;
        model.IsAfterBuy = c.bought;
        model.SetAfterBuyPromptWasShown(c.buyShown);
        model.SetAfterGamesPromptWasShown(c.gamesShown);
        EXPECT_EQ(model.ShouldShowAfterBuyPrompt(), c.afterBuy);
        EXPECT_EQ(model.ShouldShowAfterGamesPrompt(), c.afterGames);
    }
}

TEST(ConvertGuestWindowModelTest, TheFlagsAreStoredIntegersThatOutliveTheStore) {
    testing::TempDir folder;
    {
        // This store and its model end with the block, so what the second store reads must have
        // come from the folder.
        auto store = std::make_shared<engine::Preferences>(folder.Path());
        ModelParts parts(store);
        EXPECT_FALSE(parts.model->AfterBuyPromptWasShown());
        // Marking one context writes that context's key alone: the other key stays absent rather
        // than being stored as 0.
        parts.model->SetShownInContext(true, core::GuestConversionWindowContext::AFTER_GAMES);
        EXPECT_EQ(store->GetInt(ConvertGuestWindowModel::AFTER_GAMES_PROMPT_WAS_SHOWN_KEY), 1);
        EXPECT_FALSE(store->HasKey(ConvertGuestWindowModel::AFTER_BUY_PROMPT_WAS_SHOWN_KEY));
    }
    auto reopened = std::make_shared<engine::Preferences>(folder.Path());
    ModelParts parts(reopened);
    EXPECT_TRUE(parts.model->AfterGamesPromptWasShown());
    EXPECT_FALSE(parts.model->AfterBuyPromptWasShown());
    parts.model->SetShownInContext(true, core::GuestConversionWindowContext::AFTER_BUY);
    parts.model->SetShownInContext(false, core::GuestConversionWindowContext::AFTER_GAMES);
    EXPECT_EQ(reopened->GetInt(ConvertGuestWindowModel::AFTER_BUY_PROMPT_WAS_SHOWN_KEY), 1);
    // The default of 7 tells a stored 0 from a missing key, which would give 7. Clearing a flag
    // therefore writes 0 and does not delete the key.
    EXPECT_EQ(reopened->GetInt(ConvertGuestWindowModel::AFTER_GAMES_PROMPT_WAS_SHOWN_KEY, 7), 0);
    // Written straight to the store, past the model, to give the flag a value that the model's own
    // setters are not seen to write here.
    reopened->SetInt(ConvertGuestWindowModel::AFTER_BUY_PROMPT_WAS_SHOWN_KEY, 2);
    EXPECT_FALSE(parts.model->AfterBuyPromptWasShown()) << "only 1 means shown";
}

// The prompt as the state changes drive it, in the started client.
class GuestPromptTest : public RequestsClient {
protected:
    // Switches the feature on and logs in as a guest, so a test has only to add a purchase or a
    // games count to make an offer due. The listener's connection is kept in a member for the
    // length of the test.
    GuestPromptTest() {
        Get<core::FeaturesAvailabilityModel>()->AddFeature("guest_convert_proposal", true);
        Get<core::LoginModel>()->LoginType.SetValue(LoginTypes::GUEST);
        shown = Get<core::ShowConvertGuestWindowSignal>()->AddListener([this] { ++prompts; });
    }
    ConvertGuestWindowModel& Model() { return *Get<ConvertGuestWindowModel>(); }
    core::AppStateModel& App() { return *Get<core::AppStateModel>(); }
    // Applies the transitions in order without running the driver between them, so a delayed offer
    // gets no time to appear until the test calls RunFor.
    void Fire(std::initializer_list<AppTransitions> transitions) {
        for (auto t : transitions) {
            App().FSM().ChangeState(t);
        }
    }
    void Games(int count) {
        Get<core::PlayerGamestateModel>()->PlayerGameplayModel().GamesPlayed = count;
    }
    // Deletes the keys in the store the client was started with. The model then answers that
    // neither offer was shown, and both can become due again.
    void ForgetShown() {
        preferences.DeleteKey(ConvertGuestWindowModel::AFTER_BUY_PROMPT_WAS_SHOWN_KEY);
        preferences.DeleteKey(ConvertGuestWindowModel::AFTER_GAMES_PROMPT_WAS_SHOWN_KEY);
    }

    int prompts = 0;
    engine::Connection shown;
};

TEST_F(GuestPromptTest, AfterABuyTheOfferComesAtOnceInEachOfTheFourChoiceScreens) {
    Model().IsAfterBuy = true;
    struct Case {
        std::vector<AppTransitions> road;
        AppStates state;
    };
    // The cases build on each other: each road starts in the state where the case before it ended,
    // so their order matters. The last one goes back from the table choice and then selects the
    // cup mode.
    const Case cases[] = {
        {{AppTransitions::GO_TO_LOBBY}, AppStates::GAME_SELECT},
        {{AppTransitions::SELECT_GAME}, AppStates::GAME_MODE_SELECT},
        {{AppTransitions::SELECT_GAME_MODE}, AppStates::TABLE_SELECT},
        {{AppTransitions::GO_BACK, AppTransitions::SELECT_CUP_MODE}, AppStates::CUP_TABLE_SELECT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(core::EnumName(c.state));
        ForgetShown();
        prompts = 0;
        for (auto t : c.road) {
            Fire({t});
            // Only the last step of a road may count. On the cup road the state after GO_BACK is
            // not yet the cup table choice, so the flags and the count are reset before
            // SELECT_CUP_MODE is fired.
            if (App().FSM().CurrentState() != c.state) {
                ForgetShown();  // a choice screen on the way offered it already
                prompts = 0;
            }
        }
        ASSERT_EQ(App().FSM().CurrentState(), c.state);
        // The driver has not run since the transition, so the prompt was dispatched inside the
        // state change itself.
        EXPECT_EQ(prompts, 1);
        EXPECT_EQ(preferences.GetInt(ConvertGuestWindowModel::AFTER_BUY_PROMPT_WAS_SHOWN_KEY), 1);
    }
}

TEST_F(GuestPromptTest, OtherStatesAndASwitchedOffFeatureOfferNothing) {
    Model().IsAfterBuy = true;
    Games(10);
    // On the way to a search both offers count as made; then both are due again.
    Model().SetShownInContext(true, core::GuestConversionWindowContext::AFTER_BUY);
    Model().SetShownInContext(true, core::GuestConversionWindowContext::AFTER_GAMES);
    Fire({AppTransitions::START_TUTORIAL, AppTransitions::GO_BACK, AppTransitions::SELECT_GAME,
          AppTransitions::SELECT_GAME_MODE, AppTransitions::PROCEED_TO_MATCHING});
    // One second is longer than the half-second delay of the games offer, so a delayed prompt
    // would have been counted by now.
    driver.RunFor(1.0);
    ASSERT_EQ(prompts, 0);
    // Makes both offers due before the table and results states are entered; from here a zero
    // count is owed to the states and not to the flags.
    ForgetShown();
    Fire({AppTransitions::CONNECT_TO_TABLE, AppTransitions::BEGIN_PLAY, AppTransitions::END_PLAY});
    driver.RunFor(1.0);
    EXPECT_EQ(prompts, 0) << "table and results states";
    EXPECT_EQ(App().FSM().CurrentState(), AppStates::GAME_RESULTS);

    // The override wins over the true value that the fixture added. The lobby is a choice screen,
    // where the purchase would otherwise bring the offer at once.
    Get<core::FeaturesAvailabilityModel>()->AddFeatureOverride("guest_convert_proposal", false);
    Fire({AppTransitions::GO_TO_LOBBY});
    driver.RunFor(1.0);
    EXPECT_EQ(prompts, 0) << "the feature is off";
    // With the feature off the flag is not written either, so the offer is not used up.
    EXPECT_FALSE(preferences.HasKey(ConvertGuestWindowModel::AFTER_BUY_PROMPT_WAS_SHOWN_KEY));
}

TEST_F(GuestPromptTest, AfterGamesTheOfferComesHalfASecondLaterOnRealTimeAndIsMarkedAtOnce) {
    Games(5);
    // Scaled time stands still from here, so only a delay counted in real time can run out.
    engine.GetTime().SetTimeScale(0.0f);
    Fire({AppTransitions::GO_TO_LOBBY});
    EXPECT_EQ(prompts, 0);
    // The flag is stored when the delay starts, before the prompt is shown. That keeps the next
    // state change from starting a second delayed offer.
    EXPECT_EQ(preferences.GetInt(ConvertGuestWindowModel::AFTER_GAMES_PROMPT_WAS_SHOWN_KEY), 1);
    Fire({AppTransitions::SELECT_GAME});  // the delayed offer still comes, once
    // The delay is bracketed: nothing after 0.45 s, one prompt after 0.45 + 0.1 = 0.55 s.
    driver.RunFor(0.45);
    EXPECT_EQ(prompts, 0);
    driver.RunFor(0.1);
    EXPECT_EQ(prompts, 1);
    driver.RunFor(1.0);
    EXPECT_EQ(prompts, 1);
}

TEST_F(GuestPromptTest, BothDueGiveTheBuyOfferFirstAndTheGamesOfferAtALaterChange) {
    Model().IsAfterBuy = true;
    Games(5);
    // Both offers are due at this change, but the buy offer takes it alone. The games offer is
    // neither shown nor marked, even after a full second, and waits for the next change.
    Fire({AppTransitions::GO_TO_LOBBY});
    EXPECT_EQ(prompts, 1);
    driver.RunFor(1.0);
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(Model().AfterGamesPromptWasShown());
    Fire({AppTransitions::SELECT_GAME});
    driver.RunFor(0.6);
    EXPECT_EQ(prompts, 2);
    // Both flags are stored by now, so passing the choice screens again brings no third prompt.
    Fire({AppTransitions::GO_BACK, AppTransitions::SELECT_GAME});
    driver.RunFor(1.0);
    EXPECT_EQ(prompts, 2) << "each once per device";
}

TEST_F(GuestPromptTest, AnotherProviderNeverSeesTheOffer) {
    // Replaces the guest login of the fixture. The purchase and the 50 games would make both
    // offers due for a guest.
    Get<core::LoginModel>()->LoginType.SetValue(LoginTypes::FACEBOOK);
    Model().IsAfterBuy = true;
    Games(50);
    Fire({AppTransitions::GO_TO_LOBBY, AppTransitions::SELECT_GAME});
    driver.RunFor(1.0);
    EXPECT_EQ(prompts, 0);
}

}  // namespace
}  // namespace baize::session::requests

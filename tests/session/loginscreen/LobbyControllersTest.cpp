/*
 * Checks the small lobby components and the browser helpers: objects shown by login type, clicks
 * turned into signals, the snooker lobby's state change, calls to the host page, and the portal
 * flag with the objects it removes. Components are put on fresh scene objects and given a frame to
 * start; after that a test changes a model or clicks and looks at the result. The portal flag and
 * page addresses are static members, so unlike the harness they survive from one test to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/LoginModel.h"
#include "core/models/WebGLIntegrationModel.h"
#include "core/signals/ConnectionSignals.h"
#include "core/signals/WindowSignals.h"
#include "core/state/AppStateModel.h"
#include "core/state/AppTransitions.h"
#include "net/json/JSON.h"
#include "platform/hostpage/RecordingHostPageBridge.h"
#include "session/LoginHarness.h"
#include "session/browser/DisabledZentrig.h"
#include "session/browser/NativeWebGLFunction.h"
#include "session/loginscreen/LobbyLoginControllers.h"
#include "session/weblogin/ProviderLoginCommands.h"

namespace baize::session {
namespace {

using common::LoginTypes;
using ::testing::ElementsAre;

class LobbyControllers : public ::testing::Test {
protected:
    LobbyControllers() { harness.Start(); }

    // Gives each component an object of its own, so a controller that hides its object cannot hide
    // another one under test.
    template <class C>
    C& Add(const std::string& name) {
        auto& object = harness.engine.GetScene().CreateObject(name);
        auto& controller = object.AddComponent<C>();
        return controller;
    }

    LoginHarness harness;
};

TEST_F(LobbyControllers, LoginTypeControllersShowTheirObjectOnlyForTheirType) {
    auto login = harness.Get<core::LoginModel>();
    auto& facebookOnly = Add<OnlyForGameModeController>("facebook only");
    // Set before the first frame, so the controller already knows its type when it starts and
    // hides the object.
    facebookOnly.Type = LoginTypes::FACEBOOK;
    auto& guestOnly = Add<OnlyForGuestModeController>("guest only");
    harness.Frames();
    EXPECT_FALSE(facebookOnly.Object().ActiveSelf());
    EXPECT_FALSE(guestOnly.Object().ActiveSelf());
    // Each step pairs a login type with the expected visibility of the Facebook object, then of
    // the guest object. The final NONE shows that a visible object is hidden again.
    const std::pair<LoginTypes, std::pair<bool, bool>> steps[] = {
        {LoginTypes::GUEST, {false, true}},
        {LoginTypes::FACEBOOK, {true, false}},
        {LoginTypes::NONE, {false, false}},
    };
    for (const auto& [type, shown] : steps) {
        // No frame follows: the controllers react inside SetValue, and they do so even while their
        // object is inactive, since the guest step brings a hidden object back.
        login->LoginType.SetValue(type);
        EXPECT_EQ(facebookOnly.Object().ActiveSelf(), shown.first);
        EXPECT_EQ(guestOnly.Object().ActiveSelf(), shown.second);
    }
}

TEST_F(LobbyControllers, LinksAndTheConversionWindowDispatchTheirSignals) {
    std::vector<std::string> heard;
    auto a = harness.Get<core::OpenPrivacyPolicySignal>()->AddListener(
        [&] { heard.push_back("privacy"); });
    auto b = harness.Get<core::OpenTosSignal>()->AddListener([&] { heard.push_back("tos"); });
    auto c = harness.Get<core::ShowConvertGuestWindowSignal>()->AddListener(
        [&] { heard.push_back("convert"); });
    auto& privacy = Add<PrivacyPolicyController>("privacy");
    auto& tos = Add<TosController>("tos");
    auto& convert = Add<ShowConvertWindowController>("convert");
    harness.Frames();
    privacy.OnClick();
    tos.OnClick();
    convert.LobbyClick();
    EXPECT_THAT(heard, ElementsAre("privacy", "tos", "convert"));
}

TEST_F(LobbyControllers, TheSnookerLobbyChoosesSnookerAndMovesToTheModes) {
    auto state = harness.Get<core::AppStateModel>();
    // Puts the state machine in the lobby first, the state from which the component moves on. No
    // click follows; starting the component in the next frame is enough.
    state->FSM().ChangeState(core::AppTransitions::GO_TO_LOBBY);
    Add<SnookerLobbyController>("snooker lobby");
    harness.Frames();
    EXPECT_EQ(state->CurrentGame(), std::optional<core::GameTypes>(core::GameTypes::Snooker));
    EXPECT_EQ(state->RealGameType, core::RealGameTypes::Snooker);
    EXPECT_EQ(state->FSM().CurrentState(), core::AppStates::GAME_MODE_SELECT);
}

TEST_F(LobbyControllers, TheHostPageReceivesItsFunctionsWithOneArgument) {
    // Each call reaches the page as one function name and one argument. The offer wall and the ads
    // have nothing to pass and send 1, while Share packs its five texts into a single JSON string.
    // Its parameters are id, title, description, caption and button, an order that differs from
    // the keys in the JSON, and quotes inside a text are escaped.
    NativeWebGLFunction::Buy(31);
    NativeWebGLFunction::ShowOfferwall();
    NativeWebGLFunction::ShowAds();
    NativeWebGLFunction::Share("7", "Title \"x\"", "Desc", "Cap", "Play");
    using Record = platform::RecordingHostPageBridge::Record;
    EXPECT_THAT(harness.hostPage->Calls(),
                ElementsAre(Record{"socialApp.buyItem", 31}, Record{"socialApp.showOfferwall", 1},
                            Record{"socialApp.showVideoAd", 1},
                            Record{"socialApp.share",
                                   std::string(R"({"id":"7","caption":"Cap","description":"Desc",)"
                                               R"("title":"Title \"x\"","button":"Play"})")}));
    EXPECT_EQ(FacebookShareObject{}.button, "Play for Free");
}

TEST_F(LobbyControllers, ThePortalFlagFollowsTheReplyAndKeepsPagesItDoesNotName) {
    using core::WebGLIntegrationModel;
    // A server reply and the state expected after it. Coins and gold are the complete addresses at
    // that point, including one kept from an earlier row.
    struct Case {
        const char* reply;
        bool portal;
        const char* coins;
        const char* gold;
    };
    // The order of the rows matters, because the addresses persist. Row two names no coins page
    // and keeps the one from row one; row three keeps that and the gold2 address from row two. Row
    // one also shows that the flag counts with the value 0 and that escaped slashes are decoded.
    const Case cases[] = {
        {R"({"zt_login":0,"payments_coins_url":"https:\/\/p.example\/coins",)"
         R"("payments_gold_url":"https://p.example/gold"})",
         true, "https://p.example/coins", "https://p.example/gold"},
        // The flag's value is not read; a missing page keeps the previous address.
        {R"({"zt_login":false,"payments_gold_url":"https://p.example/gold2"})", true,
         "https://p.example/coins", "https://p.example/gold2"},
        // Without the key: not the portal, and the pages are left alone.
        {R"({"payments_coins_url":"https://x.example/"})", false, "https://p.example/coins",
         "https://p.example/gold2"},
    };
    for (const Case& c : cases) {
        WebGLLoginCommand::CheckZentrig(net::JSON(c.reply));
        EXPECT_EQ(WebGLIntegrationModel::IsZentrig.Value(), c.portal) << c.reply;
        EXPECT_EQ(WebGLIntegrationModel::GamechipsUrl, c.coins) << c.reply;
        EXPECT_EQ(WebGLIntegrationModel::GoldUrl, c.gold) << c.reply;
    }
}

TEST_F(LobbyControllers, PhoneOnlyObjectsGoInsideThePortal) {
    using core::WebGLIntegrationModel;
    // The flag is static and may hold a value from elsewhere, so the test sets its own starting
    // point.
    WebGLIntegrationModel::IsZentrig.SetValue(false);
    auto& kept = harness.engine.GetScene().CreateObject("phone only");
    kept.AddComponent<DisabledZentrig>();
    // The reference turns false when the object is destroyed. It is used for the check because the
    // plain C++ reference must not be touched after that.
    const engine::Ref<engine::SceneObject> keptRef(kept);
    harness.Frames();
    ASSERT_TRUE(keptRef);
    WebGLIntegrationModel::IsZentrig.SetValue(true);
    // The removal is looked for after frames have run, not directly after the flag changes.
    harness.Frames();
    EXPECT_FALSE(keptRef);
    // Made while the flag is already set: removed at once.
    auto& late = harness.engine.GetScene().CreateObject("late");
    late.AddComponent<DisabledZentrig>();
    // Taken before the frame in which the object goes.
    const engine::Ref<engine::SceneObject> lateRef(late);
    harness.Frames();
    EXPECT_FALSE(lateRef);
    // Puts the static flag back, so later tests in the same process do not lose their phone-only
    // objects.
    WebGLIntegrationModel::IsZentrig.SetValue(false);
}

}  // namespace
}  // namespace baize::session

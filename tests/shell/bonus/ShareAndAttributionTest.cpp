#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/format/WebAddress.h"
#include "engine/device/DesktopDevice.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "inject/Context.h"
#include "platform/attribution/ScriptedAttributionSdk.h"
#include "platform/share/ScriptedShareDialog.h"
#include "shell/FixedVocabulary.h"
#include "shell/bonus/AttributionService.h"
#include "shell/bonus/ShareController.h"
#include "shell/bonus/ShareInitController.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

class ShareTest : public ::testing::Test {
protected:
    ShareTest() {
        context.Start();
        vocabulary->texts = {{"IDS_SHARE_TITLE", "Snooker night"},
                             {"IDS_SHARE_TEXT", "Come and play"},
                             {"IDS_PLAY_FOR_FREE", "Play for free"}};
        context.GetInjector().BindValue<IVocabularyService>(vocabulary);
        context.GetInjector().BindValue<platform::IShareDialog>(dialog);
    }
    // This body runs before the members are destroyed, so the components go while the context,
    // vocabulary and dialog still exist.
    ~ShareTest() override { engine.GetScene().DestroyAll(); }

    // A share button with its controllers, as a template places them.
    engine::SceneObject& ShareButton(std::vector<std::string> pictures) {
        engine::SceneObject& o = engine.GetScene().CreateObject("ShareButton");
        auto& button = o.AddComponent<engine::Button>();
        auto& share = o.AddComponent<ShareController>();
        share.ShareButtonFb = engine::Ref<engine::Button>(button);
        auto& init = o.AddComponent<ShareInitController>();
        // The fields have to be set before the next frame, because the init controller does its
        // work there and is gone afterwards.
        init.ShareController = engine::Ref<ShareController>(share);
        init.TitleIDS = "IDS_SHARE_TITLE";
        init.DescriptionIDS = "IDS_SHARE_TEXT";
        init.RandomImages = std::move(pictures);
        init.Path = "Share/";
        return o;
    }
    static void Click(engine::SceneObject& o) {
        o.GetComponent<engine::Button>()->OnClick().Invoke();
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    inject::Context context;
    std::shared_ptr<FixedVocabulary> vocabulary = std::make_shared<FixedVocabulary>();
    std::shared_ptr<platform::ScriptedShareDialog> dialog =
        std::make_shared<platform::ScriptedShareDialog>();
};

TEST_F(ShareTest, TheButtonSharesThePublicPageWithTheTextsAndADrawnPicture) {
    std::set<std::string> pictures;
    // A single seed shows one draw only, so eight are tried and the set must end up with both
    // pictures.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        engine::Random::InitState(seed);
        engine::SceneObject& o = ShareButton({"table", "cue"});
        driver.RunFrame();
        EXPECT_EQ(o.GetComponent<ShareInitController>(), nullptr);  // it removed itself
        auto* share = o.GetComponent<ShareController>();
        EXPECT_EQ(share->Title, "Snooker night");
        EXPECT_EQ(share->Description, "Come and play");
        EXPECT_EQ(share->Button, "Play for free");
        pictures.insert(share->ImageLink);
        engine.GetScene().Destroy(o);
        driver.RunFrame();
    }
    // The link is Path, then "qdx_", then the picture's name: "Share/" and "table" give
    // "Share/qdx_table".
    EXPECT_EQ(pictures, (std::set<std::string>{"Share/qdx_table", "Share/qdx_cue"}));

    engine::Random::InitState(5);
    // With one picture the draw has one possible result, so the photo address can be compared
    // exactly.
    engine::SceneObject& o = ShareButton({"table"});
    driver.RunFrame();
    Click(o);
    ASSERT_EQ(dialog->Shared().size(), 1u);
    const platform::ShareLinkContent& shared = dialog->Shared().front();
    EXPECT_EQ(shared.contentURL, common::WebAddress::LinkToApp());
    EXPECT_EQ(shared.contentTitle, "Snooker night");
    EXPECT_EQ(shared.contentDescription, "Come and play");
    EXPECT_EQ(shared.photoURL, common::WebAddress::LinkToCDN() + "Share/qdx_table");

    // Removes the controller but leaves the button, so the second click still fires and the
    // dialog's count has to stay at 1.
    engine.GetScene().DestroyImmediate(*o.GetComponent<ShareController>());
    Click(o);  // the click handler went with it
    EXPECT_EQ(dialog->Shared().size(), 1u);
}

TEST_F(ShareTest, WithoutPicturesNothingIsSetAndTheButtonSharesNothing) {
    baize::testing::LogCapture log;
    // An empty list is reported with the component and object named; the init controller still
    // removes itself and leaves the title empty.
    engine::SceneObject& o = ShareButton({});
    driver.RunFrame();
    EXPECT_TRUE(log.Contains("Template error: ShareInitController on ShareButton"));
    EXPECT_EQ(o.GetComponent<ShareInitController>(), nullptr);
    EXPECT_EQ(o.GetComponent<ShareController>()->Title, "");
    Click(o);
    EXPECT_TRUE(dialog->Shared().empty());
}

TEST(AttributionService, StartsTheSdkOnTheFirstEventWithTheDevicesIdentifier) {
    auto sdk = std::make_shared<platform::ScriptedAttributionSdk>();
    auto device = std::make_shared<engine::DesktopDevice>(engine::DesktopDevice::NoSystemFacts{});
    device->SetUniqueIdentifier("device-7");
    AttributionService service(sdk, device);
    baize::testing::LogCapture log;
    // Constructing the service starts nothing; the first TrackEvent does.
    EXPECT_FALSE(service.Initialized());
    service.TrackEvent("purchase", {{"item", "cue"}});
    service.TrackEvent("level_up", {});
    EXPECT_TRUE(service.Initialized());
    // The order matters: set-up, customer id and start come before the first event. The second
    // event adds just its own entry, which shows that start-up runs once. An event without
    // parameters keeps the space after its name.
    EXPECT_EQ(sdk->Calls(),
              (std::vector<std::string>{
                  std::string("init ") + BAIZE_ATTRIBUTION_DEV_KEY + " " + BAIZE_APPLICATION_ID,
                  "debug 0", "customer device-7", "start", "event purchase item=cue",
                  "event level_up "}));
    EXPECT_TRUE(log.Contains("Attribution event purchase {item=cue}"));
    // The key goes to the SDK in the init call but must not appear in the log.
    EXPECT_FALSE(log.Contains(BAIZE_ATTRIBUTION_DEV_KEY));

    // Both functions are static, so the id belongs to no single service object and stays set after
    // this test.
    AttributionService::SetUserId("player-1");
    EXPECT_EQ(AttributionService::UserId(), "player-1");
}

}  // namespace
}  // namespace baize::shell

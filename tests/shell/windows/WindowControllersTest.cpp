/*
 * Exercises the components that sit on windows: what controllers do when deactivated, what they
 * announce when they become the top window, and how input blocking, the close button and the
 * reconnect notice react. Most tests wrap an object in an entry and push it with Show, so
 * activation comes from the stack and not from a direct call. They then change a shared model,
 * click or close, run frames where needed, and read the stack or the object's state. The second
 * fixture starts its tests with the notice already open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/models/LogicConnectionStatusModel.h"
#include "core/types/NotImplementedError.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "shell/ShellFixture.h"
#include "shell/dialogs/ModalWindowController.h"
#include "shell/windows/CloseWindowController.h"
#include "shell/windows/InputWindowController.h"
#include "shell/windows/ReconnectWindowComponent.h"
#include "shell/windows/ResultScreenWindowController.h"
#include "shell/windows/ShopWindowController.h"
#include "shell/windows/SimpleWindowController.h"
#include "shell/windows/TopBarUpdateController.h"
#include "shell/windows/WindowContentVO.h"

namespace baize::shell {
namespace {

using net::SimpleConnectionStatuses;
using ::testing::ElementsAre;

class WindowControllersTest : public ShellFixture {
protected:
    template <class Controller>
    Controller& MakeWindow(const std::string& name) {
        return engine.GetScene().CreateObject(name).AddComponent<Controller>();
    }
    // Returns the entry so that a test can push the same one again or compare it with what the
    // stack holds.
    WindowEntry Open(engine::SceneObject& object, bool fullScreen, Window type = Window::OTHER,
                     bool destroyable = true) {
        auto entry = std::make_shared<WindowContentVO>(object, fullScreen, type, destroyable);
        Show(entry);
        return entry;
    }
};

TEST_F(WindowControllersTest, WhatEachControllerDoesWhenDroppedAndWhereItsPurchasesComeFrom) {
    using Make = std::function<WindowController&(engine::SceneObject&)>;
    struct Case {
        const char* name;
        Make make;
        bool inactiveAfterDeactivate;
        bool hasPurchasePlace;
    };
    // The tag carries a type as an ordinary argument: std::type_identity<ShopWindowController>{}
    // yields a maker that adds a ShopWindowController. The makers return the base reference, so
    // one table can hold the different controllers.
    auto add = [](auto tag) -> Make {
        using Controller = typename decltype(tag)::type;
        return [](engine::SceneObject& o) -> WindowController& {
            return o.AddComponent<Controller>();
        };
    };
    const Case cases[] = {
        {"simple", add(std::type_identity<SimpleWindowController>{}), true, false},
        {"shop", add(std::type_identity<ShopWindowController>{}), false, true},
        {"result screen", add(std::type_identity<ResultScreenWindowController>{}), false, false},
        {"dialog", add(std::type_identity<ModalWindowController>{}), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowController& controller = c.make(engine.GetScene().CreateObject(c.name));
        // Called without a stack, so the result is the controller's own doing: the simple one
        // switches its object off, while the other three leave it active.
        controller.Deactivate();
        EXPECT_EQ(!controller.Object().ActiveSelf(), c.inactiveAfterDeactivate);
        if (c.hasPurchasePlace) {
            EXPECT_EQ(controller.GetAnalyticsPurchasePlace(), shop::PurchasePlaces::Shop);
        } else {
            // A controller without a purchase place throws instead of returning a default, so a
            // caller has to know that the window has one.
            EXPECT_THROW(controller.GetAnalyticsPurchasePlace(), core::NotImplementedError);
        }
    }
}

TEST_F(WindowControllersTest, TheShopAnnouncesItselfEachTimeItBecomesTheTopWindow) {
    int activated = 0;
    auto c = Get<core::ShopActivatedSignal>()->AddListener([&] { ++activated; });
    auto& shop = MakeWindow<ShopWindowController>("Shop");
    Open(shop.Object(), true, Window::SHOP);
    EXPECT_EQ(activated, 1) << "activated in the frame it was made, before it started";
    Open(MakeWindow<SimpleWindowController>("Dialog").Object(), false, Window::MODAL);
    EXPECT_EQ(activated, 1);
    // With the dialog gone the shop is on top again, and the stack activates it a second time.
    CloseTop();
    EXPECT_EQ(activated, 2);
    // The shop is already the top window; pushing its object in a new entry still activates it, so
    // the count goes from 2 to 3.
    Open(shop.Object(), true, Window::SHOP);
    EXPECT_EQ(activated, 3);
}

TEST_F(WindowControllersTest, TheTopBarHearsTheWindowsWishesInOrder) {
    std::vector<std::string> heard;
    // One list collects all five signals with their names in front, so the check covers the order
    // between signals as well as the values.
    auto listen = [&](auto signal, const char* name) {
        return signal->AddListener([&heard, name](bool value) {
            heard.push_back(std::string(name) + (value ? " on" : " off"));
        });
    };
    auto c1 = listen(Get<core::UpdateTopBarStateSignal>(), "top bar");
    auto c2 = listen(Get<core::UpdateAvatarStateSignal>(), "avatar");
    auto c3 = listen(Get<core::UpdateBackButtonStateSignal>(), "back button");
    auto c4 = listen(Get<core::UpdateLevelStateSignal>(), "level");
    auto c5 = listen(Get<core::UpdateShopCountersStateSignal>(), "shop counters");

    auto& window = MakeWindow<SimpleWindowController>("Window");
    auto& bar = window.Object().AddComponent<TopBarUpdateController>();
    // Alternating values make a mix-up of neighbouring signals visible, which five equal ones
    // would hide.
    bar.topBar = true;
    bar.avatar = false;
    bar.backButton = true;
    bar.level = false;
    bar.shopCounters = true;
    Open(window.Object(), false);
    EXPECT_THAT(heard, ElementsAre("top bar on", "avatar off", "back button on", "level off",
                                   "shop counters on"));
    EXPECT_EQ(Stack().TopWindowGetComponent<TopBarUpdateController>(), &bar);
}

TEST_F(WindowControllersTest, InputIsBlockedExactlyWhileNoWindowAnimationPlays) {
    auto& object = engine.GetScene().CreateObject("Window");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<InputWindowController>().canvasGroup = group;
    auto& flag = Get<WindowAnimationModel>()->IsAnimationPlay;
    // Set before the component's first frame, so it must read the current value and cannot rely on
    // hearing a change.
    flag.SetValue(true);
    driver.RunFrame();
    EXPECT_FALSE(group.BlocksRaycasts()) << "the current value applies when it starts";
    flag.SetValue(false);
    // No frame runs between the change and the check: the group follows the flag at once, as its
    // inverse.
    EXPECT_TRUE(group.BlocksRaycasts());
    flag.SetValue(true);
    EXPECT_FALSE(group.BlocksRaycasts());
    engine.GetScene().DestroyImmediate(*object.GetComponent<InputWindowController>());
    // A listener still connected would turn BlocksRaycasts back to true here.
    flag.SetValue(false);
    EXPECT_FALSE(group.BlocksRaycasts()) << "stops listening when destroyed";
}

TEST_F(WindowControllersTest, TheCloseButtonClosesTheTopWindow) {
    auto& window = MakeWindow<SimpleWindowController>("Window");
    // Button and controller sit on a child of the window; the click takes the top entry off the
    // stack.
    auto& close = engine.GetScene().CreateObject("Close", &window.Object());
    auto& button = close.AddComponent<engine::Button>();
    close.AddComponent<CloseWindowController>();
    Open(window.Object(), false);
    driver.RunFrame();
    button.OnClick().Invoke();
    EXPECT_EQ(Stack().Count(), 0);
}

// Holds a notice opened while the connection is being restored. The component that watches the
// status sits on a child object, not on the window itself.
class ReconnectNoticeTest : public WindowControllersTest {
protected:
    ReconnectNoticeTest() {
        status = Get<core::LogicConnectionStatusModel>();
        // Set before the notice exists, so that its component does not find a ready connection in
        // its first frame.
        status->TableServiceConnectionStatus =
            SimpleConnectionStatuses::CONNECTION_STATUS_RECONNECTING;
        notice = &MakeWindow<SimpleWindowController>("Notice").Object();
        auto& content = engine.GetScene().CreateObject("Content", notice);
        content.AddComponent<ReconnectWindowComponent>();
        // Not destroyable: closing only deactivates the object, so tests can still inspect it and
        // show it again.
        noticeEntry = Open(*notice, false, Window::MODAL, false);
    }
    void Reconnected() {
        status->TableServiceConnectionStatus = SimpleConnectionStatuses::CONNECTION_STATUS_READY;
    }
    std::shared_ptr<core::LogicConnectionStatusModel> status;
    engine::SceneObject* notice = nullptr;
    WindowEntry noticeEntry;
};

TEST_F(ReconnectNoticeTest, WaitsWhileReconnectingAndClosesInTheFirstFrameAfter) {
    driver.RunFrames(5);
    EXPECT_EQ(Stack().Count(), 1);
    Reconnected();
    driver.RunFrame();
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_FALSE(notice->ActiveSelf());
    // It acts once: shown again, the notice stays.
    Show(noticeEntry);
    driver.RunFrames(3);
    EXPECT_EQ(Stack().Count(), 1);
    // The component is gone from the notice, which is why the second showing lasts although the
    // status is still ready.
    EXPECT_EQ(notice->GetComponentInChildren<ReconnectWindowComponent>(true), nullptr);
}

TEST_F(ReconnectNoticeTest, ADialogAboveTheNoticeIsLeftOpenAndTheNoticeClosesAfterIt) {
    auto& dialog = MakeWindow<SimpleWindowController>("Dialog").Object();
    auto dialogEntry = Open(dialog, false, Window::MODAL);
    driver.RunFrame();
    Reconnected();
    // The notice is ready to close from the first of these frames, but the dialog is on top and
    // must not be closed in its place.
    driver.RunFrames(3);
    ASSERT_EQ(Stack().Count(), 2);
    EXPECT_EQ(Stack().Windows().back(), dialogEntry);
    CloseTop();
    // The status change was not lost while the notice was covered: one frame on top is enough.
    driver.RunFrame();
    EXPECT_EQ(Stack().Count(), 0);
}

TEST_F(ReconnectNoticeTest, WaitsWhileTheTopWindowIsNotADialog) {
    auto& shop = MakeWindow<SimpleWindowController>("Shop").Object();
    // Same wait as under a dialog, but the window above is a full-screen one of another type.
    Open(shop, true, Window::SHOP);
    Reconnected();
    driver.RunFrames(3);
    EXPECT_EQ(Stack().Count(), 2);
    CloseTop();
    driver.RunFrame();
    EXPECT_EQ(Stack().Count(), 0);
}

}  // namespace
}  // namespace baize::shell

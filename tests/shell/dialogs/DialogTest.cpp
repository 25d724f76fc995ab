/*
 * Takes dialogs through their life: parts are made from templates, laid out by an ExpandPanel,
 * shown on the window stack, clicked and closed. Tests build buttons with ButtonFactory, wrap them
 * in elements for Open, and read the panel's children, the stack count or captured log lines.
 * Timing matters: the first frame starts a dialog, the second narrows wide text, and fades need
 * waits in seconds. A test that replaces a template has to register it before the button or
 * element is created from it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "common/spawn/InjectedBehaviour.h"
#include "common/spawn/SpawnRoles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "inject/Context.h"
#include "shell/dialogs/ExpandPanel.h"
#include "shell/dialogs/IDialogButtonController.h"
#include "shell/dialogs/ModalDialogWindowButtonController.h"
#include "shell/windows/ReconnectWindowComponent.h"
#include "support/LogCapture.h"

namespace baize::shell {
namespace {

using ::testing::ElementsAre;

// The object or one of its descendants must have a Text.
engine::Text& TextOf(engine::SceneObject& object) {
    return *object.GetComponentInChildren<engine::Text>(true);
}

// Invokes the click event directly, past the interactable check, so a disabled button still runs
// its listeners here. The object must have a Button.
void Click(engine::SceneObject& button) {
    button.GetComponent<engine::Button>()->OnClick().Invoke();
}

class DialogTest : public DialogFixture {};

TEST_F(DialogTest, ATitleOnlyDialogHasTwoEmptyPartsAndIsSizedForTheTitle) {
    Open(Title("IDS_TITLE"));
    ASSERT_EQ(Stack().Count(), 1);
    const WindowEntry& entry = Stack().Windows().back();
    EXPECT_EQ(entry->Type(), Window::MODAL);
    EXPECT_FALSE(entry->IsFullScreen());
    EXPECT_TRUE(entry->Destroyable());
    driver.RunFrames(2);

    engine::SceneObject& panel = Panel();
    ASSERT_EQ(panel.ChildCount(), 3u);
    engine::SceneObject& title = panel.Child(0);
    EXPECT_EQ(TextOf(title).GetText(), "Leave the table?");
    EXPECT_FALSE(panel.Child(1).HasRectLayout());
    EXPECT_FALSE(panel.Child(2).HasRectLayout());
    EXPECT_EQ(panel.Child(1).ComponentCount(), 0u);
    const engine::Vector2 titleSize = title.Layout().sizeDelta;
    EXPECT_GT(titleSize.x, 100.0f);
    EXPECT_LT(titleSize.x, 800.0f);
    // The panel adds 40 on each side of the title and counts 30 of spacing for the one part with a
    // rectangle; the two empty parts add nothing. A title of 300 by 50 would give a panel of 380
    // by 160.
    EXPECT_EQ(panel.Layout().sizeDelta,
              (engine::Vector2{80.0f + titleSize.x, 80.0f + titleSize.y + 30.0f}));
    EXPECT_EQ(title.Layout().anchoredPosition, (engine::Vector2{0.0f, -40.0f}));
    EXPECT_EQ(panel.Parent(), TopDialog()->DialogueWindow.Get());
}

TEST_F(DialogTest, ThePanelStacksItsChildrenWithPaddingAndSpacing) {
    struct Case {
        ExpandPanel::Axis axis;
        engine::Vector2 first;
        engine::Vector2 second;
        engine::Vector2 size;
    };
    // HORIZONTAL stacks downwards and VERTICAL stacks to the right. The padding below is left 10,
    // right 20, top 5, bottom 15. Downwards, B sits at y = -(5 + 30 + 4) = -39 and the height is 5
    // + 30 + 4 + 40 + 4 + 15 = 98, so spacing follows the last child too. Across the stack, x is
    // (10 - 20) / 2 = -5, which centres the children between uneven paddings, and the width is
    // that of the widest child plus padding, 100 + 30 = 130.
    const Case cases[] = {
        {ExpandPanel::Axis::HORIZONTAL, {-5.0f, -5.0f}, {-5.0f, -39.0f}, {130.0f, 98.0f}},
        {ExpandPanel::Axis::VERTICAL, {10.0f, 5.0f}, {114.0f, 5.0f}, {218.0f, 60.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        testing::LogCapture log;
        auto& object = engine.GetScene().CreateObject("Panel");
        object.AddRectLayout();
        auto& panel = object.AddComponent<ExpandPanel>();
        panel.ExpandAxis = c.axis;
        panel.Padding = {10.0f, 20.0f, 5.0f, 15.0f};
        panel.Spacing = 4.0f;
        engine.GetScene().CreateObject("A", &object).AddRectLayout().sizeDelta = {100.0f, 30.0f};
        engine.GetScene().CreateObject("Plain", &object);  // no rectangle: skipped
        engine.GetScene().CreateObject("B", &object).AddRectLayout().sizeDelta = {80.0f, 40.0f};
        driver.RunFrame();

        // In the VERTICAL case B starts at x = 10 + 100 + 4 = 114, the width is 10 + 100 + 4 + 80
        // + 4 + 20 = 218, and the height is the tallest child plus padding, 40 + 20 = 60.
        const auto& a = object.Child(0).Layout();
        const auto& b = object.Child(2).Layout();
        EXPECT_EQ(a.anchoredPosition, c.first);
        EXPECT_EQ(b.anchoredPosition, c.second);
        EXPECT_EQ(object.Layout().sizeDelta, c.size);
        // Children hang from the edge where the stack begins: top middle for HORIZONTAL, left
        // middle for VERTICAL.
        const engine::Vector2 anchor = c.axis == ExpandPanel::Axis::HORIZONTAL
                                           ? engine::Vector2{0.5f, 1.0f}
                                           : engine::Vector2{0.0f, 0.5f};
        EXPECT_EQ(b.anchorMin, anchor);
        EXPECT_EQ(b.anchorMax, anchor);
        EXPECT_EQ(b.pivot, anchor);
        EXPECT_EQ(log.Contains("H: 30, W: 100"), c.axis == ExpandPanel::Axis::HORIZONTAL);
    }
}

TEST_F(DialogTest, APanelWithoutRectangularChildrenKeepsItsSize) {
    auto& object = engine.GetScene().CreateObject("Panel");
    object.AddRectLayout().sizeDelta = {12.0f, 34.0f};
    object.AddComponent<ExpandPanel>().Padding = {40.0f, 40.0f, 40.0f, 40.0f};
    engine.GetScene().CreateObject("Plain", &object);
    driver.RunFrame();
    // With no rectangle to measure, the panel leaves its size alone; the padding by itself would
    // have made it 80 by 80.
    EXPECT_EQ(object.Layout().sizeDelta, (engine::Vector2{12.0f, 34.0f}));
}

TEST_F(DialogTest, AClickRunsTheActionAndThenClosesTheDialogUnlessAskedNotTo) {
    std::vector<std::string> events;
    // This listener and the button actions write to one list, so the test sees their order as well
    // as the calls.
    auto closes =
        Get<core::CloseTopWindowSignal>()->AddListener([&] { events.push_back("close"); });
    auto* ok = ButtonFactory::GetButtonWithText(ModalButtonOption::BLUE, "IDS_OK",
                                                [&] { events.push_back("ok"); });
    auto* stay = ButtonFactory::GetButtonWithText(ModalButtonOption::GREEN, "IDS_CANCEL",
                                                  [&] { events.push_back("stay"); },
                                                  {AdditionalButtonOption::DISABLE_CLOSE_ON_CLICK});
    ASSERT_TRUE(ok && stay);
    Open(Title("IDS_TITLE"), Content("IDS_QUESTION"), Buttons({stay, ok}));
    driver.RunFrames(2);
    EXPECT_EQ(TextOf(*ok).GetText(), "OK");
    EXPECT_EQ(TextOf(*stay).GetText(), "Cancel");

    Click(*stay);
    EXPECT_THAT(events, ElementsAre("stay"));
    EXPECT_EQ(Stack().Count(), 1);
    Click(*ok);
    EXPECT_THAT(events, ElementsAre("stay", "ok", "close"));
    EXPECT_EQ(Stack().Count(), 0);
}

TEST_F(DialogTest, TheShopPageOfAShopButtonIsDecidedByTheFirstGamechipsOrGoldOption) {
    using enum AdditionalButtonOption;
    struct Case {
        std::vector<AdditionalButtonOption> options;
        shop::ShopType page;
    };
    // The options are searched in order for gamechips or gold, and others are passed over: the
    // lobby option before gold still gives GOLD, and gold before gamechips gives GOLD too. Without
    // either the answer is LOBBY, also for an empty list.
    const Case cases[] = {
        {{GO_TO_LOBBY_SHOP, GO_TO_GOLD_SHOP}, shop::ShopType::GOLD},
        {{GO_TO_GOLD_SHOP, GO_TO_GAMECHIPS_SHOP}, shop::ShopType::GOLD},
        {{DISABLE_CLOSE_ON_CLICK, GO_TO_GAMECHIPS_SHOP}, shop::ShopType::GAMECHIPS},
        {{GO_TO_LOBBY_SHOP}, shop::ShopType::LOBBY},
        {{}, shop::ShopType::LOBBY},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ButtonFactory::ShopTypeFor(c.options), c.page);
    }

    struct PageButton : engine::Cloneable<PageButton>, IShopPageButton {
        // Starts at CUE, which no case above yields, so GAMECHIPS at the end has to come from
        // SetShopType.
        shop::ShopType page = shop::ShopType::CUE;
        void SetShopType(shop::ShopType p) override { page = p; }
    };
    testing::LogCapture log;  // the template is replaced with a warning
    engine.Templates().Register(ButtonFactory::TemplatePath(ModalButtonOption::GO_TO_SHOP),
                                [](engine::SceneObject& root) { root.AddComponent<PageButton>(); });
    auto* button =
        ButtonFactory::GetButton(ModalButtonOption::GO_TO_SHOP, nullptr, {GO_TO_GAMECHIPS_SHOP});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetComponent<PageButton>()->page, shop::ShopType::GAMECHIPS);
}

TEST_F(DialogTest, EachOptionHasItsButtonTemplate) {
    EXPECT_EQ(ButtonFactory::TemplatePath(ModalButtonOption::BLUE),
              "Prefabs/Windows/Buttons/BlueButton");
    EXPECT_EQ(ButtonFactory::TemplatePath(ModalButtonOption::GREEN),
              "Prefabs/Windows/Buttons/GreenButton");
    EXPECT_EQ(ButtonFactory::TemplatePath(ModalButtonOption::RED),
              "Prefabs/Windows/Buttons/RedButton");
    EXPECT_EQ(ButtonFactory::TemplatePath(ModalButtonOption::GO_TO_SHOP),
              "Prefabs/Windows/Buttons/GoToShopButton");
    // A value without a button of its own falls back to the ModalButton path.
    EXPECT_EQ(ButtonFactory::TemplatePath(static_cast<ModalButtonOption>(9)),
              "Prefabs/Windows/Buttons/ModalButton");
    for (int option = 0; option <= 4; ++option) {
        auto* button = ButtonFactory::GetButton(static_cast<ModalButtonOption>(option), nullptr);
        ASSERT_NE(button, nullptr) << option;
        EXPECT_EQ(button->Layout().sizeDelta, (engine::Vector2{300.0f, 100.0f}));
    }
}

TEST_F(DialogTest, AWideContentTextIsNarrowedToTheFrameOneTickAfterTheDialogStarts) {
    const std::string longText =
        "This text is far too long for one line of the dialogue frame, so the dialog narrows "
        "it to the frame and lets it wrap onto the lines below.";
    Open(Title("IDS_TITLE"), Content(longText));
    driver.RunFrame();  // the dialog starts
    engine::SceneObject& content = Panel().Child(1);
    auto* element = content.GetComponent<engine::LayoutElement>();
    EXPECT_EQ(element->PreferredWidth(), -1.0f) << "not in the frame it starts";
    // The height of the unwrapped line is kept, because narrowing must make the text taller on the
    // next frame.
    const float oneLine = content.Layout().sizeDelta.y;
    EXPECT_GT(content.Layout().sizeDelta.x, 800.0f);
    // The second frame sets the preferred width to 800 and the layout follows within it, so the
    // panel is already 800 + 2 x 40 = 880 wide when the frame ends.
    driver.RunFrame();
    EXPECT_EQ(element->PreferredWidth(), 800.0f);
    EXPECT_EQ(content.Layout().sizeDelta.x, 800.0f);
    EXPECT_GT(content.Layout().sizeDelta.y, oneLine) << "wrapped";
    EXPECT_EQ(Panel().Layout().sizeDelta.x, 880.0f) << "the panel fits the narrowed text";
    // The short title is left as it was.
    EXPECT_EQ(Panel().Child(0).GetComponent<engine::LayoutElement>()->PreferredWidth(), -1.0f);
}

TEST_F(DialogTest, TwoDialogsStayVisibleAndClosingTheTopOneLeavesTheOther) {
    Open(Title("first"));
    engine::SceneObject& first = TopDialog()->Object();
    Open(Title("second"));
    // Held in a Ref, since closing destroys this dialog and the Ref then tests false. The first
    // dialog outlives the checks, so a plain reference will do for it.
    engine::Ref<engine::SceneObject> second = TopDialog()->Object();
    Wait(0.3);
    ASSERT_EQ(Stack().Count(), 2);
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_TRUE(second->ActiveInHierarchy());
    // Both keep their own camera depth, so the later one draws over the earlier.
    EXPECT_EQ(first.GetComponent<engine::Camera>()->Depth(), 100.0f);
    EXPECT_EQ(second->GetComponent<engine::Camera>()->Depth(), 100.0f);

    CloseTop();
    // The stack drops the closed dialog at once, while its object lives on until the fade is over.
    EXPECT_EQ(Stack().TopObject(), &first);
    Wait(0.3);
    EXPECT_FALSE(second) << "faded out and destroyed";
    EXPECT_TRUE(first.ActiveInHierarchy());
}

TEST_F(DialogTest, TheContentFadesInAndOutOnItsCanvasGroup) {
    Open(Title("IDS_TITLE"));
    engine::SceneObject& window = TopDialog()->Object();
    auto* group = window.FindChild("Content")->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->Alpha(), 0.0f);
    Wait(0.1);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    EXPECT_TRUE(AnimationPlays());
    // The fade is under way at 0.1 s and done at 0.2 s, so the two waits bracket its length: one
    // of 0.1 s or less, or of more than 0.2 s, would fail here.
    Wait(0.1);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_FALSE(AnimationPlays());
    CloseTop();
    // The window still exists while it fades out, so group can be read 0.1 s after the close; a
    // wait past the fade would leave the pointer dangling.
    Wait(0.1);
    EXPECT_LT(group->Alpha(), 1.0f);
    EXPECT_TRUE(AnimationPlays());
}

TEST_F(DialogTest, MissingTemplatesAreNamedAndHandledAsTheirPartAllows) {
    struct Missing : BaseDialogWindowElement {
        std::string TEMPLATE() const override { return "Prefabs/Windows/Nothing"; }
    };
    testing::LogCapture log;
    // A missing element leaves an empty part and the dialog opens.
    Open(Title("IDS_TITLE"), std::make_shared<Missing>());
    EXPECT_TRUE(log.Contains("template not found: Prefabs/Windows/Nothing"));
    ASSERT_EQ(Stack().Count(), 1);
    EXPECT_FALSE(Panel().Child(1).HasRectLayout());

    // A missing button is left out of its row.
    engine::SceneObject* ok = ButtonFactory::GetButton(ModalButtonOption::BLUE, nullptr);
    {
        engine::Engine other;  // the current engine for a while, with nothing registered
        // ok was made while the fixture's engine was current and its template was found; the same
        // factory gives null until this block ends.
        EXPECT_EQ(ButtonFactory::GetButton(ModalButtonOption::RED, nullptr), nullptr);
    }
    EXPECT_TRUE(log.Contains("template not found: Prefabs/Windows/Buttons/RedButton"));
    Open(Title("IDS_TITLE"), nullptr, Buttons({nullptr, ok}));
    EXPECT_EQ(Panel().Child(2).ChildCount(), 1u);

    // A missing window opens nothing and creates nothing.
    const size_t objects = engine.GetScene().RootCount();
    constructor->ModalWindowTemplate = "Prefabs/Windows/NoWindow";
    Open(Title("IDS_TITLE"));
    EXPECT_TRUE(log.Contains("template not found: Prefabs/Windows/NoWindow"));
    // The two dialogs from the earlier steps are still open, and the third attempt must add
    // neither a stack entry nor a root object.
    EXPECT_EQ(Stack().Count(), 2);
    EXPECT_EQ(engine.GetScene().RootCount(), objects);
}

TEST_F(DialogTest, AButtonTemplateWithoutItsPartsIgnoresTheActionAndTheText) {
    testing::LogCapture log;  // the template is replaced with a warning
    engine.Templates().Register(ButtonFactory::TemplatePath(ModalButtonOption::RED),
                                [](engine::SceneObject& root) {
                                    // A rectangle and a Button are all this template has: there is
                                    // no controller to take the action and no text to set.
                                    root.AddRectLayout();
                                    root.AddComponent<engine::Button>();
                                });
    bool ran = false;
    auto* button =
        ButtonFactory::GetButtonWithText(ModalButtonOption::RED, "IDS_OK", [&] { ran = true; });
    ASSERT_NE(button, nullptr);
    Open(Title("IDS_TITLE"), nullptr, Buttons({button}));
    Click(*button);
    EXPECT_FALSE(ran);
    // The stack goes from 1 to 0 although the template has no controller, so closing needs nothing
    // from the template beyond the Button's click event.
    EXPECT_EQ(Stack().Count(), 0) << "it still closes the dialog";
}

TEST_F(DialogTest, TheButtonControllerPassesInteractableThroughAndLetsGoOfTheAction) {
    int runs = 0;
    auto* object = ButtonFactory::GetButton(ModalButtonOption::BLUE, [&] { ++runs; },
                                            {AdditionalButtonOption::DISABLE_CLOSE_ON_CLICK});
    auto* controller = object->GetComponent<ModalDialogWindowButtonController>();
    auto* button = object->GetComponent<engine::Button>();
    EXPECT_TRUE(controller->Interactable());
    controller->SetInteractable(false);
    EXPECT_FALSE(button->Interactable());
    EXPECT_FALSE(controller->Interactable());
    // Setting interactable to false does not detach the action: an invoked click still raises runs
    // to 1.
    Click(*object);
    EXPECT_EQ(runs, 1);
    // Destroys the controller alone. The object and its Button stay, so the second click reaches
    // the event and finds the action gone.
    engine.GetScene().DestroyImmediate(*controller);
    Click(*object);
    EXPECT_EQ(runs, 1) << "removed when destroyed";
}

// Records the injector the spawning walk gave it.
struct InjectionProbe : engine::Cloneable<InjectionProbe, common::InjectedBehaviour>,
                        common::IForceInject {
    inject::Injector* injectedWith = nullptr;
    void Inject(inject::Injector& injector) override { injectedWith = &injector; }
};

TEST_F(DialogTest, TheIndicatorIsMadeLiveWithTheInjectorItIsGiven) {
    testing::LogCapture log;  // the template is replaced with a warning
    engine.Templates().Register(IndicatorWindowElement::kTemplate, [](engine::SceneObject& root) {
        root.AddRectLayout();
        root.AddComponent<InjectionProbe>();
    });
    inject::Context lobby;  // a child of the fixture's root context
    lobby.Start();
    // The lobby's injector is a different object from the root's, so comparing addresses tells
    // whether the element used the one it was given or fell back to the root.
    auto element = std::make_shared<IndicatorWindowElement>(lobby.GetInjector().shared_from_this());
    engine::SceneObject* indicator = element->Create();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetComponent<InjectionProbe>()->injectedWith, &lobby.GetInjector());
}

TEST_F(DialogTest, EveryElementTemplateIsThereAndTheNoticeCarriesItsReconnectPart) {
    auto injector = context.GetInjector().shared_from_this();
    const std::shared_ptr<BaseDialogWindowElement> elements[] = {
        std::make_shared<TitleTextDialogWindowElement>("IDS_TITLE"),
        std::make_shared<ContentTextDialogWindowElement>("IDS_QUESTION"),
        std::make_shared<AnswerButtonsDialogWindowElement>(std::vector<engine::SceneObject*>{}),
        std::make_shared<IndicatorWindowElement>(injector),
        std::make_shared<ReconnectContentWindowElement>(),
        std::make_shared<BestOfferImageDialogWindowElement>(),
    };
    // Each element is created on its own, without a dialog, and must give an object with a
    // rectangle, because ExpandPanel skips children that have none.
    for (const auto& element : elements) {
        engine::SceneObject* object = element->Create();
        ASSERT_NE(object, nullptr) << element->TEMPLATE();
        EXPECT_TRUE(object->HasRectLayout()) << element->TEMPLATE();
        // The cast picks out the one element whose object must also carry a
        // ReconnectWindowComponent.
        if (dynamic_cast<ReconnectContentWindowElement*>(element.get())) {
            EXPECT_NE(object->GetComponent<ReconnectWindowComponent>(), nullptr);
        }
    }
}

}  // namespace
}  // namespace baize::shell

/*
 * Covers the shared UI helpers, from tinting, cropping and fading to sprite input and swipes, on
 * an engine that is stepped by hand. Screen size, input state and the 2D physics world are
 * process-wide, so the fixtures set them up anew for each test. The sprite tests feed pointer
 * events through one frame at a time and read back the calls a card received; other tests compare
 * computed colours, texture rectangles or object state with worked values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/ui/AnimateActiveObjectHelper.h"
#include "common/ui/AvatarRawImage.h"
#include "common/ui/EventSystemHelper.h"
#include "common/ui/HierarchyTinter.h"
#include "common/ui/RawImageAspectClipper.h"
#include "common/ui/Realpher.h"
#include "common/ui/SnookerActivator.h"
#include "common/ui/SpriteInputHandler.h"
#include "common/ui/SwipeController.h"
#include "common/ui/TextureRepository.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RawImage.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Screen.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Injector.h"

namespace baize::common {
namespace {

using engine::Color;
using engine::SceneObject;

// Compares with a tolerance because tints are products of floats.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

class CommonUiTest : public ::testing::Test {
protected:
    CommonUiTest() {
        engine::Screen::Set(400, 300);
        engine::Input::Reset();
    }
    SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
        return engine.GetScene().CreateObject(name, parent);
    }
    engine::Engine engine;
};

// The resulting colour is base times raw tint times the parent's tint, per channel. Under red the
// child's {1, 1, 1, 0.5} becomes {1, 0, 0, 0.5}; after moving below green the same raw tint gives
// {0, 1, 0, 0.5}, so the parent has to be looked up again.
TEST_F(CommonUiTest, TintsMultiplyDownTheTreeAndFollowANewParent) {
    SceneObject& red = Make("Red");
    red.AddComponent<HierarchyTinter>().SetRawTint({1, 0, 0, 1});
    SceneObject& green = Make("Green");
    green.AddComponent<HierarchyTinter>().SetRawTint({0, 1, 0, 1});
    SceneObject& child = Make("Child", &red);
    auto& image = child.AddComponent<engine::Image>();
    auto& tinter = child.AddComponent<ImageHierarchyTinter>();
    tinter.SetRawTint({1, 1, 1, 0.5f});
    engine.RunFrame(0.016);
    EXPECT_EQ(tinter.ParentTinter(), red.GetComponent<HierarchyTinter>());
    ExpectColor(image.GetColor(), {1, 0, 0, 0.5f});

    child.SetParent(&green);
    engine.RunFrame(0.016);
    ExpectColor(image.GetColor(), {0, 1, 0, 0.5f});
    // A change above reaches the child within a frame.
    green.GetComponent<HierarchyTinter>()->SetRawTint({0, 0.5f, 0, 1});
    engine.RunFrame(0.016);
    ExpectColor(image.GetColor(), {0, 0.5f, 0, 0.5f});
    // Writing the base colour applies at once.
    tinter.SetBaseColor({1, 1, 1, 0.5f});
    // Base alpha 0.5 times raw alpha 0.5 times parent alpha 1 gives 0.25. No frame runs between
    // the write and this check.
    ExpectColor(image.GetColor(), {0, 0.5f, 0, 0.25f});

    SceneObject& line = Make("Line", &green);
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    line.AddComponent<LineHierarchyTinter>();
    SceneObject& sprite = Make("Sprite", &green);
    auto& spriteRenderer = sprite.AddComponent<engine::SpriteRenderer>();
    sprite.AddComponent<SpriteHierarchyTinter>();
    engine.RunFrame(0.016);
    // The line tinter writes to the material's colour property, whereas the sprite tinter sets the
    // renderer's own colour.
    ExpectColor(renderer.Material().GetColor("_Color"), {0, 0.5f, 0, 1});
    ExpectColor(spriteRenderer.GetColor(), {0, 0.5f, 0, 1});
    // A sprite tinter without a renderer does nothing, harmlessly.
    Make("Bare", &green).AddComponent<SpriteHierarchyTinter>();
    engine.RunFrame(0.016);
}

TEST_F(CommonUiTest, AvatarsCropToTheCentredSquareAndCarryCornerPositions) {
    SceneObject& o = Make("Avatar");
    engine::RectLayout& l = o.AddRectLayout();
    l.sizeDelta = {64, 64};
    auto& avatar = o.AddComponent<AvatarRawImage>();
    struct Case {
        int w, h;
        engine::UvRect rect;
    };
    // The longer side is cropped to the shorter one and centred: for 200x100 the visible width is
    // 100/200 = 0.5, starting at (1 - 0.5) / 2 = 0.25.
    for (const Case& c : {Case{200, 100, {0.25f, 0, 0.5f, 1}}, Case{100, 200, {0, 0.25f, 1, 0.5f}},
                          Case{50, 50, {0, 0, 1, 1}}}) {
        avatar.SetCenterTexture("Avatars/p", c.w, c.h);
        EXPECT_EQ(avatar.GetUvRect(), c.rect) << c.w << "x" << c.h;
    }
    avatar.SetCenterTexture("", 10, 10);  // missing: unchanged
    EXPECT_EQ(avatar.Texture(), "Avatars/p");
    EXPECT_EQ(avatar.GetUvRect(), (engine::UvRect{0, 0, 1, 1}));

    avatar.SetCenterTexture("Avatars/p", 200, 100);
    const engine::UiMesh mesh = avatar.BuildMesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The second coordinate set spans the whole quad from 0 to 1 whatever the crop, in the order
    // bottom left, top left, top right, bottom right. The first set follows the crop, so its top
    // right corner is at 0.25 + 0.5 = 0.75.
    const engine::Vector2 uv1[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.vertices[static_cast<size_t>(i)].uv1, uv1[i]) << i;
    }
    EXPECT_EQ(mesh.vertices[2].uv0, (engine::Vector2{0.75f, 1}));
}

TEST_F(CommonUiTest, AspectClipperCropsByTheScreenRatio) {
    struct Case {
        int w, h;
        float x, width;
    };
    // The width is the screen ratio divided by 16:9, capped at 1, and x centres it. For 300x200
    // that is 1.5 / 1.7778 = 0.84375 and x = (1 - 0.84375) / 2 = 0.078125; 400x200 is wider than
    // 16:9 and shows the full width.
    for (const Case& c : {Case{300, 200, 0.078125f, 0.84375f}, Case{400, 200, 0, 1},
                          Case{400, 300, 0.125f, 0.75f}}) {
        engine::Screen::Set(c.w, c.h);
        SceneObject& o = Make("Background");
        o.AddRectLayout();
        auto& image = o.AddComponent<engine::RawImage>();
        // The horizontal values are replaced by the clipper, while y and height must survive
        // unchanged.
        image.SetUvRect({0.5f, 0.2f, 0.5f, 0.6f});
        o.AddComponent<RawImageAspectClipper>();
        engine.RunFrame(0.016);
        EXPECT_NEAR(image.GetUvRect().x, c.x, 1e-6f) << c.w << "x" << c.h;
        EXPECT_NEAR(image.GetUvRect().width, c.width, 1e-6f);
        EXPECT_FLOAT_EQ(image.GetUvRect().y, 0.2f);
        EXPECT_FLOAT_EQ(image.GetUvRect().height, 0.6f);
    }
}

// Records the calls of the sprite input.
class Card : public engine::Cloneable<Card>, public IInputable {
public:
    void MouseUp() override { calls += "up "; }
    void MouseUpOutside() override { calls += "outside "; }
    void MouseDown() override { calls += "down "; }
    void MouseDrag() override { calls += "drag "; }
    std::string calls;
};

class SpriteInputTest : public CommonUiTest {
protected:
    SpriteInputTest() {
        // Set before the collider is created, so that the world is in place when the card's box
        // and the handler come to use it.
        engine::Physics2D::SetWorld(world);
        SceneObject& cameraObject = Make("Cue List Camera");
        cameraObject.SetLocalPosition({0, 0, -10});
        // 300 pixels span 10 units: 30 pixels a unit, the world origin at screen (200, 150).
        cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(5);
        SceneObject& cardObject = Make("Card", &cameraObject);
        cardObject.SetLocalPosition({0, 0, 10});  // world z 0
        auto& box = cardObject.AddComponent<engine::BoxCollider2D>();
        // At 30 pixels a unit the box covers x 170 to 230 and y 120 to 180 on screen, which
        // decides which pointer positions below hit the card.
        box.SetSize({2, 2});
        card = &cardObject.AddComponent<Card>();
        handler = &cardObject.AddComponent<SpriteInputHandler>();
        handler->SetCollider(&box);
        // The handler and EventSystemHelper share this one model: the helper writes the list of
        // objects under the pointer and the handler reads it.
        handler->SetModel(model);
        SceneObject& events = Make("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<EventSystemHelper>().SetModel(model);
    }
    // The world is global, so it is detached here while the engine and its colliders still exist;
    // members and the base fixture are destroyed afterwards.
    ~SpriteInputTest() override { engine::Physics2D::SetWorld(nullptr); }

    void Frame(std::vector<engine::InputEvent> events) {
        for (const auto& e : events) {
            engine::InputEvent w = e;
            // Tests give positions with y pointing up from the bottom, while the queued events
            // measure it from the top of the 300 pixel screen, so 160 is sent as 140.
            w.position.y = 300 - e.position.y;
            pending.push_back(w);
        }
        auto pump = engine.AddEventPump([&] {
            engine::Input::BeginFrame(pending, 300);
            engine::EventSystem::Current()->Process(pending, 300);
            // Emptied once both consumers have seen the events, so that an event is delivered in
            // one frame and not repeated in the next.
            pending.clear();
        });
        engine.RunFrame(0.016);
    }
    static engine::InputEvent E(engine::InputEventType type, float x, float y) {
        engine::InputEvent e;
        e.type = type;
        e.position = {x, y};
        e.button = 1;
        return e;
    }

    std::shared_ptr<engine::QueryWorld> world = std::make_shared<engine::QueryWorld>();
    std::shared_ptr<RaycastedObjectsModel> model = std::make_shared<RaycastedObjectsModel>();
    std::vector<engine::InputEvent> pending;
    Card* card = nullptr;
    SpriteInputHandler* handler = nullptr;
};

// Dragging continues while the button is held, even in the frame without events and with the
// pointer off the card. The press and release frames add no drag of their own, and the release at
// x 300 counts as outside, while 205 is still within the card.
TEST_F(SpriteInputTest, PressDragsEveryFrameAndReleasesOutside) {
    using T = engine::InputEventType;
    Frame({E(T::PointerDown, 210, 160)});
    Frame({E(T::PointerMove, 300, 160)});  // off the card
    Frame({});
    Frame({E(T::PointerUp, 300, 160)});
    EXPECT_EQ(card->calls, "down drag drag outside ");
    card->calls.clear();
    Frame({E(T::PointerDown, 200, 150)});
    Frame({E(T::PointerUp, 205, 150)});
    EXPECT_EQ(card->calls, "down up ");
    card->calls.clear();
    // With input disabled, neither the press nor the release reaches the card.
    handler->SetInputEnabledOn(false);
    Frame({E(T::PointerDown, 200, 150)});
    Frame({E(T::PointerUp, 200, 150)});
    EXPECT_EQ(card->calls, "");
}

TEST_F(SpriteInputTest, InterfaceElementInFrontTakesThePress) {
    using T = engine::InputEventType;
    SceneObject& canvasObject = Make("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::GraphicRaycaster>();
    SceneObject& panel = Make("Panel", &canvasObject);
    engine::RectLayout& l = panel.AddRectLayout();
    // With the anchors and pivot in one corner, the size delta is the panel's full size, so it
    // covers the whole 400x300 screen.
    l.anchorMin = l.anchorMax = l.pivot = {0, 0};
    l.sizeDelta = {400, 300};
    // The camera stands at z -10, so a panel at -5 is nearer to it than the card at 0.
    panel.SetLocalPosition({0, 0, -5});  // in front of the card's z of 0
    panel.AddComponent<engine::Image>();
    // The helper fills the model in its update, after the card's handler in tree order, so the
    // first frame still sees the old list; hover a frame first as a pointer does.
    Frame({E(T::PointerMove, 200, 150)});
    ASSERT_FALSE(model->RaycastedObjects.empty());
    EXPECT_FLOAT_EQ(model->RaycastedObjects.front().worldPosition.z, -5.0f);
    Frame({E(T::PointerDown, 200, 150)});
    Frame({E(T::PointerUp, 200, 150)});
    EXPECT_EQ(card->calls, "");

    panel.SetLocalPosition({0, 0, 5});  // behind the card now
    // The list from the earlier frames still has the panel in front; this hover refreshes it
    // before the press is judged.
    Frame({E(T::PointerMove, 200, 150)});
    Frame({E(T::PointerDown, 200, 150)});
    EXPECT_EQ(card->calls, "down ");
}

TEST_F(CommonUiTest, EventSystemHelperNeedsItsModelInjected) {
    auto injector = inject::Injector::CreateRoot();
    auto model = std::make_shared<RaycastedObjectsModel>();
    injector->BindValue<RaycastedObjectsModel>(model);
    auto& helper = Make("Helper").AddComponent<EventSystemHelper>();
    // Injected by hand, since this test has no context that would do so at start.
    injector->Inject(helper);
    EXPECT_EQ(helper.Model(), model.get());
}

// Fading out keeps the object active until the fade has ended: after 0.166 s it is still visible,
// after 0.366 s it is inactive with alpha 0. Fading in activates it at once from alpha 0, so it
// cannot flash at full strength first.
TEST_F(CommonUiTest, FadesInOnlyInactiveObjectsAndFadesOutToInactive) {
    SceneObject& panel = Make("Panel");
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    AnimateActiveObjectHelper::AnimationIn(panel);  // already active: no fade at all
    EXPECT_EQ(engine.Tweens().ActiveTweens(), 0);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);

    AnimateActiveObjectHelper::AnimationOut(panel);
    engine.RunFrame(0.016);
    engine.RunFrame(0.15);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_GT(group.Alpha(), 0.0f);
    engine.RunFrame(0.2);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);

    AnimateActiveObjectHelper::AnimationIn(panel);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    engine.RunFrame(0.016);
    engine.RunFrame(0.35);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

TEST_F(CommonUiTest, SmallHelpers) {
    SceneObject& holder = Make("Holder");
    // Kept inactive while sprites is filled in, so that the component sees the complete list when
    // activation initializes it. Of two entries with the same name the later one wins, and an
    // unknown name gives an empty string.
    holder.SetActive(false);
    auto& repository = holder.AddComponent<TextureRepository>();
    repository.sprites = {{"flag", "Flags/a"}, {"cue", "Cues/1"}, {"flag", "Flags/b"}};
    holder.SetActive(true);
    EXPECT_EQ(repository.GetTextureByName("flag"), "Flags/b");
    EXPECT_EQ(repository.GetTextureByName("none"), "");

    SceneObject& aim = Make("Aim");
    auto& line = Make("Ruler", &aim).AddComponent<engine::SpriteRenderer>();
    line.SetColor({0.2f, 0.4f, 0.6f, 1});
    auto& off = Make("Hidden", &aim).AddComponent<engine::SpriteRenderer>();
    off.Object().SetActive(false);
    auto& realpher = aim.AddComponent<Realpher>();
    realpher.SetAlpha(0.5f);
    // Only alpha changes; the red, green and blue values of the renderer are kept.
    ExpectColor(line.GetColor(), {0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_FLOAT_EQ(off.Alpha(), 1.0f);  // not active when the list was made
    off.Object().SetActive(true);
    realpher.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(off.Alpha(), 1.0f);  // the list is kept from the first call
    EXPECT_EQ(realpher.Renderers().size(), 1u);

    SceneObject& snooker = Make("OnlySnooker");
    snooker.SetActive(false);
    // Active has to be false before the object is activated, because the component acts on it at
    // that moment.
    snooker.AddComponent<SnookerActivator>().Active = false;
    snooker.SetActive(true);  // created now: switches itself off
    EXPECT_FALSE(snooker.ActiveSelf());
}

TEST_F(CommonUiTest, SwipeNeedsTheSensitiveDistance) {
    auto& swipe = Make("Pager").AddComponent<SwipeController>();
    swipe.Sensitive = 40;
    std::string heard;
    swipe.LeftSwipe = [&] { heard += "L"; };
    swipe.RightSwipe = [&] { heard += "R"; };
    // All swipes begin at x 100. Ending at 60 is a move of exactly 40 and already counts as left;
    // 139 moves 39 and is ignored; 141 and 160 count as right. The vertical offset of 5 has no
    // influence.
    for (float to : {60.0f, 139.0f, 141.0f, 160.0f}) {
        engine::PointerEventData down, up;
        down.position = {100, 0};
        up.position = {to, 5};
        swipe.OnPointerDown(down);
        swipe.OnPointerUp(up);
    }
    EXPECT_EQ(heard, "LRR");
}

}  // namespace
}  // namespace baize::common

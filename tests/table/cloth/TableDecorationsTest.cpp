/*
 * Checks how a table's cloth colour, print and frame follow the player's active items, first
 * through the static lookups from an id to a colour or an asset path, then through the three
 * components on sprite renderers. The fixture binds the player, the app state and an in-memory
 * asset store into one injector. A test sets the items, builds a component with Make and calls
 * StartAfterPool, the moment at which the items are read and the renderer is changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/assets/IAssetsRepository.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/state/AppStateModel.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/world/SpriteRenderer.h"
#include "table/TableTestSupport.h"
#include "table/cloth/ClothColorHelper.h"
#include "table/cloth/TableDecorations.h"

namespace baize::table {
namespace {

using engine::Color;

TEST(ClothColorHelperTest, KnownClothsAndTheDefault) {
    const struct {
        const char* id;
        Color color;
    } cases[] = {
        {"CLOTH_1", Color::FromRgba8(219, 114, 12)},
        {"CLOTH_5", Color::FromRgba8(225, 171, 0)},
        {"CLOTH_7", Color::FromRgba8(85, 148, 209)},
        {"CLOTH_102", Color::FromRgba8(48, 48, 48)},
        {"CLOTH_104", Color::FromRgba8(133, 133, 133)},
        // Unknown ids, compared exactly: the default, which is not CLOTH_7's blue.
        {"CLOTH_8", Color::FromRgba8(85, 148, 206)},
        {"cloth_5", Color::FromRgba8(85, 148, 206)},
        {"", Color::FromRgba8(85, 148, 206)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClothColorHelper::GetClothColor(c.id), c.color) << c.id;
    }
    // CLOTH_3 is checked for its alpha alone, which must be fully opaque.
    EXPECT_FLOAT_EQ(ClothColorHelper::GetClothColor("CLOTH_3").a, 1.0f);
}

TEST(TableDecorationPathsTest, PrintsFramesAndUnsafeIds) {
    // The flag changes the path of PRINT_0, which gains a QDX_ prefix, while PRINT_3 keeps its
    // plain path with the same flag.
    EXPECT_EQ(PrintController::PrintPath("PRINT_0", false), "DynamicTextures/Prints/PRINT_0");
    EXPECT_EQ(PrintController::PrintPath("PRINT_0", true), "DynamicTextures/Prints/QDX_PRINT_0");
    EXPECT_EQ(PrintController::PrintPath("PRINT_3", true), "DynamicTextures/Prints/PRINT_3");
    // The suffix goes in front of the id, not after it: "Big" and "FRAME_2" give "BigFRAME_2".
    EXPECT_EQ(LoadFrameController::FramePath("", "FRAME_2"), "DynamicTextures/Frames/FRAME_2");
    EXPECT_EQ(LoadFrameController::FramePath("Big", "FRAME_2"),
              "DynamicTextures/Frames/BigFRAME_2");
    // Ids come from the server: one that could leave the folder names nothing.
    for (const char* id : {"../x", "a/b", ".."}) {
        // An empty path is the refusal. A slash without dots ("a/b") and dots without a slash
        // ("..") are each enough for it.
        EXPECT_EQ(PrintController::PrintPath(id, false), "") << id;
        EXPECT_EQ(LoadFrameController::FramePath("", id), "") << id;
    }
}

// The three components on sprite renderers, with the player's active items.
class TableDecorationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        context.Start();
        // The bindings have to be in place before Make injects a component.
        injector.BindValue<core::PlayerGamestateModel>(player);
        injector.BindValue<core::AppStateModel>(appState);
        injector.BindValue<core::IAssetsRepository>(assets);
        for (const char* path :
             {"DynamicTextures/Prints/PRINT_0", "DynamicTextures/Prints/QDX_PRINT_0",
              "DynamicTextures/Frames/WideFRAME_1"}) {
            // Only the keys matter here, since the tests compare sprite paths and not contents.
            // WideFRAME_9 is absent, which the pool test relies on.
            assets->texts[path] = "";
        }
    }

    // Replaces the whole set at once, so an item that the caller leaves out falls back to its
    // default and does not keep its earlier value.
    void SetItems(core::ActiveTableItems items) {
        player->PlayerInventoryModel().ActiveTableItems = std::move(items);
    }

    // Builds an object with a renderer first and the component second, then injects it by hand.
    // StartAfterPool is left to the test, so fields such as Suffix can still be set before it.
    template <class T>
    T& Make(const char* name) {
        auto& object = engine.GetScene().CreateObject(name);
        object.AddComponent<engine::SpriteRenderer>();
        auto& component = object.AddComponent<T>();
        component.InjectWith(injector);
        return component;
    }

    // Dereferences without a check, which holds for components from Make because it puts a
    // renderer on the same object.
    static engine::SpriteRenderer& View(engine::Component& c) {
        return *c.Object().GetComponent<engine::SpriteRenderer>();
    }

    engine::Engine engine;
    inject::Context context;
    // A reference into the context, so it must be declared after it.
    inject::Injector& injector = context.GetInjector();
    std::shared_ptr<core::PlayerGamestateModel> player =
        std::make_shared<core::PlayerGamestateModel>();
    std::shared_ptr<core::AppStateModel> appState = std::make_shared<core::AppStateModel>();
    std::shared_ptr<support::MemoryAssets> assets = std::make_shared<support::MemoryAssets>();
};

TEST_F(TableDecorationsTest, TheActiveItemsApplyWhenTakenFromThePoolAndNotLater) {
    SetItems({.Cloth = "CLOTH_5", .Frame = "FRAME_1", .Print = "PRINT_0"});
    auto& cloth = Make<ClothColorController>("Cloth");
    auto& print = Make<PrintController>("Print");
    auto& frame = Make<LoadFrameController>("Frame");
    // Must be set before StartAfterPool, which builds the frame's path from it.
    frame.Suffix = "Wide";
    cloth.StartAfterPool();
    print.StartAfterPool();
    frame.StartAfterPool();
    EXPECT_EQ(View(cloth).GetColor(), Color::FromRgba8(225, 171, 0));
    EXPECT_EQ(View(print).Sprite(), "DynamicTextures/Prints/PRINT_0");
    EXPECT_EQ(View(frame).Sprite(), "DynamicTextures/Frames/WideFRAME_1");

    // A change in the shop shows on the next table only.
    SetItems({.Cloth = "CLOTH_1", .Frame = "FRAME_9", .Print = "PRINT_0"});
    // StartAfterPool has not run since the items changed, so the colour is still that of CLOTH_5.
    EXPECT_EQ(View(cloth).GetColor(), Color::FromRgba8(225, 171, 0));
    // The next table is snooker: the default print has its own version; the new frame has no
    // sprite.
    appState->SetCurrentGame(core::GameTypes::Snooker);
    // Starting the same components again plays the part of the pool handing them out for another
    // table.
    print.StartAfterPool();
    frame.StartAfterPool();
    EXPECT_EQ(View(print).Sprite(), "DynamicTextures/Prints/QDX_PRINT_0");
    // The earlier WideFRAME_1 must be cleared, not left showing, when the new frame cannot be
    // found.
    EXPECT_EQ(View(frame).Sprite(), "");
}

TEST_F(TableDecorationsTest, NoItemsOrAnUnsafePrintLeaveDefaults) {
    auto& cloth = Make<ClothColorController>("Cloth");
    cloth.StartAfterPool();  // no active items at all
    EXPECT_EQ(View(cloth).GetColor(), Color::FromRgba8(85, 148, 206));

    assets->texts["x"] = "";
    // The id contains a slash, so its path comes out empty and the renderer stays without a
    // sprite.
    SetItems({.Print = "../x"});
    auto& print = Make<PrintController>("Print");
    print.StartAfterPool();
    EXPECT_EQ(View(print).Sprite(), "");
}

}  // namespace
}  // namespace baize::table

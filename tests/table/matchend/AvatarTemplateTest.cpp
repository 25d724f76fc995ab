/*
 * Builds the two avatars from their registered HUD templates and checks them as finished objects,
 * first by reading their parts and then by comparing a rendered picture. The constructor sets up
 * vocabulary, templates, turn length and canvas, spawns one avatar for each side and moves the
 * game into play. The tests then write to the two player models or dispatch signals, and look the
 * results up by child path in the spawned avatars.
 */
#include <SDL.h>

#include <memory>
#include <string>

#include "common/spawn/SceneObjectHelper.h"
#include "common/ui/AvatarRawImage.h"
#include "core/assets/AvatarPicture.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "shell/components/UiBuild.h"
#include "table/match/OnlineHudTemplates.h"
#include "table/match/end/PlayerInformationModelSelector.h"
#include "table/matchend/GoldenRender.h"
#include "table/matchend/MatchEndFixture.h"
#include "table/models/TableModel.h"

namespace baize::table::testing {
namespace {

// Both avatars as the online table's canvas spawns them: each side's code-built avatar given its
// model by a selector, the local one top left and the opponent's top right.
class AvatarTemplateTest : public MatchEndFixture {
protected:
    // The order matters: Spawn looks its template up in the registry and parents the avatar to the
    // canvas, so both have to exist before it is called. The turn length of 12 seconds is in place
    // before the first clock value arrives.
    AvatarTemplateTest() {
        // The avatar's chat bubble sets its text through the vocabulary.
        UseVocabulary();
        OnlineHudTemplates::Register(root.engine.Templates());
        auto config = std::make_shared<core::TableConfigData>();
        config->Turn = 12;
        table->TableConfig.SetValue(config);
        auto& scene = root.engine.GetScene();
        hud = &scene.CreateObject("Hud", &view->Object());
        shell::ui::CameraCanvas(*hud);
        mine = &Spawn(true);
        theirs = &Spawn(false);
        Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
    }

    // Creates a selector for one side, instantiates that side's template under the canvas and
    // injects it, and lets the selector hand over the model last, when the avatar's components
    // have already been injected. The scene owns the returned object.
    engine::SceneObject& Spawn(bool isPlayer) {
        auto& scene = root.engine.GetScene();
        auto& holder = scene.CreateObject("Spawner", hud);
        auto& selector = holder.AddComponent<PlayerInformationModelSelector>();
        selector.isPlayer = isPlayer;
        selector.InjectWith(Injector());
        const auto* avatarTemplate = root.engine.Templates().Find(
            isPlayer ? OnlineHudTemplates::kPlayerAvatar : OnlineHudTemplates::kOpponentAvatar);
        EXPECT_NE(avatarTemplate, nullptr);
        auto& avatar = scene.Instantiate(*avatarTemplate, hud);
        common::SceneObjectHelper::InjectAndSpawnSubTemplates(avatar, Injector());
        common::SceneObjectHelper::Reinject(avatar, Injector());
        selector.Initialize(avatar);
        return avatar;
    }
    // Gives null when the path or the component is missing. The tests use the result directly, so
    // their paths have to stay in step with the child names in the templates.
    template <class C>
    C* Find(engine::SceneObject& avatar, const char* path) {
        engine::SceneObject* object = avatar.FindChild(path);
        return object ? object->GetComponent<C>() : nullptr;
    }

    // First, so the screen size holds when the canvas is made.
    GoldenRender render;
    engine::SceneObject* hud = nullptr;
    engine::SceneObject* mine = nullptr;
    engine::SceneObject* theirs = nullptr;
};

// Makes a 24 by 16 picture with an 8 by 10 face in its exact middle: 8 + 4 = 12 across and 3 + 5 =
// 8 down. Being wider than high, it keeps the face when the sides are cropped. The surface is
// released through SDL_FreeSurface, given here as the deleter.
core::Texture Portrait() {
    core::Texture picture(SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 200, 120, 60, 255));
    SDL_Rect face{8, 3, 8, 10};
    SDL_FillRect(picture.get(), &face, SDL_MapRGBA(picture->format, 250, 220, 180, 255));
    return picture;
}

TEST_F(AvatarTemplateTest, TheAvatarShowsItsSidesPictureNickLevelAndRing) {
    me->Nickname.SetValue("Ann");
    me->Level.SetValue(7);
    // The vocabulary is in use in this fixture, so a nick that looks like a key would show up as
    // other text if it were looked up.
    opponent->Nickname.SetValue("IDS_YES");
    const core::Texture picture = Portrait();
    me->Avatar.SetValue(picture);
    // 6000 ms left of a 12 s turn is half elapsed, hence the 0.5 below. The tolerance of 0.01
    // equals 120 ms, which leaves room for the frame run in between.
    me->TurnTimeLeft.SetForcedValue(6000);
    Frame();

    EXPECT_EQ(Find<engine::Text>(*mine, "TurnPanel/Nick")->GetText(), "Ann");
    EXPECT_EQ(Find<engine::Text>(*mine, "TurnPanel/Level")->GetText(), "7");
    EXPECT_EQ(Find<engine::Text>(*theirs, "TurnPanel/Nick")->GetText(), "IDS_YES");
    EXPECT_EQ(Find<common::AvatarRawImage>(*mine, "Picture")->Texture(),
              core::AvatarPicture::TextureName(picture));
    EXPECT_EQ(Find<common::AvatarRawImage>(*theirs, "Picture")->Texture(),
              engine::ProceduralSprites::kAvatarPlaceholder);
    EXPECT_NEAR(Find<engine::Image>(*mine, "Ring")->FillAmount(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(Find<engine::Image>(*theirs, "Ring")->FillAmount(), 0.0f);

    // The flag says whether the local player gave up, so false marks the opponent's avatar.
    Get<PlayerConcedeSignal>()->Dispatch(false);
    EXPECT_TRUE(theirs->FindChild("Conceded")->ActiveSelf());
    EXPECT_FALSE(mine->FindChild("Conceded")->ActiveSelf());
}

TEST_F(AvatarTemplateTest, HalfTheTurnGoneMatchesTheGoldenImage) {
    // The cloth behind the canvas.
    auto& backdrop = root.engine.GetScene().CreateObject("Backdrop").AddComponent<engine::Camera>();
    backdrop.SetBackgroundColor(engine::Color::FromRgba8(32, 110, 64));
    backdrop.SetDepth(-100.0f);
    me->Nickname.SetValue("Ann");
    me->Level.SetValue(7);
    opponent->Nickname.SetValue("Bo");
    opponent->Level.SetValue(3);
    me->Avatar.SetValue(Portrait());
    Frame();
    // Set after the frame, so the ring is drawn from exactly half a turn and no frame run by this
    // test moves it on before the comparison.
    me->TurnTimeLeft.SetForcedValue(6000);
    render.Expect(root.engine.GetScene(), "tests/table/matchend/golden/hud_ring.png", 40);
}

}  // namespace
}  // namespace baize::table::testing

/*
 * Opens the result screen from its registered templates and checks it twice, by the texts and
 * pictures at given object paths and as a whole image. Each test fills the player models, feeds in
 * the results, creates the parent object that the show command looks for, and only then dispatches
 * the signal. The screen is then reached through the first window that the base fixture gathered.
 */
#include <SDL.h>

#include <memory>
#include <string>

#include "common/ui/AvatarRawImage.h"
#include "core/assets/AvatarPicture.h"
#include "core/models/TableConnectionModel.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "table/match/end/ResultScreenTemplates.h"
#include "table/matchend/GoldenRender.h"
#include "table/matchend/MatchEndFixture.h"

namespace baize::table::testing {
namespace {

// The code-built result screen, opened as the end of a game opens it, with the client's own
// English vocabulary.
class ResultScreenTemplateTest : public MatchEndFixture {
protected:
    ResultScreenTemplateTest() {
        UseVocabulary();
        auto& r = root.Injector();
        // The base fixture does not bind these two signals, so they are added before a screen is
        // built.
        r.BindSingleton<core::NotHaveEnoughtGCSignal>(inject::Scope::CrossContext);
        r.BindSingleton<core::PlayButtonClickSoundSignal>(inject::Scope::CrossContext);
        ResultScreenTemplates::Register(root.engine.Templates());
        root.Injector().Get<core::AppStateModel>()->SetCurrentGame(core::GameTypes::Billiard8);
        // Level 1 runs from 0 to 1000 points of experience and level 2 from 1000 to 2500.
        config->TableXPRequired[core::GameTypes::Billiard8] = {0, 1000, 2500};
    }

    // The call to at throws when no window was opened, so the tests assert the count of windows
    // first.
    engine::SceneObject& Screen() { return *opened.at(0)->SceneObject(); }
    std::string TextOf(const char* path) {
        engine::SceneObject* object = Screen().FindChild(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    std::string PictureOf(const char* path) {
        engine::SceneObject* object = Screen().FindChild(path);
        auto* image = object ? object->GetComponent<common::AvatarRawImage>() : nullptr;
        return image ? image->Texture() : "<none>";
    }
    // Looks at the object's own flag, not its parents'. A path that is not found also counts as
    // inactive.
    bool Active(const char* path) {
        engine::SceneObject* object = Screen().FindChild(path);
        return object && object->ActiveSelf();
    }
};

TEST_F(ResultScreenTemplateTest, TheScreenShowsBothPlayersFiguresAndCaptions) {
    core::TableConfigData stake;
    stake.Cost = 100;
    root.connection->TableConfig = stake;
    me->Nickname.SetValue("Ann");
    // The nickname has the form of a vocabulary id, to show that names are displayed as they are
    // and never translated.
    opponent->Nickname.SetValue("IDS_YES");
    me->Xp.SetValue(1100);
    me->Level.SetValue(2);
    // SDL_FreeSurface is the deleter, so the surface is released with its last owner. The pixels
    // don't matter here, only the texture name made from the picture.
    const core::Texture picture(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32),
                                SDL_FreeSurface);
    me->Avatar.SetValue(picture);
    Results(kMe);
    // The online table's connection object, which holds the screen.
    root.engine.GetScene().CreateObject(ShowResultsScreenCommand::kParent, &view->Object());
    Get<ShowResultsScreenSignal>()->Dispatch();
    ASSERT_EQ(opened.size(), 1u);
    Frames(0.1);
    EXPECT_EQ(TextOf("Frame/PlayerResults/PlayerName"), "Ann");
    EXPECT_EQ(TextOf("Frame/OpponentResults/PlayerName"), "IDS_YES");
    EXPECT_EQ(PictureOf("Frame/PlayerResults/PlayerAvatar"),
              core::AvatarPicture::TextureName(picture));
    // No picture: the block's own placeholder stays.
    EXPECT_EQ(PictureOf("Frame/OpponentResults/PlayerAvatar"),
              engine::ProceduralSprites::kAvatarPlaceholder);
    EXPECT_EQ(TextOf("Frame/PlayerResults/PocketedBalls"), "5");
    EXPECT_EQ(TextOf("Frame/PlayerResults/LongestRun"), "3");
    EXPECT_EQ(TextOf("Frame/PlayerResults/Fouls"), "1");
    EXPECT_EQ(TextOf("Frame/OpponentResults/PocketedBalls"), "7");
    EXPECT_TRUE(Active("Frame/PlayerResults/Ribbon"));
    EXPECT_FALSE(Active("Frame/OpponentResults/Ribbon"));
    // Results marks the opponent as resigned, which raises this flag.
    EXPECT_TRUE(Active("Frame/OpponentResults/ConcedeFlag"));
    EXPECT_EQ(TextOf("Frame/Captions/PocketedCaption"), "Balls pocketed");
    EXPECT_EQ(TextOf("Frame/Captions/RunCaption"), "Longest run");
    EXPECT_EQ(TextOf("Frame/RematchButton/Text"), "Rematch");
    EXPECT_EQ(TextOf("Frame/PlayerResults/LevelBar/Level"), "2");
    // A ranked match: no friends block.
    EXPECT_EQ(Screen().FindChild("Frame/FriendsResults")->ChildCount(), 0u);
}

TEST_F(ResultScreenTemplateTest, TheWinnersScreenMatchesTheGoldenImage) {
    // Made before the screen, so that the screen size and the font metrics are already set when
    // the layout is worked out. The metrics are withdrawn again when it goes out of scope.
    GoldenRender render;
    core::TableConfigData stake;
    stake.Cost = 100;
    stake.Prize = 190;
    root.connection->TableConfig = stake;
    table->TableConfig.SetValue(std::make_shared<core::TableConfigData>(stake));
    me->Nickname.SetValue("Ann");
    opponent->Nickname.SetValue("Bo");
    // Halfway through level 2: 750 of its 1500 points. The opponent's 400 is four tenths of level
    // 1.
    me->Xp.SetValue(1750);
    me->Level.SetValue(2);
    opponent->Xp.SetValue(400);
    opponent->Level.SetValue(1);
    // A picture of the player's own: a blue square with a light centre.
    core::Texture picture(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 40, 90, 200, 255));
    // On the 16 by 16 picture this leaves a blue border 4 pixels wide on each side, so a shifted
    // or cropped avatar changes the image.
    SDL_Rect centre{4, 4, 8, 8};
    SDL_FillRect(picture.get(), &centre, SDL_MapRGBA(picture->format, 220, 230, 250, 255));
    me->Avatar.SetValue(picture);
    Results(kMe);
    root.engine.GetScene().CreateObject(ShowResultsScreenCommand::kParent, &view->Object());
    Get<ShowResultsScreenSignal>()->Dispatch();
    ASSERT_EQ(opened.size(), 1u);
    Frames(1.0);
    // The 60 pixels allowed are out of 960 x 540 = 518,400. When the golden image has just been
    // rewritten, the test is skipped and not passed.
    render.Expect(root.engine.GetScene(), "tests/table/matchend/golden/result_screen.png", 60);
}

}  // namespace
}  // namespace baize::table::testing

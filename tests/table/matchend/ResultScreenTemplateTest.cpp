#include <memory>
#include <string>

#include "core/models/TableConnectionModel.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "table/match/end/ResultScreenTemplates.h"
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
        r.BindSingleton<core::NotHaveEnoughtGCSignal>(inject::Scope::CrossContext);
        r.BindSingleton<core::PlayButtonClickSoundSignal>(inject::Scope::CrossContext);
        ResultScreenTemplates::Register(root.engine.Templates());
        root.Injector().Get<core::AppStateModel>()->SetCurrentGame(core::GameTypes::Billiard8);
        config->TableXPRequired[core::GameTypes::Billiard8] = {0, 1000, 2500};
    }

    engine::SceneObject& Screen() { return *opened.at(0)->SceneObject(); }
    std::string TextOf(const char* path) {
        engine::SceneObject* object = Screen().FindChild(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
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
    opponent->Nickname.SetValue("IDS_YES");
    me->Xp.SetValue(1100);
    me->Level.SetValue(2);
    Results(kMe);
    // The online table's connection object, which holds the screen.
    root.engine.GetScene().CreateObject(ShowResultsScreenCommand::kParent, &view->Object());
    Get<ShowResultsScreenSignal>()->Dispatch();
    ASSERT_EQ(opened.size(), 1u);
    Frames(0.1);
    EXPECT_EQ(TextOf("Frame/PlayerResults/PlayerName"), "Ann");
    EXPECT_EQ(TextOf("Frame/OpponentResults/PlayerName"), "IDS_YES");
    EXPECT_EQ(TextOf("Frame/PlayerResults/PocketedBalls"), "5");
    EXPECT_EQ(TextOf("Frame/PlayerResults/LongestRun"), "3");
    EXPECT_EQ(TextOf("Frame/PlayerResults/Fouls"), "1");
    EXPECT_EQ(TextOf("Frame/OpponentResults/PocketedBalls"), "7");
    EXPECT_TRUE(Active("Frame/PlayerResults/Ribbon"));
    EXPECT_FALSE(Active("Frame/OpponentResults/Ribbon"));
    EXPECT_TRUE(Active("Frame/OpponentResults/ConcedeFlag"));
    EXPECT_EQ(TextOf("Frame/Captions/PocketedCaption"), "Balls pocketed");
    EXPECT_EQ(TextOf("Frame/Captions/RunCaption"), "Longest run");
    EXPECT_EQ(TextOf("Frame/RematchButton/Text"), "Rematch");
    EXPECT_EQ(TextOf("Frame/PlayerResults/LevelBar/Level"), "2");
    // A ranked match: no friends block.
    EXPECT_EQ(Screen().FindChild("Frame/FriendsResults")->ChildCount(), 0u);
}

}  // namespace
}  // namespace baize::table::testing

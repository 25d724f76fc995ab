/*
 * Extends the lobby fixture with what the card tests share: missing bindings, templates, the
 * English vocabulary, a canvas and a recorder for "not enough chips" offers. The constructor sets
 * this up in order, and a test then fills models, shows a content by name and reads or taps its
 * cards through the static helpers. The helpers work on the live object tree, so they see its
 * current state and need the content to still exist.
 */
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/format/ScreenDataModel.h"
#include "common/spawn/SceneObjectHelper.h"
#include "core/models/BlockInputModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/GamesInfoModel.h"
#include "core/models/OnlyOnePressedButtonModel.h"
#include "core/models/PlayerInventoryModel.h"
#include "core/shop/NotEnoughResourcesVO.h"
#include "core/signals/AnalyticsSignals.h"
#include "core/signals/ShopSignals.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/world/Screen.h"
#include "lobby/cards/CardTemplates.h"
#include "lobby/screen/LobbyFixture.h"
#include "shell/localization/IVocabularyService.h"

namespace baize::lobby::testing {

// The lobby's root with the card and list templates, the games info, a screen of a chosen
// size, and a canvas to show lists on.
class CardsFixture : public LobbyFixture {
protected:
    // Bindings and templates come first, then the texts, then the canvas. Deriving fixtures can
    // rely on all of it in their own constructor bodies.
    CardsFixture() {
        auto& injector = context.GetInjector();
        using inject::Scope;
        BindIfMissing<core::GamesInfoModel>();
        BindIfMissing<core::OnlyOnePressedButtonModel>();
        BindIfMissing<core::BlockInputModel>();
        BindIfMissing<core::FeaturesAvailabilityModel>();
        BindIfMissing<core::NotHaveEnoughtGCSignal>();
        BindIfMissing<core::MatchingProgressSignal>();
        if (!injector.HasBinding<common::ScreenDataModel>()) {
            // The callback reads the `screen` member each time the model calls it, so a test can
            // change the size after construction.
            injector.BindValue<common::ScreenDataModel>(
                std::make_shared<common::ScreenDataModel>([this] { return screen; }),
                Scope::CrossContext);
        }
        CardTemplates::Register(engine.Templates());
        // The client's own English texts, so that cards show what players see.
        std::ifstream file(std::string(BAIZE_SOURCE_DIR) +
                           "/resources/Languages/vocabulary_en_us.txt");
        std::stringstream texts;
        texts << file.rdbuf();
        // The asset has to be there before Initialize loads the language that it belongs to.
        root.assets->AddText("Languages/vocabulary_en_us", texts.str());
        Get<shell::IVocabularyService>()->Initialize("en_US");
        engine::Screen::Set(1920, 1080);
        auto& canvasObject = engine.GetScene().CreateObject("Canvas");
        canvasObject.AddRectLayout();
        canvasObject.AddComponent<engine::Canvas>().Refresh();
        canvas = engine::Ref<engine::SceneObject>(canvasObject);
        // The connection is kept in a member so that the listener stays for the whole test. Every
        // offer is appended, and a test that loops has to clear the vector itself.
        offers = Get<core::NotHaveEnoughtGCSignal>()->AddListener(
            [this](std::shared_ptr<shop::NotEnoughResourcesVO> vo) { offered.push_back(vo); });
    }

    template <class T>
    void BindIfMissing() {
        // Leaves an existing binding alone, so whatever the base fixture has bound stays in use.
        auto& injector = context.GetInjector();
        if (!injector.HasBinding<T>()) {
            injector.BindSingleton<T>(inject::Scope::CrossContext);
        }
    }

    // A lobby content, made as the lobby makes it, on the canvas; one frame run.
    engine::SceneObject& ShowContent(const std::string& name) {
        const auto* objectTemplate =
            engine.Templates().Find(std::string(LobbyMiddleController::kContentFolder) + name);
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_NE(objectTemplate, nullptr) << name;
        auto& content = common::SceneObjectHelper::InstantiateWithSubTemplates(
            *objectTemplate, context.GetInjector());
        content.SetParent(canvas.Get(), false);
        // Runs one frame so that work the components do in their first update is finished before
        // the test looks.
        driver.RunFrame();
        return content;
    }

    // The cards of a shown list, in order, by their placeholder names.
    static std::vector<engine::SceneObject*> Cards(engine::SceneObject& content) {
        // Collects the direct children of "Content", inactive ones included. A test that cares
        // about visibility checks ActiveSelf itself.
        std::vector<engine::SceneObject*> cards;
        auto& row = common::SceneObjectHelper::FindInChildren(content, "Content");
        for (size_t i = 0; i < row.ChildCount(); ++i) {
            cards.push_back(&row.Child(i));
        }
        return cards;
    }
    // Returns null when no card has the name. The tests dereference the result directly, so a
    // wrong name ends in a crash and not in a failed expectation.
    static engine::SceneObject* Card(engine::SceneObject& content, const std::string& name) {
        for (engine::SceneObject* card : Cards(content)) {
            if (card->Name() == name) {
                return card;
            }
        }
        return nullptr;
    }
    // Invokes the click event directly, without pointer input or hit testing. Even a hidden or
    // inactive card gets the click, which lets tests check that the controllers themselves refuse
    // it.
    static void Tap(engine::SceneObject& card) {
        card.GetComponent<engine::Button>()->OnClick().Invoke();
    }
    // The texts shown on a card, active ones only, in tree order.
    static std::vector<std::string> Texts(engine::SceneObject& card) {
        std::vector<std::string> texts;
        // Passing false leaves out inactive objects, so a text that exists but is hidden does not
        // count as shown.
        for (auto* text : card.GetComponentsInChildren<engine::Text>(false)) {
            if (!text->GetText().empty()) {
                texts.push_back(text->GetText());
            }
        }
        return texts;
    }
    // Compares whole texts: "100" does not match a label that reads "Players online: 100".
    static bool Shows(engine::SceneObject& card, const std::string& text) {
        for (const std::string& t : Texts(card)) {
            if (t == text) {
                return true;
            }
        }
        return false;
    }

    // Back to LOGIN by the ways the table has, for the next case of a table.
    void BackToLogin() {
        auto& fsm = AppState().FSM();
        // Each round takes the first transition the current state allows, trying LOGOUT before the
        // others, and then looks at the state again. The limit of ten ends the loop if the
        // transitions lead round in a circle.
        for (int guard = 0; guard < 10 && State() != core::AppStates::LOGIN; ++guard) {
            for (auto t : {core::AppTransitions::LOGOUT, core::AppTransitions::GO_BACK,
                           core::AppTransitions::GO_TO_LOBBY}) {
                if (fsm.CanChangeState(t)) {
                    fsm.ChangeState(t);
                    break;
                }
            }
        }
        // This ASSERT leaves only the helper, not the calling test, which goes on with a recorded
        // failure.
        ASSERT_EQ(State(), core::AppStates::LOGIN);
    }

    // The player's level and experience in a game.
    void SetLevel(core::GameTypes game, int level, int xp = 0) {
        auto& stats = Get<core::PlayerGamestateModel>()->GameStatisticsModel()[game];
        stats.Level = level;
        stats.Xp = xp;
    }
    void SetGamechips(std::int64_t chips) {
        Get<core::PlayerGamestateModel>()->PlayerInventoryModel().Gamechips.SetValue(chips);
    }

    common::ScreenInfo screen{1920, 1080, 96.0f};
    engine::Ref<engine::SceneObject> canvas;
    // Offers received so far, oldest first.
    std::vector<std::shared_ptr<shop::NotEnoughResourcesVO>> offered;

private:
    // Declared last, so it is destroyed before `offered`, which its listener writes to.
    engine::Connection offers;
};

}  // namespace baize::lobby::testing

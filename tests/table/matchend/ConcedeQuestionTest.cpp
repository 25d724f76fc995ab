/*
 * Runs the concede question from the signal that asks for it to the message sent to the server.
 * The constructor adds the dialog builder and the signals it works with to the root injector, then
 * starts a game. The test asks twice, answering no and then yes, and compares the confirmations
 * heard with the surrender messages sent.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "shell/dialogs/DialogTemplates.h"
#include "shell/dialogs/ModalWindowConstructor.h"
#include "table/matchend/MatchEndFixture.h"

namespace baize::table::testing {
namespace {

// The concede question on the online table, with the dialog builder the loader makes.
class ConcedeQuestionTest : public MatchEndFixture {
protected:
    ConcedeQuestionTest() {
        UseVocabulary();
        auto& r = root.Injector();
        r.BindSingleton<core::CloseTopWindowSignal>(inject::Scope::CrossContext);
        r.BindSingleton<core::CloseSettingsSignal>(inject::Scope::CrossContext);
        shell::DialogTemplates::Register(root.engine.Templates());
        auto& object = root.engine.GetScene().Instantiate(
            *root.engine.Templates().Find(shell::DialogTemplates::kConstructor));
        auto* constructor = object.GetComponent<shell::ModalWindowConstructor>();
        constructor->InjectWith(r);
        // The scene object owns the component, so the shared pointer gets a deleter that does
        // nothing; a normal one would destroy the component a second time.
        r.BindValue<shell::ModalWindowConstructor>(
            std::shared_ptr<shell::ModalWindowConstructor>(constructor,
                                                           [](shell::ModalWindowConstructor*) {}),
            inject::Scope::CrossContext);
        connections +=
            r.Get<core::CloseSettingsSignal>()->AddListener([this] { ++settingsClosed; });
        connections += r.Get<core::ConcedeConfirmedSignal>()->AddListener([this] { ++confirmed; });
        FirstLayout();
        Go({T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY});
    }

    std::vector<engine::Button*> Buttons() {
        return opened.at(0)->SceneObject()->GetComponentsInChildren<engine::Button>(true);
    }
    // Counts the surrender messages sent so far; the comparison adds 1 for a match and 0
    // otherwise.
    int Surrenders() const {
        int n = 0;
        for (const auto& [name, body] : scripted->sent) {
            n += name == "surrender";
        }
        return n;
    }

    int settingsClosed = 0;
    int confirmed = 0;
    engine::ConnectionSet connections;
};

TEST_F(ConcedeQuestionTest, NoThenYesInThatOrderAndOnlyYesConcedes) {
    root.Injector().Get<core::ShowConcedeWindowSignal>()->Dispatch();
    // Asking the question also closes the settings, once for this request.
    EXPECT_EQ(settingsClosed, 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->Type(), shell::Window::MODAL);
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    // The first button is no: it must neither confirm nor send anything.
    buttons[0]->OnClick().Invoke();
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(Surrenders(), 0);

    root.Injector().Get<core::ShowConcedeWindowSignal>()->Dispatch();
    ASSERT_EQ(opened.size(), 2u);
    // The list of opened windows keeps the first dialog, so the second is at index 1 and
    // Buttons(), which reads index 0, would return the old buttons.
    auto again = opened[1]->SceneObject()->GetComponentsInChildren<engine::Button>(true);
    ASSERT_EQ(again.size(), 2u);
    again[1]->OnClick().Invoke();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(Surrenders(), 1);
}

}  // namespace
}  // namespace baize::table::testing

/*
 * Loads the lobby template, then the card templates one after another, and instantiates the lobby
 * last. A missing card is logged and the loop goes on, whereas a missing lobby ends the task
 * early.
 */
#include "core/tasks/CreateLobbyPreloaderTask.h"

#include "common/spawn/SceneObjectHelper.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/routine/Waits.h"

namespace baize::core {

namespace {
// Loaded while the loading screen shows, so the lobby's cards are ready; not used here.
constexpr const char* kCardTemplates[] = {
    "Prefabs/Lobby/ProperLobby/LobbyCardBase",
    "Prefabs/Lobby/ProperLobby/StakeCardBackContent",
    "Prefabs/Lobby/ProperLobby/StakeCardFrontContent",
};
}  // namespace

engine::Routine CreateLobbyPreloaderTask::TaskRoutine() {
    auto lobby = LoadTemplate(kTemplate);
    co_await lobby;
    for (const char* path : kCardTemplates) {
        auto card = std::make_shared<TemplateRequest>(Engine->Templates(), path);
        co_await card;
        if (!card->Asset()) {
            engine::Log::Error("Loader task: template not found: ", path);
        }
    }
    // Makes the lobby's request the current one before CompleteIfMissing and Asset() are called,
    // so that both concern the lobby and not a card.
    resourceRequest = lobby;
    if (CompleteIfMissing()) {
        co_return;
    }
    Guarded([this] {
        auto& copy = Engine->GetScene().Instantiate(*Asset());
        copy.SetLocalPosition({0.0f, 0.0f, 0.0f});
        common::SceneObjectHelper::BindInstances(copy);
    });
    OnTaskDone();
    co_await engine::NextFrame{};
}

}  // namespace baize::core

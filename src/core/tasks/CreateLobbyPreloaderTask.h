#pragma once

#include "core/loader/AbstractTemplatePreloaderTask.h"

namespace baize::core {

// Creates the lobby scene after loading the card templates it uses.
class CreateLobbyPreloaderTask : public AbstractTemplatePreloaderTask {
public:
    static constexpr const char* kTemplate = "Prefabs/Lobby/LobbyScene";

    engine::Routine TaskRoutine() override;
};

}  // namespace baize::core

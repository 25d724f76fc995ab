#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::engine {
class Engine;
}
namespace baize::inject {
class Injector;
}

namespace baize::session {

// Until there is a lobby scene to carry them, the automatic login and the connectivity dialog
// live on an object "LoginControllers" under the root object, made once the loading has ended.
class AddLoginControllersCommand : public inject::Command {
public:
    static constexpr const char* kObjectName = "LoginControllers";
    static constexpr const char* kLobbyScene = "Prefabs/Lobby/LobbyScene";

    std::shared_ptr<engine::Engine> Engine;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

}  // namespace baize::session

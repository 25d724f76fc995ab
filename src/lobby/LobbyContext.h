#pragma once

#include "inject/Context.h"

namespace baize::lobby {

// The lobby scene's child context: the find-game service of the lobby, its start and close
// signals and the three commands that open a table. Started at the end of construction; on
// start it spawns the view's tree with its injector and announces itself on the next frame.
class LobbyContext final : public inject::Context {
public:
    explicit LobbyContext(inject::ContextView& view);
    ~LobbyContext() override;

protected:
    void MapBindings() override;
    void Launch() override;
};

}  // namespace baize::lobby

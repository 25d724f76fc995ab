/*
 * Ties the lobby context to the component's life: Start creates it unless one is already set, and
 * OnDestroy drops it. If construction throws, the error is logged and the view stays without a
 * context.
 */
#include "lobby/LobbyContextView.h"

#include "engine/log/Log.h"
#include "lobby/LobbyContext.h"

namespace baize::lobby {

std::unique_ptr<engine::Component> LobbyContextView::Clone() const {
    // A copy is a fresh view without a context.
    return std::make_unique<LobbyContextView>();
}

void LobbyContextView::Start() {
    if (GetContext()) {
        return;
    }
    try {
        SetContext(std::make_shared<LobbyContext>(*this));
    } catch (const std::exception& error) {
        engine::Log::Error("The lobby context did not start: ", error.what());
    }
}

void LobbyContextView::OnDestroy() {
    SetContext(nullptr);
}

}  // namespace baize::lobby

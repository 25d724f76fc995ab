#pragma once

#include "engine/scene/Component.h"

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::lobby {

// The lobby scene and its login panel, built in code.
class LobbyTemplates {
public:
    static constexpr const char* kLobbyScene = "Prefabs/Lobby/LobbyScene";
    static constexpr const char* kLoginPanel = "Prefabs/Lobby/Content/LoginPanel";

    static void Register(engine::TemplateRegistry& registry);
};

// A link button of the login panel: a click opens the terms of service or the privacy policy,
// whichever controller sits beside it.
class LegalLinkButton : public engine::Cloneable<LegalLinkButton, engine::Component> {
protected:
    void Start() override;
};

}  // namespace baize::lobby

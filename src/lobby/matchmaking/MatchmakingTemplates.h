#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::lobby {

// The matchmaking content and its avatar, gamechip and prize-view templates, built in code.
class MatchmakingTemplates {
public:
    static constexpr const char* kMatchmaking = "Prefabs/Lobby/Content/Matchmaking";
    static constexpr const char* kAvatar = "Prefabs/Lobby/Matchmaking/PlayerAvatar";
    static constexpr const char* kGamechip = "Prefabs/Lobby/Matchmaking/FlyingGamechip";
    static constexpr const char* kPrizeView = "Prefabs/Lobby/Matchmaking/PrizeView";

    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace baize::lobby

#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::table {

// One side's avatar on the online table's canvas, built in code with procedural art: picture,
// turn ring, concede mark, nick and level, driven by the model its spawner's selector hands it.
class AvatarTemplates {
public:
    static constexpr const char* kGameplayAvatar =
        "Prefabs/Table/Multiplayer/Avatar/GameplayAvatar";

    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace baize::table

#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::table {

// The result screen and its blocks, built in code with procedural art.
class ResultScreenTemplates {
public:
    static constexpr const char* kFriendsBlock =
        "Prefabs/Table/Multiplayer/ResultsScreen/FriendsResults";

    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace baize::table

#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::table {

// The object templates of the online table.
class MultiplayerTableTemplates {
public:
    // The screen the lobby opens for a match: the table's context, its server link's controller
    // and the screen's slide. The table itself is built under it on the server's first layout.
    static constexpr const char* kConnection =
        "Prefabs/Table/Multiplayer/MultiplayerTableConnection";

    static void Register(engine::TemplateRegistry& templates);
};

}  // namespace baize::table

#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

// The online table's heads-up display under its main canvas (laid out for 1920 x 1080): both
// players' avatars with their turn clocks at the top corners, the next-ball indicator between
// them, the snooker point displays, the between-games fade and the turn blinker.
class OnlineHudTemplates {
public:
    static constexpr const char* kPlayerAvatar = "Prefabs/Table/Multiplayer/PlayerAvatar";
    static constexpr const char* kOpponentAvatar = "Prefabs/Table/Multiplayer/OpponentAvatar";
    static constexpr const char* kPointDisplays = "Prefabs/Table/Multiplayer/PointDisplays";
    static constexpr const char* kPlayerAvatarSpawner = "PlayerAvatarSpawner";
    static constexpr const char* kOpponentAvatarSpawner = "OpponentAvatarSpawner";
    static constexpr const char* kNextBall = "NextBallContainer";
    static constexpr const char* kPointDisplaysSpawner = "PointDisplaysSpawner";
    static constexpr const char* kBetweenGames = "BetweenGamesShade";
    static constexpr const char* kBlinker = "TurnBlinker";

    static void Register(engine::TemplateRegistry& templates);
    static void Build(engine::SceneObject& canvas, const engine::TemplateRegistry& templates);
    // The practice table's canvas shot controls: input gate, strength meter, fine-aim wheel and
    // spin panel.
    static void BuildShotControls(engine::SceneObject& canvas,
                                  const engine::TemplateRegistry& templates);
};

}  // namespace baize::table

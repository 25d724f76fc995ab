/*
 * Holds the string keys and card size for the lobby's card templates, plus one static function
 * that takes the template registry. Everything is static, so the constants can be used without
 * creating an object. The keys come in two kinds that must not be mixed: full paths that begin
 * with "Prefabs/", and bare content names that need their folder put in front.
 */
#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::lobby {

// The lobby's card, its face contents and the game, mode and stake lists, built in code.
class CardTemplates {
public:
    static constexpr const char* kCardBase = "Prefabs/Lobby/ProperLobby/LobbyCardBase";
    static constexpr const char* kStakeFront = "Prefabs/Lobby/ProperLobby/StakeCardFrontContent";
    static constexpr const char* kStakeBack = "Prefabs/Lobby/ProperLobby/StakeCardBackContent";
    // Unlike its neighbours this ends in a slash: it is a prefix, and a content name has to be
    // appended to form a key.
    static constexpr const char* kGameContent = "Prefabs/Lobby/ProperLobby/GameCardContent/";
    static constexpr const char* kModeContent = "Prefabs/Lobby/ProperLobby/ModeCardContent";
    static constexpr const char* kModifierIcon = "Prefabs/Lobby/ProperLobby/StakeModifierIcon";
    static constexpr const char* kRuleRow = "Prefabs/Lobby/ProperLobby/StakeRuleRow";
    static constexpr const char* kCardList = "Prefabs/Lobby/ProperLobby/CardList";
    static constexpr const char* kModeList = "Prefabs/Lobby/ProperLobby/ModeCardList";
    static constexpr const char* kStakeList = "Prefabs/Lobby/ProperLobby/StakeCardList";

    // The content names under "Prefabs/Lobby/Content/".
    static constexpr const char* kGameList = "GameList";
    static constexpr const char* kGameModes = "GameModes";
    static constexpr const char* kSnookerGameModes = "SnookerGameModes";
    static constexpr const char* kStakes = "Stakes";
    static constexpr const char* kSnookerStakes = "SnookerStakes";
    static constexpr const char* kSnookerExpertStakes = "SnookerExpertStakes";
    static constexpr const char* kSnookerSixStakes = "SnookerSixStakes";
    static constexpr const char* kCupStakes = "CupStakes";
    static constexpr const char* kSnookerCupStakes = "SnookerCupStakes";

    // 300 by 420 is a 5:7 card; changing one value alone changes its proportions.
    static constexpr float kCardWidth = 300.0f;
    static constexpr float kCardHeight = 420.0f;

    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace baize::lobby

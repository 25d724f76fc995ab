#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "core/models/GameConfigData.h"
#include "core/types/GameTypes.h"
#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class ConfigModel;
class ScratchModel;
}  // namespace baize::core

namespace baize::lobby {

// The configuration's level thresholds, ranked and cup stakes of the five games, the 8-ball cup
// levels and the scratch-card prizes, in that order. The first missing or malformed value ends
// the parse (logged, naming it); what was written before stays.
class ParseGameConfigCommand : public inject::Command {
public:
    // The games of the configuration by key, in the order they are read.
    static constexpr std::array<std::pair<std::string_view, core::GameTypes>, 5> GameKeys = {{
        {"snooker", core::GameTypes::Snooker},
        {"pool8uk", core::GameTypes::Billiard8UK},
        {"pool9", core::GameTypes::Billiard9},
        {"pool8", core::GameTypes::Billiard8},
        {"pool14", core::GameTypes::Billiard14},
    }};
    // Level numbers from this one on are not levels.
    static constexpr int LevelLimit = 100;

    void SetPayload(const std::shared_ptr<const nlohmann::json>& data) { Data = data; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    // One table object ("prize", "rank", "turn", "cost", "time", "tricks_allowed",
    // "pocket_declaration", "show_ruler"; "subtype" and "xp_needed" optional). LevelNeeded is
    // left 0. ConfigDocumentError names the value at `path` that is missing or malformed.
    static core::TableConfigData ReadTable(const nlohmann::json& table, std::string_view path);

    std::shared_ptr<const nlohmann::json> Data;
    std::shared_ptr<core::ConfigModel> ConfigModel;
    std::shared_ptr<core::ScratchModel> ScratchModel;

private:
    void ReadLevels(const nlohmann::json& root);
    // Stakes of each game under `games` into `target`, levels from the game's thresholds.
    void ReadStakes(const nlohmann::json& games, std::string_view path,
                    std::map<core::GameTypes, core::GameConfigData>& target);
    // False (logged) when an 8-ball cup stake has no ranked stake of the same id.
    bool CopyEightBallCupLevels();
    void ReadScratchCards(const nlohmann::json& root);
};

}  // namespace baize::lobby

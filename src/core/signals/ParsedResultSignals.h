#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "inject/Signal.h"
#include "net/json/JSON.h"

namespace baize::core {

// Parsed replies and model notices. The four counter signals (gamechips, gold, power-ups,
// scratch cards) are declared next to PlayerInventoryModel, which raises them.

class GameConfigResultSignal : public inject::Signal<std::shared_ptr<const nlohmann::json>> {};
class GameStateResultSignal : public inject::Signal<std::string> {};
class GamesInfoResultSignal : public inject::Signal<std::string> {};
class ParsePlayerInfoSignal : public inject::Signal<std::shared_ptr<const net::JSON>> {};
class ParsePlayerProfileSignal : public inject::Signal<std::shared_ptr<const net::JSON>> {};
class ParseSocialFriendsSignal : public inject::Signal<std::shared_ptr<const net::JSON>> {};
class PlayerInfoUpdatedSignal : public inject::Signal<> {};
class FeaturesParsedSignal : public inject::Signal<> {};
class ChangeLanguageSignal : public inject::Signal<std::string> {};
class FinishedParsingTotalWinningsSignal : public inject::Signal<> {};

}  // namespace baize::core

#pragma once

#include <functional>

#include "inject/Signal.h"

namespace baize::core {

// The lobby context has started (one frame after) and is being used.
class LobbyStartSignal : public inject::Signal<> {};
// The lobby opens the online, the practice or the tutorial table.
class CreateTableSignal : public inject::Signal<> {};
class OpenPracticeSignal : public inject::Signal<> {};
class OpenTutorialSignal : public inject::Signal<> {};
// Shared: the cup flow enters the bracket.
class EnterTournamentSignal : public inject::Signal<> {};
// Shared: the notice of achievements waiting to be seen; the action runs when it closes.
class ShowPendingAchievementsScreenSignal : public inject::Signal<std::function<void()>> {};

}  // namespace baize::core

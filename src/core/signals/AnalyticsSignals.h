#pragma once

#include "inject/Signal.h"

namespace baize::core {

// Matchmaking: the screen opened, an opponent was found, the screen was left, or the search
// failed or the game was cancelled.
enum class MatchingProgress { Started, Success, Aborted, Cancelled };

// A cup: its connection opened or closed, it started, a cup match was lost or won.
enum class TournamentProgress { Signed_In, Signed_Out, Started, Eliminated, Won };

// Signals that exist for analytics only; their senders live in several folders.
class MatchingProgressSignal : public inject::Signal<MatchingProgress> {};
class TournamentProgressSignal : public inject::Signal<TournamentProgress> {};
// An online match raised the player's level by this many levels (at least 1).
class PlayerLevelUpSignal : public inject::Signal<int> {};

}  // namespace baize::core

/*
 * Declares the signals for searching for a game, failing to create a table and reconnecting to
 * one. The reconnect attempt and its progress carry the same payload type, but the failure carries
 * none, so its listeners must already hold any table details they need.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/signals/ForeignPayloads.h"
#include "core/signals/SignalVOs.h"
#include "inject/Signal.h"

namespace baize::core {

class FindGameSuccessSignal : public inject::Signal<std::shared_ptr<lobby::FindGameSuccessData>> {};
class FindGameSearchingSignal : public inject::Signal<> {};
class FindGameFailSignal : public inject::Signal<> {};
class CouldntCreateTableSignal : public inject::Signal<> {};
// The lobby context is closing.
class LobbyCloseSignal : public inject::Signal<> {};
class TryReconnectToTableSignal : public inject::Signal<std::shared_ptr<ReconnectToTableVO>> {};
class ReconnectingToTableSignal : public inject::Signal<std::shared_ptr<ReconnectToTableVO>> {};
class FailReconnectingToTableSignal : public inject::Signal<> {};
// Text and an action; test the action before calling it, as a std::function can be empty.
class ShowReconnectWindowSignal : public inject::Signal<std::string, std::function<void()>> {};

// Not shared: bound by the multiplayer table context (sender id, message id).
class DisplayChatMessage : public inject::Signal<std::int32_t, std::string> {};

}  // namespace baize::core

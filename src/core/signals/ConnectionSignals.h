/*
 * Gives connection trouble, logout and guest conversion events their own signal classes. The
 * player service, table and cup issues share the ErrorTypes payload, which holds only the reason,
 * so the class alone tells which connection is meant.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/format/LoginTypes.h"
#include "core/signals/ErrorTypes.h"
#include "inject/Signal.h"
#include "net/json/JSON.h"
#include "net/vosk/VoskSignals.h"

namespace baize::core {

// The five connection-event signals (VoskConnectedSignal ...) are the networking library's,
// from net/vosk/VoskSignals.h.

class PlayerServiceConnectionIssueSignal : public inject::Signal<ErrorTypes> {};
class TableConnectionIssueSignal : public inject::Signal<ErrorTypes> {};
class CupConnectionIssueSignal : public inject::Signal<ErrorTypes> {};
class ShowLostConnectionWindowSignal : public inject::Signal<> {};
class ShowWaitingWindowSignal : public inject::Signal<std::string> {};
// The JSON is shared as const, so one listener cannot change through it what another reads. The
// action may be an empty std::function, and calling an empty one throws std::bad_function_call.
class ShowMaintenanceSignal
    : public inject::Signal<std::shared_ptr<const net::JSON>, std::function<void()>> {};
class LogoutRequestedSignal : public inject::Signal<> {};
class LoggedOutFromVoskSignal : public inject::Signal<> {};
class DeleteAccountRequestedSignal : public inject::Signal<> {};
class SucceedConvertGuestSignal : public inject::Signal<common::LoginTypes> {};
class FailConvertGuestSignal : public inject::Signal<common::LoginTypes> {};
class ShowConvertGuestWindowSignal : public inject::Signal<> {};
class ShowConversionAwardWindowSignal : public inject::Signal<> {};
class CollectConversionAwardBonusSignal : public inject::Signal<> {};

}  // namespace baize::core

#pragma once

#include <string>

#include "inject/Signal.h"
#include "net/client/ClientEvents.h"

namespace baize::net {

class VoskService;

class VoskConnectedSignal : public inject::Signal<VoskService*, ConnectionStatusArgs> {};
class VoskDisonnectedSignal : public inject::Signal<VoskService*, ConnectionStatusArgs> {};
class VoskReconnectionBeginSignal : public inject::Signal<VoskService*, ConnectionStatusArgs> {};
class VoskReconnectionSuccessSignal : public inject::Signal<VoskService*, ConnectionStatusArgs> {};
class VoskReconnectionTimeoutSignal : public inject::Signal<VoskService*, ConnectionStatusArgs> {};

// The signal a game-state message name is routed to; it carries the raw JSON text.
using MessageSignal = inject::Signal<std::string>;

}  // namespace baize::net

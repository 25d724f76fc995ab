/*
 * Gives application start, loading and focus events a class each, so they stay distinct although
 * nearly all carry no payload.
 */
#pragma once

#include <memory>

#include "core/signals/ForeignPayloads.h"
#include "inject/Signal.h"

namespace baize::core {

// Application flow. ChangeStateSignal is declared with the state model (core/state).

class RootStartSignal : public inject::Signal<> {};
class MapRootSoundSignal : public inject::Signal<> {
public:
    static constexpr bool kRootOnly = true;
};
class LoadingStartedSignal : public inject::Signal<> {};
class LoadingFinishedSignal : public inject::Signal<> {};
class HidePreloaderImageSignal : public inject::Signal<> {};
class FirstTimeLobbySeenSignal : public inject::Signal<> {};
class AppInFocusSignal : public inject::Signal<> {};
class AppOutOfFocusSignal : public inject::Signal<> {};
// The payload class is only forward-declared here, which a shared pointer allows; a handler that
// reads it must include the full definition.
class AppOpenedFromNotificationSignal
    : public inject::Signal<std::shared_ptr<shell::NotificationData>> {};

}  // namespace baize::core

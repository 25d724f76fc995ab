#pragma once

#include "core/models/LoginProviders.h"
#include "core/signals/LoginSignals.h"
#include "inject/Signal.h"

namespace baize::session {

// A login provider: signs the player in, sets the login flags and knows how to sign out.
class ILoginService {
public:
    virtual ~ILoginService() = default;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual core::LoginProviders LoginProvider() const = 0;
};

// An interactive provider's outcomes; each exposes its own typed signals through these.
class ILoginEventService {
public:
    virtual ~ILoginEventService() = default;
    virtual inject::Signal<core::LoginSuccededData>& LoginSuccededSignal() = 0;
    virtual inject::Signal<>& LoginFailedSignal() = 0;
    // Never raised: a cancelled sign-in is reported as a failure.
    virtual inject::Signal<>& LoginCanceledSignal() = 0;
};

}  // namespace baize::session

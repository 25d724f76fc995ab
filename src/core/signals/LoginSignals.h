#pragma once

#include <string>

#include "inject/Signal.h"

namespace baize::core {

// What a provider reports on a successful sign-in: its own user id and access token.
struct LoginSuccededData {
    std::string UserId;
    std::string AccessToken;
};

// The stages of a login as the login analytics report them.
enum class LoginStatuses { Attempt = 0, Failed = 1, Canceled = 2, Success = 3, Logout = 4 };

// Requests of a login, one per provider; the login buttons and the automatic login dispatch them.
class FakeVoskLoginRequestedSignal : public inject::Signal<> {};
class WebGLLoginRequestedSignal : public inject::Signal<> {};
class VoskLoginViaGuestRequestedSignal : public inject::Signal<> {};
class VoskLoginViaFacebookRequestedSignal : public inject::Signal<> {};
class VoskLoginViaSidRequestedSignal : public inject::Signal<> {};
class VoskLoginViaAppleRequestedSignal : public inject::Signal<> {};
class VoskLoginViaGoogleRequestedSignal : public inject::Signal<> {};

// An interactive sign-in has started.
class StartLogingSignal : public inject::Signal<> {};

// The outcomes of the interactive providers. The cancel signals exist for the listeners that
// wait on all three; a cancelled sign-in is reported as a failure.
class FacebookLoginSuccededSignal : public inject::Signal<LoginSuccededData> {};
class FacebookLoginCanceledSignal : public inject::Signal<> {};
class FacebookLoginFailedSignal : public inject::Signal<> {};
class AppleLoginSuccededSignal : public inject::Signal<LoginSuccededData> {};
class AppleLoginCanceledSignal : public inject::Signal<> {};
class AppleLoginFailedSignal : public inject::Signal<> {};
class GoogleLoginSuccededSignal : public inject::Signal<LoginSuccededData> {};
class GoogleLoginCanceledSignal : public inject::Signal<> {};
class GoogleLoginFailedSignal : public inject::Signal<> {};

// A stage of a login with the provider's name ("GUEST", "FACEBOOK" ...).
class LoginStatusSignal : public inject::Signal<LoginStatuses, std::string> {};

// The first game state of a login has been parsed and "set_social_info" sent.
class LoginFlowFinishedSignal : public inject::Signal<> {};

}  // namespace baize::core

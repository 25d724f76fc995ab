/*
 * Plays the Sign in with Apple dialog and state queries from a script that the test can change at
 * any time. A request made to a manager is recorded, its outcome is fixed at once and an answer is
 * queued; Update then runs the queued answers in order. The test and every manager share one
 * Script, so counters and recorded queries add up across managers.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/login/IAppleSignIn.h"

namespace baize::platform {

// Sign in with Apple for tests: the stored credential states and the next dialog's outcome
// are set by the test; answers come from the manager's Update(), as on the phone.
class ScriptedAppleSignIn final : public IAppleSignIn {
public:
    // The first three settings are inputs from the test; the rest is what the managers record.
    struct Script {
        bool supported = true;
        // The state of a user id; an error text when the query fails.
        std::function<std::variant<AppleCredentialState, std::string>(const std::string&)>
            credentialState = [](const std::string&) { return AppleCredentialState::NotFound; };
        // The dialog's outcome: a credential, or an error text.
        std::variant<AppleCredential, std::string> nextLogin = std::string("cancelled");
        std::vector<std::string> stateQueries;
        int logins = 0;
        int updates = 0;
    };

    // Shared ownership lets a manager go on using the script after this object is destroyed.
    std::shared_ptr<Script> script = std::make_shared<Script>();

    bool IsCurrentPlatformSupported() const override { return script->supported; }
    std::unique_ptr<IAppleAuthManager> CreateManager() override {
        // Support is read when a manager is asked for; clearing the flag later does not affect
        // managers that already exist.
        return script->supported ? std::make_unique<Manager>(script) : nullptr;
    }

private:
    class Manager final : public IAppleAuthManager {
    public:
        explicit Manager(std::shared_ptr<Script> script) : script_(std::move(script)) {}

        void Update() override {
            ++script_->updates;
            // The queue is moved out first because an answer may make a new request. That request
            // lands in pending_ and waits for the next Update, and the loop's iterators stay
            // valid.
            auto pending = std::move(pending_);
            pending_.clear();
            for (auto& answer : pending) {
                answer();
            }
        }
        void GetCredentialState(const std::string& userId,
                                std::function<void(AppleCredentialState)> onState,
                                std::function<void(const std::string&)> onError) override {
            script_->stateQueries.push_back(userId);
            // Evaluated at the request, so replacing credentialState before the next Update does
            // not alter this answer.
            auto outcome = script_->credentialState(userId);
            pending_.push_back(
                [outcome, onState = std::move(onState), onError = std::move(onError)] {
                    // Exactly one of the two callbacks runs, and it must not be empty, since
                    // calling an empty std::function throws.
                    if (const auto* state = std::get_if<AppleCredentialState>(&outcome)) {
                        onState(*state);
                    } else {
                        onError(std::get<std::string>(outcome));
                    }
                });
        }
        void LoginWithAppleId(bool, bool, std::function<void(const AppleCredential&)> onCredential,
                              std::function<void(const std::string&)> onError) override {
            ++script_->logins;
            // A copy, so nextLogin stays set and answers later logins as well until the test
            // replaces it.
            auto outcome = script_->nextLogin;
            pending_.push_back(
                [outcome, onCredential = std::move(onCredential), onError = std::move(onError)] {
                    if (const auto* credential = std::get_if<AppleCredential>(&outcome)) {
                        onCredential(*credential);
                    } else {
                        onError(std::get<std::string>(outcome));
                    }
                });
        }

    private:
        std::shared_ptr<Script> script_;
        std::vector<std::function<void()>> pending_;
    };
};

}  // namespace baize::platform

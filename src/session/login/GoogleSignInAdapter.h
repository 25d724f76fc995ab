#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/root/ClientBootstrap.h"
#include "engine/scene/Component.h"
#include "platform/messaging/IMessageReceiver.h"

namespace baize::platform {
class IGoogleSignInBridge;
}

namespace baize::session {

// The platform side of the Google sign-in, as the login needs it.
class IGoogleSignInAdapter {
public:
    virtual ~IGoogleSignInAdapter() = default;
    virtual void Init(const std::string& key, const std::string& objectName) = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    // Asked of the bridge at each call.
    virtual std::string GetPhotoUrl() = 0;
    virtual std::string GetGivenName() = 0;
};

// The adapter over this platform's sign-in bridge.
class GoogleSignInAdapterDesktop final : public IGoogleSignInAdapter {
public:
    explicit GoogleSignInAdapterDesktop(std::shared_ptr<platform::IGoogleSignInBridge> bridge)
        : bridge_(std::move(bridge)) {}
    void Init(const std::string& key, const std::string& objectName) override;
    void Login() override;
    void Logout() override;
    std::string GetPhotoUrl() override;
    std::string GetGivenName() override;

private:
    std::shared_ptr<platform::IGoogleSignInBridge> bridge_;
};

// Receives the bridge's answers; it sits on the root object ("RootObject"), which the bridge
// answers by name. The adapter and the listeners are shared by every user of the sign-in.
class GoogleSignInAdapter : public engine::Cloneable<GoogleSignInAdapter>,
                            public platform::IMessageReceiver {
public:
    static constexpr const char* kObjectName = core::ClientBootstrap::kRootObjectName;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onGoogleLoginSucceeded(const std::string& userId,
                                            const std::string& accessToken) = 0;
        virtual void onGoogleLoginFailed(const std::string& message) = 0;
    };

    static inline std::shared_ptr<IGoogleSignInAdapter> GoogleSignInAdapterImpl;
    static inline std::vector<Listener*> Listeners;

    // A listener is kept once however often it is added.
    static void AddListener(Listener* listener);
    static void RemoveListener(Listener* listener);

    GoogleSignInAdapter(std::shared_ptr<platform::IGoogleSignInBridge> bridge, std::string clientId)
        : bridge_(std::move(bridge)), clientId_(std::move(clientId)) {}

    bool ReceiveMessage(const std::string& method, const std::string& text) override;

    void ZtGoogleSignIn_LoginSucceeded(const std::string& payload);
    void ZtGoogleSignIn_LoginFailed(const std::string& payload);

protected:
    // Installs the adapter over the bridge and initialises it.
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void NotifyFailed(const std::string& message);

    std::shared_ptr<platform::IGoogleSignInBridge> bridge_;
    std::string clientId_;
    std::shared_ptr<IGoogleSignInAdapter> installed_;
};

}  // namespace baize::session

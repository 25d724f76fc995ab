#pragma once

#include <memory>
#include <string>

namespace baize::platform {
class IHostPageBridge;
}

namespace baize::session {

// The record the host page's share function receives, as JSON in this field order.
struct FacebookShareObject {
    std::string id;
    std::string caption;
    std::string description;
    std::string title;
    std::string button = "Play for Free";

    std::string ToJson() const;
};

// Calls into the page that hosts the browser build, each with one argument.
class NativeWebGLFunction {
public:
    // The page's bridge; without one a call is logged and dropped.
    static void SetBridge(std::shared_ptr<platform::IHostPageBridge> bridge);

    static void Buy(int id);
    static void ShowOfferwall();
    static void ShowAds();
    static void Share(const std::string& id, const std::string& title,
                      const std::string& description, const std::string& caption,
                      const std::string& button);
    // The portal's payments have no behaviour here.
    static void StartZentrigPayments() {}
    static void GetZentrigPayments() {}

private:
    static std::shared_ptr<platform::IHostPageBridge>& Bridge();
};

}  // namespace baize::session

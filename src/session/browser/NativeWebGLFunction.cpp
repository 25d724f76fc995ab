/*
 * Forwards purchases, adverts and sharing from the game to named functions of the page that hosts
 * the browser build. The static methods go through one shared bridge, set with SetBridge, and the
 * local Call helper deals with its absence.
 */
#include "session/browser/NativeWebGLFunction.h"

#include "engine/log/Log.h"
#include "net/json/JSON.h"
#include "platform/hostpage/IHostPageBridge.h"

namespace baize::session {

namespace {

void Call(const std::shared_ptr<platform::IHostPageBridge>& bridge, const char* function,
          const platform::HostPageArgument& argument) {
    if (!bridge) {
        engine::Log::Warning("NativeWebGLFunction: no host page for ", function);
        return;
    }
    bridge->Call(function, argument);
}

}  // namespace

std::string FacebookShareObject::ToJson() const {
    net::JSON record = net::JSON::Create(net::JSON::Type::OBJECT);
    record.AddField("id", id);
    record.AddField("caption", caption);
    record.AddField("description", description);
    record.AddField("title", title);
    record.AddField("button", button);
    return record.Print();
}

std::shared_ptr<platform::IHostPageBridge>& NativeWebGLFunction::Bridge() {
    // A local static is built on first use, so the bridge can be set or read at any point of
    // start-up; it stays empty until SetBridge.
    static std::shared_ptr<platform::IHostPageBridge> bridge;
    return bridge;
}

void NativeWebGLFunction::SetBridge(std::shared_ptr<platform::IHostPageBridge> bridge) {
    Bridge() = std::move(bridge);
}

void NativeWebGLFunction::Buy(int id) {
    Call(Bridge(), "socialApp.buyItem", id);
}

void NativeWebGLFunction::ShowOfferwall() {
    // Call needs an argument, so a plain 1 is passed.
    Call(Bridge(), "socialApp.showOfferwall", 1);
}

void NativeWebGLFunction::ShowAds() {
    Call(Bridge(), "socialApp.showVideoAd", 1);
}

void NativeWebGLFunction::Share(const std::string& id, const std::string& title,
                                const std::string& description, const std::string& caption,
                                const std::string& button) {
    // The struct's order differs from the parameters' order. All five are strings, so a swap would
    // still compile.
    const FacebookShareObject record{id, caption, description, title, button};
    Call(Bridge(), "socialApp.share", record.ToJson());
}

}  // namespace baize::session

/*
 * Looks up one object by name, gathers its components that can receive messages, then passes the
 * method and text to those still alive and enabled, counting the ones that return true. Gathering
 * is finished before the first delivery, because a handler may change the object's component list.
 */
#include "platform/messaging/SceneMessenger.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "platform/messaging/IMessageReceiver.h"

namespace baize::platform {

int SceneMessenger::Send(const std::string& objectName, const std::string& method,
                         const std::string& text) const {
    engine::SceneObject* object = scene_.Find(objectName);
    if (object == nullptr) {
        engine::Log::Warning("SendMessage: no active object named ", objectName, " for ", method);
        return 0;
    }
    // A receiver may destroy components (or the object) while it handles the message.
    std::vector<engine::Ref<engine::Component>> receivers;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        engine::Component& component = object->ComponentAt(i);
        if (dynamic_cast<IMessageReceiver*>(&component) != nullptr) {
            receivers.emplace_back(component);
        }
    }
    int handled = 0;
    for (auto& ref : receivers) {
        engine::Component* component = ref.Get();
        // The reference is empty when an earlier receiver destroyed this component; one that is
        // disabled by now is skipped and not counted.
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (dynamic_cast<IMessageReceiver*>(component)->ReceiveMessage(method, text)) {
            ++handled;
        }
    }
    // Reached also when receivers exist but each returned false or was skipped, so 0 covers both a
    // missing object and an unhandled method.
    if (handled == 0) {
        engine::Log::Warning("SendMessage: ", objectName, " has no receiver for ", method);
    }
    return handled;
}

}  // namespace baize::platform

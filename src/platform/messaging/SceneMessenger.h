#pragma once

#include <string>

namespace baize::engine {
class Scene;
}

namespace baize::platform {

// Delivers a named text message to the components of the first active object with a given
// name (as the phone platforms' bridges reach the game). Main thread only.
class SceneMessenger {
public:
    explicit SceneMessenger(engine::Scene& scene) : scene_(scene) {}

    // The number of components that handled it; a message nobody handles is logged as a
    // warning, naming the object and the method but not the text.
    int Send(const std::string& objectName, const std::string& method,
             const std::string& text) const;

private:
    engine::Scene& scene_;
};

}  // namespace baize::platform

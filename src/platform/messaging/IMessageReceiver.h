#pragma once

#include <string>

namespace baize::platform {

// A scene component that answers named text messages from the platform (a sign-in bridge
// answers this way, by the name of an object and of a method).
class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    // True when this component handles the method.
    virtual bool ReceiveMessage(const std::string& method, const std::string& text) = 0;
};

}  // namespace baize::platform

#pragma once

#include <string>
#include <variant>

namespace baize::platform {

// The one argument of a host-page function: a whole number or a text.
using HostPageArgument = std::variant<int, std::string>;

// The script functions of the page that hosts the browser build, called by name.
class IHostPageBridge {
public:
    virtual ~IHostPageBridge() = default;
    virtual void Call(const std::string& function, const HostPageArgument& argument) = 0;
};

}  // namespace baize::platform

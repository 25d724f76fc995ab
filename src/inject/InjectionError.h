#pragma once

#include <stdexcept>
#include <string>

namespace baize::inject {

// Raised for a wiring fault: a key with no binding, a dependency cycle, a signal bound twice.
class InjectionError : public std::runtime_error {
public:
    explicit InjectionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace baize::inject

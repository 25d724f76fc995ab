#pragma once

#include <stdexcept>

namespace baize::core {

// Raised for a value an operation has no answer for.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace baize::core

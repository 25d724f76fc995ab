#pragma once

#include <stdexcept>
#include <string>

#include "common/format/LoginTypes.h"
#include "core/models/LoginProviders.h"

namespace baize::core {

using common::LoginTypes;

// Raised for a value an operation has no answer for.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class LoginTypesExtensions {
public:
    // "Unknown", "Fake", "FB", "GooglePlus", "Guest", "WebGL", "Apple", "Sid";
    // NotImplementedError for any other value.
    static std::string ToPrettyString(LoginTypes type);
    // The provider of the same name; NotImplementedError for NONE, WEBGL and unknown values.
    static LoginProviders ToLoginProvider(LoginTypes type);
};

}  // namespace baize::core

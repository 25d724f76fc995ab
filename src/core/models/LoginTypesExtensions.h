#pragma once

#include <string>

#include "common/format/LoginTypes.h"
#include "core/models/LoginProviders.h"
#include "core/types/NotImplementedError.h"

namespace baize::core {

using common::LoginTypes;

class LoginTypesExtensions {
public:
    // "Unknown", "Fake", "FB", "GooglePlus", "Guest", "WebGL", "Apple", "Sid";
    // NotImplementedError for any other value.
    static std::string ToPrettyString(LoginTypes type);
    // The provider of the same name; NotImplementedError for NONE, WEBGL and unknown values.
    static LoginProviders ToLoginProvider(LoginTypes type);
};

}  // namespace baize::core

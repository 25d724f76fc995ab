/*
 * Converts a login type into a display label or into the provider enumeration, throwing when there
 * is no counterpart.
 */
#include "core/models/LoginTypesExtensions.h"

namespace baize::core {

namespace {

// Shared by both conversions, so the message alone does not tell which one threw.
constexpr const char* kError = "LoginTypesExtensions:ToPreatyString";

}  // namespace

std::string LoginTypesExtensions::ToPrettyString(LoginTypes type) {
    switch (type) {
    case LoginTypes::NONE:
        return "Unknown";
    case LoginTypes::FAKE:
        return "Fake";
    case LoginTypes::FACEBOOK:
        // Some labels differ from the enumerator names, so they cannot be derived from them.
        return "FB";
    case LoginTypes::GOOGLE:
        return "GooglePlus";
    case LoginTypes::GUEST:
        return "Guest";
    case LoginTypes::WEBGL:
        return "WebGL";
    case LoginTypes::APPLE:
        return "Apple";
    case LoginTypes::SID:
        return "Sid";
    }
    // With no default case above, values outside the enumeration end up here.
    throw NotImplementedError(kError);
}

LoginProviders LoginTypesExtensions::ToLoginProvider(LoginTypes type) {
    switch (type) {
    case LoginTypes::FAKE:
        return LoginProviders::FAKE;
    case LoginTypes::FACEBOOK:
        return LoginProviders::FACEBOOK;
    case LoginTypes::GOOGLE:
        return LoginProviders::GOOGLE;
    case LoginTypes::GUEST:
        return LoginProviders::GUEST;
    case LoginTypes::APPLE:
        return LoginProviders::APPLE;
    case LoginTypes::SID:
        return LoginProviders::SID;
    // These two are known login types but are refused just like unknown values.
    case LoginTypes::NONE:
    case LoginTypes::WEBGL:
        break;
    }
    throw NotImplementedError(kError);
}

}  // namespace baize::core

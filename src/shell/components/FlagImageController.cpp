/*
 * Turns a country code into a sprite name and shows the object only if that name exists. An empty,
 * malformed or unknown code, or missing resources, leaves the name empty, which clears the image
 * and hides the object.
 */
#include "shell/components/FlagImageController.h"

#include <algorithm>

#include "core/assets/ResourcesRepository.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "inject/Injector.h"

namespace baize::shell {

void FlagImageController::Inject(inject::Injector& injector) {
    Resources = injector.TryGet<core::ResourcesRepository>();
}

// Length and case are not checked: "abc" passes. A digit, dot or slash fails, so a code cannot add
// folders to the path it is appended to.
bool FlagImageController::IsCountryCode(const std::string& country) {
    return !country.empty() && std::all_of(country.begin(), country.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

void FlagImageController::SetFlag(const std::string& country) {
    if (!Resources) {
        // Asked before it started: look the resources up where it will be injected.
        if (auto injector = FindInjector(Object())) {
            Inject(*injector);
        }
    }
    auto* image = GetComponent<engine::Image>();
    std::string sprite;
    // An empty code is no error: it hides the flag without a log entry.
    if (!country.empty() && !IsCountryCode(country)) {
        engine::Log::Error("FlagImageController: not a country code: '", country, "'");
    } else if (!country.empty() && Resources && Resources->AssetExists(kFlagsPath + country)) {
        sprite = kFlagsPath + country;
    }
    if (image) {
        image->SetSprite(sprite);
    }
    // Also brings back an object that an earlier call had hidden.
    Object().SetActive(!sprite.empty());
}

}  // namespace baize::shell

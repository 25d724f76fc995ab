/*
 * Keeps two name-to-switch maps, filled separately through one shared insertion helper and
 * consulted in order of precedence. A lookup by type is first turned into a name and then follows
 * the same path as a lookup by text.
 */
#include "core/models/FeaturesAvailabilityModel.h"

#include "engine/log/Log.h"

namespace baize::core {

namespace {

using FeatureMap = std::map<std::string, bool, std::less<>>;

void Put(FeatureMap& map, const std::string& name, bool enabled, const char* which) {
    // An existing entry is left untouched here, which is how a repeat is noticed before it is
    // overwritten.
    auto [it, inserted] = map.try_emplace(name, enabled);
    if (!inserted) {
        // The server repeated a name: keep reading the rest rather than dropping every switch.
        engine::Log::Warning("Feature \"", name, "\" listed twice in the ", which,
                             " switches; the later value is kept");
        it->second = enabled;
    }
}

}  // namespace

bool FeaturesAvailabilityModel::IsFeatureAvailable(std::string_view name) const {
    // Presence decides, not the value: an override of false hides a global true.
    if (const auto it = featuresOverrides.find(name); it != featuresOverrides.end()) {
        return it->second;
    }
    if (const auto it = features.find(name); it != features.end()) {
        return it->second;
    }
    return false;
}

bool FeaturesAvailabilityModel::IsFeatureAvailable(FeatureType type) const {
    const std::string name = FeatureName(type);
    return !name.empty() && IsFeatureAvailable(std::string_view(name));
}

void FeaturesAvailabilityModel::AddFeature(const std::string& name, bool enabled) {
    Put(features, name, enabled, "global");
}

void FeaturesAvailabilityModel::AddFeatureOverride(const std::string& name, bool enabled) {
    Put(featuresOverrides, name, enabled, "player's");
}

void FeaturesAvailabilityModel::ClearGlobalAvailability() {
    // Overrides stay in force, so the two sets can be reloaded independently.
    features = {};
}

void FeaturesAvailabilityModel::ClearAvailabilityOverrides() {
    featuresOverrides = {};
}

}  // namespace baize::core

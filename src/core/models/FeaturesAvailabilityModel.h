#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/models/FeatureType.h"

namespace baize::core {

// The server's feature switches: global ones from the configuration and the player's own
// overrides from the game state, which win over the global ones.
class FeaturesAvailabilityModel {
public:
    static constexpr std::string_view FeaturesFieldName = "features";
    static constexpr std::string_view FeaturesOverrideFieldName = "features_override";

    // The player's switch if set, else the global one; a name the server never sent is off.
    bool IsFeatureAvailable(std::string_view name) const;
    bool IsFeatureAvailable(FeatureType type) const;

    // A name already in the map keeps the later value (with a warning).
    void AddFeature(const std::string& name, bool enabled);
    void AddFeatureOverride(const std::string& name, bool enabled);

    void ClearGlobalAvailability();
    void ClearAvailabilityOverrides();

    const std::map<std::string, bool, std::less<>>& Features() const { return features; }
    const std::map<std::string, bool, std::less<>>& FeaturesOverrides() const {
        return featuresOverrides;
    }

private:
    std::map<std::string, bool, std::less<>> features;
    std::map<std::string, bool, std::less<>> featuresOverrides;
};

}  // namespace baize::core

#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class FeaturesAvailabilityModel;
class FeaturesParsedSignal;
}  // namespace baize::core

namespace baize::lobby {

// The global feature switches: cleared, then one per member of "features", on only for the
// number 1, then announced. Without "features" every global switch stays off and nothing is
// announced; a "features" that is not an object is logged, also unannounced.
class ParseFeaturesConfigCommand : public inject::Command {
public:
    void SetPayload(const std::shared_ptr<const nlohmann::json>& data) { JsonData = data; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    // A switch value is on only when it is the number 1 (1.0 too); true, "1" and others are off.
    static bool IsOn(const nlohmann::json& value);

    std::shared_ptr<const nlohmann::json> JsonData;
    std::shared_ptr<core::FeaturesAvailabilityModel> FeaturesAvailabilityModel;
    std::shared_ptr<core::FeaturesParsedSignal> FeaturesParsedSignal;
};

}  // namespace baize::lobby

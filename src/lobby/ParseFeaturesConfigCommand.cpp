/*
 * Rebuilds the global feature switches from an optional object in the configuration and signals
 * when they are ready. Execute gets the object's name from the model itself, passes each value
 * through IsOn and dispatches only after the last switch is added.
 */
#include "lobby/ParseFeaturesConfigCommand.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/models/FeaturesAvailabilityModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "lobby/ConfigDocument.h"

namespace baize::lobby {

void ParseFeaturesConfigCommand::Inject(inject::Injector& injector) {
    FeaturesAvailabilityModel = injector.Get<core::FeaturesAvailabilityModel>();
    FeaturesParsedSignal = injector.Get<core::FeaturesParsedSignal>();
}

bool ParseFeaturesConfigCommand::IsOn(const nlohmann::json& value) {
    // The type test must come first: get<double>() throws for a string or a boolean, while here
    // such a value just counts as off.
    return value.is_number() && value.get<double>() == 1.0;
}

void ParseFeaturesConfigCommand::Execute() {
    // Done before anything is read, so switches from an earlier configuration do not outlive a
    // failed parse.
    FeaturesAvailabilityModel->ClearGlobalAvailability();
    try {
        const auto& root = config::Root(JsonData);
        const std::string key(core::FeaturesAvailabilityModel::FeaturesFieldName);
        const auto* features = config::Optional(root, key);
        if (features == nullptr) {
            return;
        }
        for (const auto& [name, value] : config::Object(*features, key).items()) {
            FeaturesAvailabilityModel->AddFeature(name, IsOn(value));
        }
    } catch (const ConfigDocumentError& e) {
        engine::Log::Error("ParseFeaturesConfigCommand: ", e.what());
        return;
    }
    FeaturesParsedSignal->Dispatch();
}

}  // namespace baize::lobby

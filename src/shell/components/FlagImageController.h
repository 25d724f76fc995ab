#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"

namespace baize::core {
class ResourcesRepository;
}

namespace baize::shell {

// Shows a country's flag from the packaged resources on the image of its object; the object
// is hidden when there is no flag for the code. Codes come from the server: only letters are
// looked up.
class FlagImageController
    : public engine::Cloneable<FlagImageController, common::InjectedBehaviour> {
public:
    static constexpr const char* kFlagsPath = "DynamicTextures/Flags/";

    std::shared_ptr<core::ResourcesRepository> Resources;

    void Inject(inject::Injector& injector) override;
    bool RequiresContext() const override { return false; }

    void SetFlag(const std::string& country);

    static bool IsCountryCode(const std::string& country);
};

}  // namespace baize::shell

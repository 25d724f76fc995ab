#pragma once

#include <memory>

#include "inject/Command.h"

namespace baize::common {
class IRoutineRunner;
}
namespace baize::engine {
class Engine;
}
namespace baize::inject {
class Injector;
}

namespace baize::core {

class IVocabularyLoader;
class RootContext;

// Starts the application once the root context is bound: the texts of the device locale, the
// routine runner, the loading screen (whose loader takes over from here) and the log.
class RootStartCommand : public inject::Command {
public:
    static constexpr const char* kLoadingScreen = "Prefabs/AssetManager/LoadingScreen";

    void Inject(inject::Injector& injector);
    void Execute() override;

    // The vocabulary service, bound by the folder that has it; none before.
    std::shared_ptr<IVocabularyLoader> VocabularyService;
    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<RootContext> rootContext;
    std::shared_ptr<common::IRoutineRunner> routineRunner;
    std::shared_ptr<engine::Engine> Engine;
};

}  // namespace baize::core

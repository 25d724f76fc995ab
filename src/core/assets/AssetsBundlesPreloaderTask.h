#pragma once

#include <memory>

#include "core/loader/AbstractPreloaderTask.h"

namespace baize::core {

class AssetBundlesRepository;
class IVocabularyLoader;
class RequiredBundlesService;

// Reads the version list, downloads the required bundles one after the other, then loads the
// vocabulary of the device locale again so that a vocabulary from a bundle takes effect.
class AssetsBundlesPreloaderTask : public AbstractPreloaderTask {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::RequiredBundlesService> RequiredBundlesService;
    std::shared_ptr<core::AssetBundlesRepository> AssetBundlesRepository;
    // Bound with the vocabulary service; without it the texts are not reloaded.
    std::shared_ptr<IVocabularyLoader> Vocabulary;

    float Progress() const override { return 0.0f; }
    engine::Routine TaskRoutine() override;
};

// Starts the background bundle downloads without waiting for them.
class AssetsBundlesNonBlockingPreloader : public AbstractPreloaderTask {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::RequiredBundlesService> RequiredBundlesService;
    std::shared_ptr<core::AssetBundlesRepository> AssetBundlesRepository;

    float Progress() const override { return 0.0f; }
    engine::Routine TaskRoutine() override;
};

}  // namespace baize::core

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"
#include "shell/bonus/ShareController.h"

namespace baize::shell {

class IVocabularyService;

// Beside a share button: when it starts, gives the share controller its texts in the current
// language and a picture drawn from RandomImages ("qdx_" + name in the folder Path), then
// removes itself. An empty list is a template error: nothing is set.
class ShareInitController
    : public engine::Cloneable<ShareInitController, common::InjectedBehaviour> {
public:
    static constexpr const char* kButtonText = "IDS_PLAY_FOR_FREE";

    engine::Ref<shell::ShareController> ShareController;
    std::string TitleIDS;
    std::string DescriptionIDS;
    std::vector<std::string> RandomImages;
    std::string Path;
    std::shared_ptr<IVocabularyService> Vocabulary;

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace baize::shell

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Image.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::engine {
class Image;
}
namespace baize::shell {
class VocabularyTextSetter;
}

namespace baize::lobby {

// One row on a stake card's back: a rule's icon and its text.
class RulesItem : public engine::Cloneable<RulesItem> {
public:
    engine::Ref<engine::Image> rulesImage;
    engine::Ref<shell::VocabularyTextSetter> rulesText;

    void RemapReferences(const engine::ReferenceMap& map) override {
        map.Remap(rulesImage);
        map.Remap(rulesText);
    }
};

}  // namespace baize::lobby

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::shell {
class VocabularyTextSetter;
}

namespace baize::table {

// A notice of two texts: the event and what follows from it.
class TwoFieldTextView : public engine::Cloneable<TwoFieldTextView, engine::Component> {
public:
    engine::Ref<shell::VocabularyTextSetter> MainText;
    engine::Ref<shell::VocabularyTextSetter> SubText;

    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace baize::table

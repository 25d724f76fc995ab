#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Button;
class Image;
}  // namespace baize::engine

namespace baize::table {

// One history button: its interactivity and the tint of its decal.
class PracticeHistoryButton : public engine::Cloneable<PracticeHistoryButton> {
public:
    engine::Color enabledColor{0.768f, 0.921f, 1.0f, 1.0f};
    engine::Color disabledColor{0.768f, 0.921f, 1.0f, 0.2f};
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> decal;

    void RemapReferences(const engine::ReferenceMap& map) override;
    void SetInteractable(bool value);
    bool Interactable() const;
};

}  // namespace baize::table

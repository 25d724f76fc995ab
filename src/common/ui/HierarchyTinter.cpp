/*
 * Works out a colour from an object's own settings and its ancestors' tints, and hands it to
 * SetColor, which each subclass directs to its kind of renderer. The parent link is cached by
 * FindParentTinter, while the colour is computed afresh every frame, so a change high in the tree
 * reaches those below without any notification.
 */
#include "common/ui/HierarchyTinter.h"

#include <vector>

#include "common/format/TintMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/SpriteRenderer.h"

namespace baize::common {

void HierarchyTinter::SetBaseColor(engine::Color color) {
    baseColor_ = color;
    SetColor(FinalColor());
}

void HierarchyTinter::SetRawTint(engine::Color color) {
    rawTint_ = color;
    SetColor(FinalColor());
}

engine::Color HierarchyTinter::Tint() const {
    std::vector<engine::Color> chain;
    // Collects the tints from this tinter upward, starting with its own; the base colours of the
    // ancestors take no part.
    for (const HierarchyTinter* t = this; t; t = t->parentTinter_.Get()) {
        chain.push_back(t->rawTint_);
    }
    return TintMath::Tint(chain);
}

engine::Color HierarchyTinter::FinalColor() const {
    return TintMath::FinalColor(baseColor_, Tint());
}

void HierarchyTinter::FindParentTinter() {
    // The search starts at the parent, since starting here would find this tinter itself and make
    // the chain endless.
    const engine::SceneObject* parent = Object().Parent();
    // Remembered even when no tinter is found, so that Update searches again only after the object
    // has moved.
    knownParent_ = parent;
    parentTinter_ = engine::Ref<HierarchyTinter>(
        parent ? parent->GetComponentInParent<HierarchyTinter>(true) : nullptr);
}

void HierarchyTinter::Start() {
    FindParentTinter();
    SetColor(FinalColor());
}

void HierarchyTinter::OnEnable() {
    // The first enabling comes before Start has looked up the parent, and a colour set then would
    // lack the inherited tint.
    if (Started()) {
        SetColor(FinalColor());
    }
}

void HierarchyTinter::Update() {
    if (Object().Parent() != knownParent_) {
        FindParentTinter();
    }
    SetColor(FinalColor());
}

void ImageHierarchyTinter::OnCreate() {
    // Looked up once, as SetColor runs every frame; without an image the tinter still passes its
    // tint to those below.
    image_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

void ImageHierarchyTinter::SetColor(engine::Color color) {
    if (engine::Image* image = image_.Get()) {
        image->SetColor(color);
    }
}

void SpriteHierarchyTinter::OnCreate() {
    renderer_ = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void SpriteHierarchyTinter::SetColor(engine::Color color) {
    if (engine::SpriteRenderer* renderer = renderer_.Get()) {
        renderer->SetColor(color);
    }
}

void LineHierarchyTinter::OnCreate() {
    line_ = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
}

void LineHierarchyTinter::SetColor(engine::Color color) {
    if (engine::LineRenderer* line = line_.Get()) {
        line->Material().SetColor(engine::MaterialProperties::kColor, color);
    }
}

}  // namespace baize::common

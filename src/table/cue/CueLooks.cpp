/*
 * Changes a cue's looks at run time: a whole graphics object replaced under a container, pieces
 * switched on up to a level, or one picture put on a renderer. The three components share no
 * state. Their targets are references looked up at the time of use, so a call whose target is gone
 * changes nothing.
 */
#include "table/cue/CueLooks.h"

#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ReferenceMap.h"
#include "engine/world/SpriteRenderer.h"
#include "inject/Injector.h"
#include "table/cue/CueFactory.h"

namespace baize::table {

void CueChanger::Inject(inject::Injector& injector) {
    CueFactory = injector.Get<table::CueFactory>();
}

void CueChanger::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(GraphicsContainer);
}

void CueChanger::SetCue(const std::shared_ptr<const shop::ShopCueItemVO>& item) {
    engine::SceneObject* container = GraphicsContainer.Get();
    if (!container || !CueFactory) {
        return;
    }
    // Gone at once, so the container never holds two cues, even within the frame.
    std::vector<engine::SceneObject*> old;
    // The children are listed first because destroying one while indexing would shift the rest and
    // skip some.
    for (size_t i = 0; i < container->ChildCount(); ++i) {
        old.push_back(&container->Child(i));
    }
    for (engine::SceneObject* child : old) {
        GetScene().DestroyImmediate(*child);
    }
    // The old graphics are already gone here, so a null cue leaves the container empty.
    if (engine::SceneObject* cue = CueFactory->CreateCue(item)) {
        cue->SetParent(container, false);
    }
}

void LevelableCue::RemapReferences(const engine::ReferenceMap& map) {
    for (auto& piece : toActivateForLevel) {
        map.Remap(piece);
    }
}

void LevelableCue::SetLevel(int level) {
    // Hiding all pieces first lets the level go down as well as up. With four pieces, level 1
    // leaves 0 and 1 shown; a negative level shows none.
    for (auto& piece : toActivateForLevel) {
        if (engine::SceneObject* object = piece.Get()) {
            object->SetActive(false);
        }
    }
    for (int i = 0; i <= level && i < static_cast<int>(toActivateForLevel.size()); ++i) {
        if (engine::SceneObject* object = toActivateForLevel[static_cast<size_t>(i)].Get()) {
            object->SetActive(true);
        }
    }
}

void SpriteChangeableCue::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(Sprite);
}

void SpriteChangeableCue::SetSprite(const std::string& sprite) {
    if (engine::SpriteRenderer* renderer = Sprite.Get()) {
        renderer->SetSprite(sprite);
    }
}

}  // namespace baize::table

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::engine {
class ObjectTemplate;
}

namespace baize::lobby {

enum class CardFace { FRONTFACE = 0, BACKFACE = 1 };

// A slot on a card face that instantiates one content object, once, as its child.
class CardContentController : public engine::Cloneable<CardContentController> {
public:
    const engine::ObjectTemplate* contentToBeInstantiated = nullptr;

    // Keeps its own template when it has one, else takes the given one; instantiates it once.
    void SetCardContent(const engine::ObjectTemplate* content);
    engine::SceneObject* ContentInstance() const { return contentInstance_->Get(); }

private:
    engine::NotCloned<engine::Ref<engine::SceneObject>> contentInstance_;
};

// Puts a content object on the front or back face of its card.
class CardContentManager : public engine::Cloneable<CardContentManager> {
public:
    // False (logged) when the card has no flipper or the face has no slot.
    bool SetContentToManage(const engine::ObjectTemplate* content, CardFace face);
};

}  // namespace baize::lobby

#pragma once

#include <vector>

#include "common/spawn/SpawnRoles.h"
#include "common/spawn/TemplateSpawner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"

namespace baize::lobby {

// Arranges a spawned card list: moves the cards its placeholders made under the list's
// "Content", hides the inactive mode cards, passes the spacing factor on and sets the start
// position of a snapping list.
class LobbyScrollerInitializer : public engine::Cloneable<LobbyScrollerInitializer>,
                                 public common::IInitializer {
public:
    std::vector<engine::Ref<common::TemplateSpawner>> elementsToPutIntoScroller;
    float SpacingCorrectionFactor = 1.0f;
    int StartingCard = 0;
    int initializeOrder = 0;

    int InitializeOrder() const override { return initializeOrder; }
    void Initialize(engine::SceneObject& list) override;

    // The start position for so many active cards out of so many created ones.
    static float StartPosition(int activeCards, int createdCards, int startingCard);

    void RemapReferences(const engine::ReferenceMap& map) override {
        for (auto& e : elementsToPutIntoScroller) {
            map.Remap(e);
        }
    }
};

}  // namespace baize::lobby

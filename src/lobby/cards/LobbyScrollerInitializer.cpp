/*
 * Gathers cards that were already spawned into one scrolling list and works out where the list
 * should start. It runs after the placeholders have made their instances, since it reads
 * CreatedInstance and skips those without one. The counts taken in the loop feed the start
 * position at the end.
 */
#include "lobby/cards/LobbyScrollerInitializer.h"

#include <stdexcept>

#include "common/spawn/SceneObjectHelper.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SnapScroll.h"
#include "lobby/cards/GameModeCard.h"
#include "lobby/cards/ListBehaviours.h"

namespace baize::lobby {

float LobbyScrollerInitializer::StartPosition(int activeCards, int createdCards, int startingCard) {
    // One created card would make the divisor below zero. Otherwise the starting card's index is
    // spread over 0 to 1: card 2 of 5 created ones gives 2 / 4 = 0.5.
    if (activeCards == 2 || createdCards <= 1) {
        return 0.0f;
    }
    return static_cast<float>(startingCard) / static_cast<float>(createdCards - 1);
}

void LobbyScrollerInitializer::Initialize(engine::SceneObject& list) {
    int count = static_cast<int>(elementsToPutIntoScroller.size());
    engine::SceneObject* content = nullptr;
    try {
        content = &common::SceneObjectHelper::FindInChildren(list, "Content");
    } catch (const std::out_of_range&) {
        engine::Log::Error("LobbyScrollerInitializer: no \"Content\" under ", list.Name());
        return;
    }
    int created = 0;
    for (auto& ref : elementsToPutIntoScroller) {
        common::TemplateSpawner* spawner = ref.Get();
        engine::SceneObject* instance = spawner ? spawner->CreatedInstance() : nullptr;
        if (!instance) {
            continue;
        }
        ++created;
        instance->SetParent(content, false);
        if (auto* mode = spawner->GetComponent<GameModeInitializer>()) {
            // A card that another initializer hid (a feature switched off) stays hidden.
            const bool active = mode->ActiveState() && instance->ActiveSelf();
            instance->SetActive(active);
            // Cards without a GameModeInitializer never lower the count.
            if (!active) {
                --count;
            }
        }
    }
    if (auto* separator = content->GetComponent<LobbyCardsSeparator>()) {
        // Has to reach the separator before it starts, because its spacing is computed once at
        // that point.
        separator->SpacingCorrectionFactor = SpacingCorrectionFactor;
    }
    if (auto* snap = list.GetComponentInChildren<engine::SnapScroll>(true)) {
        snap->SetStartPosition(StartPosition(count, created, StartingCard));
    }
}

}  // namespace baize::lobby

#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace baize::common {
class ScreenDataModel;
}
namespace baize::engine {
class HorizontalLayoutGroup;
class Image;
class ScrollRect;
}  // namespace baize::engine

namespace baize::lobby {

// A card list: one frame after it starts, a list narrower than its view stops scrolling, a
// longer one shows its left end.
class LobbyScrollerBehaviour : public engine::Cloneable<LobbyScrollerBehaviour> {
public:
    engine::Ref<engine::ScrollRect> scrollRect;

    void RemapReferences(const engine::ReferenceMap& map) override { map.Remap(scrollRect); }

protected:
    void Start() override;

private:
    void Arrange();
};

// A mode list: one frame after it starts, it scrolls to 1.5 / n for an odd number n of cards,
// else to 1 / (n - 1).
class GameModeScrollerBehaviour : public engine::Cloneable<GameModeScrollerBehaviour> {
public:
    static float PositionFor(int cards);

protected:
    void Start() override;
};

// Spaces a list's cards by the screen's width class.
class LobbyCardsSeparator
    : public engine::Cloneable<LobbyCardsSeparator, common::InjectedBehaviour> {
public:
    static constexpr float SMALL_CARD_SPACING = 90.0f;
    static constexpr float BIG_CARD_SPACING = 100.0f;

    engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
    float SpacingCorrectionFactor = 1.0f;
    std::shared_ptr<common::ScreenDataModel> ScreenDataModel;

    bool RequiresContext() const override { return false; }
    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override {
        map.Remap(horizontalLayoutGroup);
    }

protected:
    void OnStart() override;
};

// Puts its picture on the first image among its children.
class ImageSwapper : public engine::Cloneable<ImageSwapper> {
public:
    std::string image;

protected:
    void Start() override;
};

}  // namespace baize::lobby

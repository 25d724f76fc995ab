#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/scene/NotCloned.h"
#include "engine/scene/Ref.h"
#include "shell/windows/WindowController.h"

namespace baize::core {
class CloseTopWindowSignal;
struct BonusAnimationSignalVO;
}  // namespace baize::core
namespace baize::inject {
template <class... Args>
class Signal;
}
namespace baize::engine {
class Text;
}

namespace baize::lobby {

class CurrencyController;
class CurrencyValueController;

// The full-screen announcement of a one-time award: title, description, the amount with its
// currency and a claim button. The opener sets it up and shows it; claiming lets coins fly to
// the counter, shrinks a rosette copy, closes the window and claims the award.
class BonusWindowController
    : public engine::Cloneable<BonusWindowController, shell::WindowController> {
public:
    using AnimationSignal = inject::Signal<std::shared_ptr<core::BonusAnimationSignalVO>>;
    using ClaimSignal = inject::Signal<>;

    engine::Ref<engine::SceneObject> title;
    engine::Ref<engine::SceneObject> description;
    engine::Ref<CurrencyValueController> award;
    engine::Ref<CurrencyController> bonusImage;
    engine::Ref<engine::SceneObject> animationStartingParent;
    // Templates by resource path.
    std::string rosette;
    std::string rosetteCanvas;

    float rosetteAnimationTime = 0.7f;
    float bonusItemScatterRadius = 100.0f;
    int bonusItemStreamsCount = 5;
    int bonusItemsInStream = 1;
    float minBonusItemAnimationTime = 0.65f;
    float maxBonusItemAnimationTimeOffset = 0.5f;

    std::shared_ptr<AnimationSignal> StartCounterBonusAnimationSignal;
    std::shared_ptr<ClaimSignal> CollectBonusSignal;
    std::shared_ptr<core::CloseTopWindowSignal> CloseTopWindowSignal;

    bool CanPlayBonusAnimation() const { return canPlayBonusAnimation; }
    void SetCanPlayBonusAnimation(bool value) { canPlayBonusAnimation = value; }

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    void SetAwardValue(const std::string& text);
    void SetTitleIds(const std::string& key);
    void SetDescriptionIds(const std::string& key);
    void SetUseGoldCurrency(bool useGold);
    void OnClaimButtonClicked();
    // The coins' scatter and flight times follow this seed from now on.
    void SeedRandom(std::uint32_t seed) { random_->seed(seed); }

    // Nothing can be bought here: core::NotImplementedError.
    shop::PurchasePlaces GetAnalyticsPurchasePlace() const override;

private:
    void PlayBonusAnimation();
    void PlayRosette();

    bool canPlayBonusAnimation = true;
    engine::NotCloned<std::mt19937> random_;
};

}  // namespace baize::lobby

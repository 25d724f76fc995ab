#pragma once

#include <memory>
#include <random>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Text;
}

namespace baize::shell {

class IVocabularyService;

// Rotating loading tips on the object's text: a random "IDS_TIPS_{n}" with n in
// 0..SnookerMaxTipsIds, changed DelayTime seconds after the last one with a short fade out
// and in.
class TipsController : public engine::Cloneable<TipsController, common::InjectedBehaviour> {
public:
    static constexpr float kFadeSeconds = 0.2f;

    std::shared_ptr<IVocabularyService> Vocabulary;
    float DelayTime = 5.0f;
    int SnookerMaxTipsIds = 0;
    int PoolMaxTipsIds = 0;  // not used: every table shows the snooker tips

    void Inject(inject::Injector& injector) override;

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void ShowRandomTip();
    void ScheduleChange();
    void Change();

    engine::Ref<engine::Text> text_;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace baize::shell

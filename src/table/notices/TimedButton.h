#pragma once

#include <memory>
#include <string>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Text;
}
namespace baize::shell {
class IVocabularyService;
}

namespace baize::table {

class SendAnswerComponent;

// A prompt button whose label counts down while it is enabled; at 0 it answers by itself.
class TimedButton : public engine::Cloneable<TimedButton, common::InjectedBehaviour> {
public:
    TimedButton() = default;
    TimedButton(const TimedButton& other)
        : Cloneable(other),
          text(other.text),
          answer(other.answer),
          IDS(other.IDS),
          fullTime(other.fullTime) {}

    engine::Ref<engine::Text> text;
    engine::Ref<SendAnswerComponent> answer;
    std::string IDS;
    float fullTime = 10.0f;
    float remainingTime = 0.0f;

    std::shared_ptr<shell::IVocabularyService> Vocabulary;

    void Inject(inject::Injector& injector) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

    // The label: the key's text, with the whole seconds left while counting down.
    static std::string Label(const std::string& text, float remaining, bool counting);
    void UpdateLabel();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace baize::table

#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "table/models/GameLogicAnswers.h"

namespace baize::core {
class PlayButtonClickSoundSignal;
}

namespace baize::table {

class AnsweredSignal;

// One answer of a prompt: a tap on the button of its object sends it with the click sound, a
// timed default sends it silently.
class SendAnswerComponent
    : public engine::Cloneable<SendAnswerComponent, common::InjectedBehaviour> {
public:
    SendAnswerComponent() = default;
    SendAnswerComponent(const SendAnswerComponent& other)
        : Cloneable(other), gameLogicAnswers(other.gameLogicAnswers), answer(other.answer) {}

    GameLogicAnswers gameLogicAnswers = GameLogicAnswers::SelectHole;
    int answer = 0;

    std::shared_ptr<table::AnsweredSignal> AnsweredSignal;
    std::shared_ptr<core::PlayButtonClickSoundSignal> PlayButtonClickSoundSignal;

    void Inject(inject::Injector& injector) override;

    // The tap: the answer and the click sound.
    void OnClick();
    // The answer alone. A prompt takes only its first answer.
    void SendAnswer();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::NotCloned<engine::ConnectionSet> listeners_;
};

}  // namespace baize::table

#pragma once

#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/Ref.h"

namespace baize::table {

class TimedButton;

// The snooker decision prompt: its four answers, each a timed button.
class InGameNotificationController
    : public engine::Cloneable<InGameNotificationController, common::InjectedBehaviour> {
public:
    InGameNotificationController() = default;
    InGameNotificationController(const InGameNotificationController& other)
        : Cloneable(other),
          ContinueButton(other.ContinueButton),
          PassButton(other.PassButton),
          RepeatButton(other.RepeatButton),
          NominateButton(other.NominateButton) {}

    engine::Ref<TimedButton> ContinueButton;
    engine::Ref<TimedButton> PassButton;
    engine::Ref<TimedButton> RepeatButton;
    engine::Ref<TimedButton> NominateButton;

    void RemapReferences(const engine::ReferenceMap& map) override;

    // The buttons in the order Continue, Pass, Repeat, Nominate.
    std::vector<TimedButton*> Buttons() const;
    // True for the first answer only; that answer stops every count-down of the prompt.
    bool TakeAnswer();
    bool Answered() const { return answered_; }

private:
    bool answered_ = false;
};

}  // namespace baize::table

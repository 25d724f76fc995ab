#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/scene/NotCloned.h"
#include "shell/entries/WindowActionEntry.h"

namespace baize::core {
class FeedbackWindowClosedSignal;
class FeedbackWindowOpenedSignal;
class OpenFeedbackWindowSignal;
class OpenRateAppWindowSignal;
class ShowConcedeWindowSignal;
}  // namespace baize::core

namespace baize::shell {

// Entries that hand their press to another screen by a signal.

// The panel's concede entry: the table closes the settings and asks.
class ConcedeSetting : public engine::Cloneable<ConcedeSetting, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::ShowConcedeWindowSignal> GameConcede;

    void OnClick();
};

// The panel's feedback entry; it hides while the feedback window is open.
class FeedbackSetting : public engine::Cloneable<FeedbackSetting, common::InjectedBehaviour> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::OpenFeedbackWindowSignal> OpenFeedbackWindowSignal;
    std::shared_ptr<core::FeedbackWindowOpenedSignal> FeedbackWindowOpenedSignal;
    std::shared_ptr<core::FeedbackWindowClosedSignal> FeedbackWindowClosedSignal;

    void OnClick();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    engine::NotCloned<engine::ConnectionSet> connections_;
};

// The window's feedback entry.
class SettingsFeedbackBehaviour
    : public engine::Cloneable<SettingsFeedbackBehaviour, WindowActionEntry> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::OpenFeedbackWindowSignal> OpenFeedbackWindowSignal;

    void OnPress() override;
};

// The window's rate-the-app entry.
class SettingsRateBehaviour : public engine::Cloneable<SettingsRateBehaviour, WindowActionEntry> {
public:
    void Inject(inject::Injector& injector) override;

    std::shared_ptr<core::OpenRateAppWindowSignal> OpenRateAppWindowSignal;

    void OnPress() override;
};

}  // namespace baize::shell

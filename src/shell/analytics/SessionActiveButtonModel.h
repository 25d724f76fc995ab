#pragma once

#include <memory>
#include <string>

namespace baize::engine {
class TweenManager;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

class AnalyticsEvents;
class AnalyticsService;

// The practice control used last, for 5 s of real time: while it holds a value, other practice
// controls are not reported.
class SessionActiveButtonModel : public std::enable_shared_from_this<SessionActiveButtonModel> {
public:
    static constexpr float kResetDelay = 5.0f;

    void Inject(inject::Injector& injector);

    std::shared_ptr<shell::AnalyticsEvents> AnalyticsEvents;
    std::shared_ptr<shell::AnalyticsService> AnalyticsService;
    std::shared_ptr<engine::TweenManager> Tweens;

    const std::string& ClickedButton() const { return clickedButton; }
    // Stores the value and sends "training_status" ongoing with it; a value that is not empty is
    // cleared again, silently, after 5 s of real time.
    void SetClickedButton(std::string value);

private:
    std::string clickedButton;
};

}  // namespace baize::shell

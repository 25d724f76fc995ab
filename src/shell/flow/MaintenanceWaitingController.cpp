/*
 * Runs a countdown that drives a clock and a bar, then fires its end actions. SetLeftTime supplies
 * the length and an action, and Update does the rest on unscaled time, so a slowed or paused game
 * does not stretch the wait.
 */
#include "shell/flow/MaintenanceWaitingController.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/template/ReferenceMap.h"

namespace baize::shell {

void MaintenanceWaitingController::SetLeftTime(float seconds, std::function<void()> onEnd) {
    secLeft = seconds;
    maxLeft = seconds;
    if (onEnd) {
        OnEnd->push_back(std::move(onEnd));
    }
}

std::string MaintenanceWaitingController::FormatClock(int seconds) {
    const int s = std::max(0, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
    return text;
}

void MaintenanceWaitingController::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(TimeLeft);
    map.Remap(Slider);
}

void MaintenanceWaitingController::Update() {
    if (ended_) {
        return;
    }
    if (secLeft > 0.0f) {
        secLeft -= GetEngine().GetTime().UnscaledDeltaTime();
        if (engine::Text* text = TimeLeft.Get()) {
            // The cast drops the fraction: 59.9 s left shows as 00:00:59.
            text->SetText(FormatClock(static_cast<int>(secLeft)));
        }
        if (engine::Slider* bar = Slider.Get(); bar && maxLeft > 0.0f) {
            bar->SetValue(secLeft / maxLeft);
        }
    }
    // Without an end action the component stays at zero, and one added later still runs.
    if (secLeft <= 0.0f && !OnEnd->empty()) {
        ended_ = true;
        // A copy, so an action that calls SetLeftTime cannot invalidate this loop.
        const auto actions = *OnEnd;
        for (const auto& action : actions) {
            try {
                action();
            } catch (const std::exception& e) {
                engine::Log::Error("Maintenance end action failed: ", e.what());
            }
        }
        GetScene().Destroy(*this);
    }
}

}  // namespace baize::shell

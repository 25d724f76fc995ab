/*
 * Runs a countdown on a prompt button and sends the button's answer when the time is up. OnStart
 * fills remainingTime from fullTime, Update lowers it each frame, and each change goes through
 * UpdateLabel to the text. The enabled flag doubles as the counting state: a disabled button shows
 * its plain text.
 */
#include "table/notices/TimedButton.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/template/ReferenceMap.h"
#include "engine/ui/Text.h"
#include "inject/Injector.h"
#include "shell/localization/IVocabularyService.h"
#include "table/notices/SendAnswerComponent.h"

namespace baize::table {

void TimedButton::Inject(inject::Injector& injector) {
    Vocabulary = injector.Get<shell::IVocabularyService>();
}

void TimedButton::RemapReferences(const engine::ReferenceMap& map) {
    map.Remap(text);
    map.Remap(answer);
}

std::string TimedButton::Label(const std::string& text, float remaining, bool counting) {
    if (!counting) {
        return text;
    }
    // Rounds down, so 9.98 shows as (9) and the last second shows as (0).
    const auto seconds = static_cast<long long>(std::floor(std::max(remaining, 0.0f)));
    return text + " (" + std::to_string(seconds) + ")";
}

void TimedButton::UpdateLabel() {
    auto* label = text.Get();
    if (!label) {
        return;
    }
    const std::string base = Vocabulary ? Vocabulary->GetIDS(IDS) : IDS;
    label->SetText(Label(base, remainingTime, Enabled()));
}

void TimedButton::OnStart() {
    remainingTime = fullTime;
    UpdateLabel();
}

void TimedButton::OnEnable() {
    // Before OnStart remainingTime is still 0, and the label would show (0).
    if (Started()) {
        UpdateLabel();
    }
}

void TimedButton::OnDisable() {
    UpdateLabel();
}

void TimedButton::Update() {
    remainingTime = std::max(remainingTime - GetEngine().GetTime().DeltaTime(), 0.0f);
    UpdateLabel();
    if (remainingTime <= 0.0f) {
        // Disabled before sending, so the next frame cannot count and answer again.
        SetEnabled(false);
        if (auto* send = answer.Get()) {
            send->SendAnswer();
        }
    }
}

}  // namespace baize::table

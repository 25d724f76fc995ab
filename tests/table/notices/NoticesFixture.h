/*
 * Prepares a table whose notices a test can raise, read and answer without a user. The constructor
 * binds services and templates, opens the table and starts to listen; the panel is added
 * separately, so a test can raise a notice before it exists. Notify sends a notice in through the
 * signal, Shown and PanelX read what the panel made of it, and SentAnswers and answered hold what
 * came out. The helpers that read the panel need panelView set first, by AddPanel or by the test
 * itself.
 */
#pragma once

// An online table with the notice panel built from its templates, a vocabulary the test
// writes, and the answers and clicks it hears.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/signals/ServerReplySignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/VocabularyService.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "table/match/MatchFixture.h"
#include "table/models/FirstNotificationModel.h"
#include "table/notices/NoticeTemplates.h"
#include "table/notices/OnTableNotificationsController.h"
#include "table/notices/OnTableNotificationsView.h"
#include "table/signals/TableSignals.h"

namespace baize::table::testing {

class NoticesFixture : public ::testing::Test, public OnlineTable {
protected:
    // Bindings and templates are in place before Open, so what the table builds can find them.
    explicit NoticesFixture(const std::string& vocabularyText = "") {
        auto& r = root.Injector();
        constexpr auto kCross = inject::Scope::CrossContext;
        r.BindSingleton<core::PlayButtonClickSoundSignal>(kCross);
        r.BindSingleton<core::OnGameEndedSignal>(kCross);
        // The text and the repository are set before Initialize, so the vocabulary has something
        // to load.
        root.assets->texts["Languages/vocabulary_en_us"] = vocabularyText;
        vocabulary->AssetsRepository = root.assets;
        fonts->AssetsRepository = root.assets;
        vocabulary->Initialize("en_US");
        // Bound under the interface type for users that ask for IVocabularyService; it is the same
        // object the fixture keeps in vocabulary.
        r.BindValue<shell::IVocabularyService>(
            std::static_pointer_cast<shell::IVocabularyService>(vocabulary), kCross);
        r.BindValue<shell::FontFallbackService>(fonts, kCross);
        NoticeTemplates::Register(root.engine.Templates());
        Open();
        // The first notice is kept from the table's start on.
        first = Get<FirstNotificationModel>();
        clicks = r.Get<core::PlayButtonClickSoundSignal>()->AddListener([this] { ++clickCount; });
        answers = Get<AnsweredSignal>()->AddListener(
            [this](GameLogicAnswers g, int a) { answered.emplace_back(static_cast<int>(g), a); });
    }

    // The panel under the table, as the online scene places it.
    void AddPanel() {
        auto& canvas = root.engine.GetScene().CreateObject("Canvas", &view->Object());
        canvas.AddRectLayout().sizeDelta = {1920.0f, 1080.0f};
        auto& panelRoot = NoticeTemplates::AddNotificationPanel(canvas, root.engine.Templates());
        controller = panelRoot.GetComponent<OnTableNotificationsController>();
        panelView = panelRoot.GetComponent<OnTableNotificationsView>();
        Frame();
    }

    engine::SceneObject& Panel() const { return *panelView->windowArea.Get(); }
    // 0 when the panel is in place, above 0 while it slides out to the right, and -Width once it
    // is parked again.
    float PanelX() const { return Panel().Layout().anchoredPosition.x; }

    // The text keys of the shown content, in tree order ("" when nothing shows).
    std::vector<std::string> Shown() const {
        std::vector<std::string> keys;
        if (auto* content = panelView->currentWindowContent.Get()) {
            for (auto* setter :
                 content->GetComponentsInChildren<shell::VocabularyTextSetter>(true)) {
                if (!setter->IDS().empty()) {
                    keys.push_back(setter->IDS());
                }
            }
        }
        return keys;
    }
    // Gives "" both when nothing shows and when the shown content has no key.
    std::string ShownKey() const {
        auto keys = Shown();
        return keys.empty() ? std::string() : keys.front();
    }

    void Notify(NotificationTypes code, int side = 0, bool whiteInHand = false) {
        Get<NotificationSignal>()->Dispatch(code, side, whiteInHand);
    }
    // C++ does not turn an int into an enum by itself, so this overload lets tests pass bare
    // codes.
    void Notify(int code, int side = 0, bool whiteInHand = false) {
        Notify(static_cast<NotificationTypes>(code), side, whiteInHand);
    }

    // The "answer" messages sent, as (group, answer).
    std::vector<std::pair<int, int>> SentAnswers() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& [name, body] : scripted->sent) {
            if (name == "answer") {
                // A body that is not JSON or lacks a field throws, which fails the test instead of
                // losing the answer.
                auto json = nlohmann::json::parse(body);
                out.emplace_back(json.at("group").get<int>(), json.at("answer").get<int>());
            }
        }
        return out;
    }

    std::shared_ptr<shell::VocabularyService> vocabulary =
        std::make_shared<shell::VocabularyService>();
    std::shared_ptr<shell::FontFallbackService> fonts =
        std::make_shared<shell::FontFallbackService>();
    std::shared_ptr<FirstNotificationModel> first;
    // Both stay null until the panel is added.
    OnTableNotificationsController* controller = nullptr;
    OnTableNotificationsView* panelView = nullptr;
    engine::Connection clicks;
    engine::Connection answers;
    int clickCount = 0;
    // What AnsweredSignal carried, as (group, answer) in order of arrival; SentAnswers reads the
    // outgoing messages instead.
    std::vector<std::pair<int, int>> answered;
};

}  // namespace baize::table::testing

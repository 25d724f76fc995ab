/*
 * Builds the shell with its application models for a test and replaces its outward effects with
 * recorders: quitting, opening links and HTTP uploads end up in objects the test can read. The
 * AppShellFixture constructor extends a root that already exists: it adds bindings, hands the
 * analytics service the keeping client, loads texts and then subscribes to signals, so each lookup
 * finds its binding. A test then steers with GoTo, OpenWindow and ClickDialogButton and reads the
 * outcome from events, the recorders, the dialog helpers or the decoded posts.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RecordingDevice.h"
#include "common/time/ApplicationModel.h"
#include "common/time/RoutineRunner.h"
#include "core/models/AndroidBackButtonStateModel.h"
#include "core/models/AppTutorialModel.h"
#include "core/models/CupModel.h"
#include "core/models/LoginModel.h"
#include "core/models/PlayerGamestateModel.h"
#include "core/state/AppStateModel.h"
#include "engine/http/IHttpClient.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "shell/SettingsBindings.h"
#include "shell/analytics/AnalyticsService.h"
#include "shell/back/ApplicationQuit.h"
#include "shell/dialogs/DialogFixture.h"

namespace baize::shell {

// Counts the requests to quit instead of stopping the engine.
class RecordingQuit : public IApplicationQuit {
public:
    int requests = 0;
    // Returns to the caller, so whatever follows a quit request still runs in a test and a second
    // request is counted too.
    void Quit() override { ++requests; }
};

// Keeps every request and never answers: the analytics uploads of a test, to be read.
class KeptRequests final : public engine::IHttpClient {
public:
    // The callback is dropped and nothing here marks the handle's state as finished, so a sender
    // that waits for an answer keeps waiting.
    engine::HttpRequestHandle Send(engine::HttpRequest request,
                                   engine::HttpCallback /*callback*/) override {
        requests.push_back(std::move(request));
        return engine::HttpRequestHandle(std::make_shared<engine::HttpRequestHandle::State>());
    }
    void Poll() override {}
    std::size_t PendingCount() const override { return 0; }

    std::vector<engine::HttpRequest> requests;
};

// The shell's root bindings with the application models the settings, the back key and the
// prompts read, stored preferences in memory and a device that opens no links. `events`
// records, in order, the signals the tests watch.
class AppShellFixture : public DialogFixture {
protected:
    AppShellFixture() {
        auto& injector = context.GetInjector();
        using inject::Scope;
        injector.BindValue<engine::IPreferences>(preferences, Scope::CrossContext);
        injector.BindValue<engine::IDevice>(device, Scope::CrossContext);
        // The existing binding goes first, so that later lookups of IApplicationQuit get the
        // recorder.
        injector.Unbind<IApplicationQuit>();
        injector.BindValue<IApplicationQuit>(quit, Scope::CrossContext);
        injector.BindSingleton<core::AppStateModel>(Scope::CrossContext);
        injector.BindSingleton<core::AndroidBackButtonStateModel>(Scope::CrossContext);
        injector.BindSingleton<core::AppTutorialModel>(Scope::CrossContext);
        injector.BindSingleton<core::CupModel>(Scope::CrossContext);
        injector.BindSingleton<core::LoginModel>(Scope::CrossContext);
        // Analytics records go out through a recording client, uploaded by routines on an
        // object of the scene.
        injector.BindSingleton<common::ApplicationModel>(Scope::CrossContext);
        injector.BindValue<engine::IHttpClient>(http, Scope::CrossContext);
        auto runner = std::make_shared<common::RoutineRunner>();
        runner->contextView =
            engine::Ref<engine::SceneObject>(engine.GetScene().CreateObject("Routines"));
        runner->Init();
        injector.BindValue<common::IRoutineRunner>(runner, Scope::CrossContext);
        auto analytics = Get<AnalyticsService>();
        // These are the same two objects as bound above, so the service's uploads end up in
        // http->requests, where AnalyticsPosts reads them.
        analytics->Http = http;
        analytics->RoutineRunner = runner;
        injector.BindValue<ModalWindowConstructor>(*constructor, Scope::CrossContext);
        SettingsBindings::Templates(engine.Templates());
        // Interface layout at the start of each frame, as the application's event pump does it.
        layoutPump = engine.AddEventPump([this] { engine::UiFrame::Refresh(engine.GetScene()); });
        // Not injected: its parts keep default figures.
        injector.BindValue<core::PlayerGamestateModel>(gamestate, Scope::CrossContext);
        // Added under the asset name that ShellRoot has already used, so Initialize must run again
        // afterwards for the quit question and the yes and no labels to be found.
        root.assets->AddText("Languages/vocabulary_en_us",
                             "IDS_OK=OK\nIDS_CANCEL=Cancel\nIDS_YES=Yes\nIDS_NO=No\n"
                             "IDS_QUESTION_EXIT_GAME=Quit the game?\n");
        Get<IVocabularyService>()->Initialize("en_US");
        // Record looks the signal up in the injector, so these calls come after the bindings. The
        // label is what a test finds in events.
        Record<core::CloseSettingsSignal>("close settings");
        Record<core::PlayButtonClickSoundSignal>("click");
        Record<core::ShowConcedeWindowSignal>("concede");
        Record<core::ShopBackButtonActionSignal>("shop back");
        Record<core::LogoutRequestedSignal>("logout");
        Record<core::DeleteAccountRequestedSignal>("delete account");
        Record<core::OpenFeedbackWindowSignal>("feedback");
        Record<core::OpenRateAppWindowSignal>("rate");
        Record<core::CloseAllWindowsSignal>("close all");
    }

    core::AppStateModel& AppState() { return *Get<core::AppStateModel>(); }
    core::AppStates State() { return AppState().FSM().CurrentState(); }

    // Moves the state machine from its start (LOGIN) to the state by defined transitions.
    void GoTo(core::AppStates state) {
        using S = core::AppStates;
        using T = core::AppTransitions;
        // Each path is counted from LOGIN, so GoTo fits a machine still in its start state. For
        // TABLE_SELECT, GO_TO_LOBBY leads to GAME_SELECT, SELECT_GAME to GAME_MODE_SELECT and
        // SELECT_GAME_MODE to the goal. A state without an entry makes at() throw
        // std::out_of_range.
        static const std::map<S, std::vector<T>> paths = {
            {S::LOGIN, {}},
            {S::GAME_SELECT, {T::GO_TO_LOBBY}},
            {S::GAME_MODE_SELECT, {T::GO_TO_LOBBY, T::SELECT_GAME}},
            {S::TABLE_SELECT, {T::GO_TO_LOBBY, T::SELECT_GAME, T::SELECT_GAME_MODE}},
            {S::CUP_TABLE_SELECT, {T::GO_TO_LOBBY, T::SELECT_GAME, T::SELECT_CUP_MODE}},
            {S::TRAINING, {T::GO_TO_LOBBY, T::SELECT_GAME, T::BEGIN_TRAINING}},
            {S::TUTORIAL, {T::START_TUTORIAL}},
            {S::MATCHING_PLAYERS,
             {T::GO_TO_LOBBY, T::SELECT_GAME, T::SELECT_GAME_MODE, T::PROCEED_TO_MATCHING}},
            {S::MATCHING_CUP_PLAYERS, {T::GO_TO_LOBBY, T::SELECT_GAME, T::PROCEED_TO_MATCHING_CUP}},
            {S::MATCHING_FRIENDS, {T::GO_TO_LOBBY, T::PROCEED_TO_MATCHING_FRIENDS}},
            {S::CONNECTING_TO_TABLE, {T::GO_TO_LOBBY, T::CONNECT_TO_TABLE}},
            {S::PLAYING_GAME, {T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY}},
            {S::GAME_RESULTS, {T::GO_TO_LOBBY, T::CONNECT_TO_TABLE, T::BEGIN_PLAY, T::END_PLAY}},
        };
        for (T transition : paths.at(state)) {
            AppState().FSM().ChangeState(transition);
        }
        // A failed assertion leaves only this method, not the test that called it.
        ASSERT_EQ(State(), state);
    }

    // A plain window of the kind on the stack.
    WindowEntry OpenWindow(Window kind, const std::string& name = "Window") {
        auto& object = engine.GetScene().CreateObject(name);
        auto entry = std::make_shared<WindowContentVO>(object, false, kind, true);
        Show(entry);
        return entry;
    }

    // The top dialog's buttons, in order, as "template:text" ("BlueButton:OK").
    std::vector<std::string> DialogButtons() {
        std::vector<std::string> texts;
        if (!TopDialog()) {
            return texts;
        }
        for (auto* button : TopDialog()->Object().GetComponentsInChildren<engine::Button>(true)) {
            if (auto* text = button->Object().GetComponentInChildren<engine::Text>(true)) {
                std::string name = button->Object().Name();
                // Cuts at the first bracket: in "BlueButton(Clone)" it stands at 10, which leaves
                // "BlueButton". A name without one is kept whole, since find then gives npos.
                name = name.substr(0, name.find('('));  // copies are named "...(Clone)"
                texts.push_back(name + ":" + text->GetText());
            }
        }
        return texts;
    }
    // The top dialog's title text; empty without one.
    std::string DialogTitle() {
        if (!TopDialog()) {
            return {};
        }
        // The title is taken from the panel's first child, so a template that puts something else
        // there changes the result.
        auto* text = Panel().Child(0).GetComponentInChildren<engine::Text>(true);
        return text ? text->GetText() : std::string();
    }
    // Clicks the top dialog's button whose text is given.
    void ClickDialogButton(const std::string& text) {
        ASSERT_NE(TopDialog(), nullptr);
        for (auto* button : TopDialog()->Object().GetComponentsInChildren<engine::Button>(true)) {
            auto* label = button->Object().GetComponentInChildren<engine::Text>(true);
            if (label && label->GetText() == text) {
                // The first button with exactly this text wins. Its handler is invoked directly,
                // without pointer input, and the loop ends at once because the click may close the
                // dialog whose buttons it walks.
                button->OnClick().Invoke();
                return;
            }
        }
        FAIL() << "no button " << text;
    }

    // Undoes the form encoding ("+" and "%xx").
    static std::string FormDecoded(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size()) {
                // For "%3D" the two digits give 61, which is '='; i then moves 2 here and 1 in the
                // loop header. Digits such as "zz" make stoi throw, while a '%' with fewer than
                // two characters after it is copied as it stands.
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }
    // The analytics records posted so far, decoded ("event_name=...&...").
    std::vector<std::string> AnalyticsPosts() const {
        std::vector<std::string> posts;
        for (const auto& request : http->requests) {
            // Requests with another kind of body are passed over. The body is decoded as a whole,
            // so an encoded '&' inside a value looks like a separator afterwards.
            if (const auto* raw = std::get_if<engine::HttpRawBody>(&request.body)) {
                posts.push_back(FormDecoded(raw->data));
            }
        }
        return posts;
    }
    // How many posted records contain all of the texts.
    int PostsWith(std::initializer_list<std::string> texts) const {
        int count = 0;
        for (const std::string& post : AnalyticsPosts()) {
            bool all = true;
            for (const std::string& text : texts) {
                // A plain substring search in any order: "event_name=a" also counts a record with
                // "event_name=ab", and an empty list counts every record.
                all = all && post.find(text) != std::string::npos;
            }
            count += all ? 1 : 0;
        }
        return count;
    }

    template <class S>
    void Record(const std::string& name) {
        // The generic listener accepts whatever arguments the signal carries and keeps only the
        // name, so signals of different shapes share one list and their order can be compared.
        recordings.push_back(
            Get<S>()->AddListener([this, name](const auto&...) { events.push_back(name); }));
    }

    // The bindings are given these same objects, so a test can prepare or read them directly;
    // googletest builds a new fixture for each test, so nothing carries over.
    std::shared_ptr<engine::MemoryPreferences> preferences =
        std::make_shared<engine::MemoryPreferences>();
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    std::shared_ptr<RecordingQuit> quit = std::make_shared<RecordingQuit>();
    std::shared_ptr<KeptRequests> http = std::make_shared<KeptRequests>();
    std::shared_ptr<core::PlayerGamestateModel> gamestate =
        std::make_shared<core::PlayerGamestateModel>();
    std::vector<std::string> events;

private:
    // Declared after events, so on teardown the connections are destroyed before the list their
    // listeners write to.
    std::vector<engine::Connection> recordings;
    engine::Connection layoutPump;
};

}  // namespace baize::shell

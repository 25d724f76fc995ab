/*
 * Builds an injection context in which the daily bonus commands run against a headless engine, and
 * supplies the week reply they parse. A test sends text or a document through a signal, the bound
 * commands change the model or call the player service, and the test reads the model, the request
 * counts or the recorded windows. The service only counts and never answers, so a test has to send
 * each reply itself.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/DailyBonusModel.h"
#include "core/models/FeaturesAvailabilityModel.h"
#include "core/models/ServerTimeModel.h"
#include "core/signals/ParsedResultSignals.h"
#include "core/signals/RewardSignals.h"
#include "core/signals/ServerReplySignals.h"
#include "core/signals/WindowSignals.h"
#include "engine/loop/Engine.h"
#include "engine/loop/HeadlessDriver.h"
#include "inject/Context.h"
#include "rewards/DailyBonusRegistration.h"
#include "rewards/ParseDailyBonusCommand.h"
#include "shell/windows/WindowContentVO.h"
#include "support/IdlePlayerService.h"

namespace baize::rewards::fixture {

// Counts the two daily-bonus requests; every other request is ignored.
class CountingPlayerService : public testsupport::IdlePlayerService {
public:
    int loads = 0;
    int collects = 0;

    void LoadDailyBonus() override { ++loads; }
    void CollectProgressiveBonus() override { ++collects; }
};

// The daily bonus's bindings as the root makes them, over a headless engine whose frames last
// a tenth of a second, a server clock set by hand and a request counter.
class DailyBonusRoot final : public inject::Context {
public:
    // Started here and not in a base constructor: by now the members that MapBindings hands to the
    // injector exist, and its override is in effect.
    DailyBonusRoot() { Start(); }
    // The body runs before the members are destroyed, so scene objects go while the engine, the
    // clock and the service still exist.
    ~DailyBonusRoot() override { engine.GetScene().DestroyAll(); }

    template <class T>
    std::shared_ptr<T> Get() {
        return GetInjector().Get<T>();
    }
    void Reply(const std::string& text) {
        Get<core::OnGetProgressiveBonusSignal>()->Dispatch(text);
    }
    void Collected(const std::string& text) {
        Get<core::OnCollectProgressiveBonusSignal>()->Dispatch(text);
    }
    void Configure(const nlohmann::json& document) {
        // The document is copied into shared, read-only storage, so the caller's own may be a
        // temporary.
        Get<core::GameConfigResultSignal>()->Dispatch(
            std::make_shared<const nlohmann::json>(document));
    }
    // The reference stays valid after the temporary pointer is gone because the model is bound as
    // a singleton.
    core::DailyBonusModel& Model() { return *Get<core::DailyBonusModel>(); }

    engine::Engine engine;
    // Declared after the engine it drives. With frames of 0.1 seconds, RunFor(9.5) is about 95
    // frames.
    engine::HeadlessDriver driver{engine, 0.1};
    std::shared_ptr<CountingPlayerService> service = std::make_shared<CountingPlayerService>();
    // Bound as this very object, so setting its timestamp in a test changes what the commands
    // read.
    std::shared_ptr<core::ServerTimeModel> clock = std::make_shared<core::ServerTimeModel>();
    // The windows in the order they were asked for; they are only recorded here.
    std::vector<std::shared_ptr<shell::WindowContentVO>> shown;

protected:
    void MapBindings() override {
        auto& injector = GetInjector();
        injector.BindValue<engine::Engine>(engine);
        injector.BindValue<engine::TweenManager>(engine.Tweens());
        injector.BindValue<core::ServerTimeModel>(clock);
        injector.BindValue<core::IPlayerService>(service);
        injector.BindSingleton<core::DailyBonusModel>();
        injector.BindSingleton<core::FeaturesAvailabilityModel>();
        injector.BindSingleton<core::GameConfigResultSignal>();
        injector.BindSingleton<core::OnGetProgressiveBonusSignal>();
        injector.BindSingleton<core::OnCollectProgressiveBonusSignal>();
        injector.BindSingleton<core::ProgressiveBonusCollectedSignal>();
        injector.BindSingleton<core::ScheduleDailyBonusCheckSignal>();
        injector.BindSingleton<core::DailyBonusReadySignal>();
        injector.BindSingleton<core::LoadDailyBonusSignal>();
        injector.BindSingleton<core::CollectProgressiveBonusSignal>();
        injector.BindSingleton<core::ShowDailyBonusTicketScreenSignal>();
        injector.BindSingleton<core::ShowDailyBonusSuitcaseScreenSignal>();
        injector.BindSingleton<core::ShowWindowSignal>();
        // The models and signals above are bound before the commands that work with them.
        BindDailyBonusModels(injector);
        BindDailyBonusCommands(GetCommandBinder());
        BindDailyBonusReplyCommands(GetCommandBinder());
        GetCommandBinder().Bind<core::GameConfigResultSignal>().To<ParseDailyBonusCommand>();
        // Fetches the signal from the injector, so it has to come after the binding of
        // ShowWindowSignal.
        windows_ = injector.Get<core::ShowWindowSignal>()->AddListener(
            [this](std::shared_ptr<shell::WindowContentVO> vo) { shown.push_back(vo); });
    }

private:
    // Declared after the list its listener fills, and so destroyed before it.
    engine::Connection windows_;
};

// A reply with the week's data; `error` adds the key that says nothing waits to be collected.
inline nlohmann::ordered_json Week(bool error, int activeDay = 1) {
    // The ordered JSON type keeps the keys as written, so "random" stays ahead of "guaranteed" on
    // the second day.
    auto reply = nlohmann::ordered_json::parse(R"({
        "active_day": 1, "active_week": 3,
        "progressive_bonus": [
            {"bonus_type": "normal", "rewards": {"guaranteed": [{"quantity": 50, "item": "coins"}]}},
            {"bonus_type": "special", "rewards": {
                "random": [{"quantity": 1, "item": "scratch_cards"}, {"quantity": 80, "item": "coins"}],
                "guaranteed": [{"quantity": 100, "item": "coins"}]}},
            {"bonus_type": "mega", "rewards": {"guaranteed": [{"quantity": 3, "item": "scratch_cards"}]}}
        ],
        "last_progressive_bonus_awarded_timestamp": 1700000000
    })");
    // Replaces the 1 in the text above. The value is not checked, and days outside 0 to 2 can be
    // asked for.
    reply["active_day"] = activeDay;
    if (error) {
        reply["error"] = "not_ready";
    }
    return reply;
}

}  // namespace baize::rewards::fixture

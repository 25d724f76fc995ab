#pragma once

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "shell/windows/WindowController.h"
#include "shell/windows/WindowInterfaces.h"

namespace baize::shell {

// What the fake windows were asked to do, in order: "A activate", "B order 2", ...
struct WindowJournal {
    std::vector<std::string> calls;
    void Add(const std::string& call) { calls.push_back(call); }
    bool Has(const std::string& call) const {
        for (const auto& c : calls) {
            if (c == call) {
                return true;
            }
        }
        return false;
    }
};

// A window controller that records what the stack calls, then does what the base does.
class FakeWindow : public engine::Cloneable<FakeWindow, WindowController> {
public:
    WindowJournal* journal = nullptr;
    bool keepOnDeactivate = false;  // as the shop does

    void Activate() override {
        Note("activate");
        WindowController::Activate();
    }
    void Deactivate() override {
        Note("deactivate");
        if (!keepOnDeactivate) {
            WindowController::Deactivate();
        }
    }
    void SetWindowOrder(int order) override {
        Note("order " + std::to_string(order));
        WindowController::SetWindowOrder(order);
    }
    shop::PurchasePlaces GetAnalyticsPurchasePlace() const override {
        return shop::PurchasePlaces::CRM;
    }

private:
    void Note(const std::string& what) {
        if (journal) {
            journal->Add(Object().Name() + " " + what);
        }
    }
};

// Opening and closing animations of a given length; records when it was asked for them.
class FakeAnimation : public engine::Cloneable<FakeAnimation>,
                      public IWindowAnimationIn,
                      public IWindowAnimationOut {
public:
    float seconds = 0.3f;
    WindowJournal* journal = nullptr;
    float value = 0.0f;

    engine::Tween AnimationIn() override { return Run("in", 1.0f); }
    engine::Tween AnimationOut() override { return Run("out", 0.0f); }

private:
    engine::Tween Run(const std::string& what, float to) {
        if (journal) {
            journal->Add(Object().Name() + " animation " + what);
        }
        return GetEngine()
            .Tweens()
            .To<float>([this] { return value; }, [this](float v) { value = v; }, to, seconds)
            .SetOwner(Watch());
    }
};

}  // namespace baize::shell

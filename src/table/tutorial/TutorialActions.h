#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/values/NotifiableValue.h"
#include "engine/scene/Lifetime.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Vector.h"
#include "table/history/HistoryData.h"
#include "table/tutorial/TutorialAction.h"

namespace baize::engine {
class Image;
class SceneObject;
class TweenManager;
}  // namespace baize::engine
namespace baize::inject {
class Injector;
}

namespace baize::table {

class ITableTutorialModel;
class TableLifetime;

// What every action's timed part needs: unscaled tweens owned by the tutorial table, so nothing
// runs once the table is gone.
class TimedTutorialAction : public ATutorialAction {
public:
    void Inject(inject::Injector& injector);

    std::shared_ptr<engine::TweenManager> Tweens;
    std::shared_ptr<TableLifetime> Lifetime;

protected:
    engine::LifetimeWatch Owner() const;
};

class EmptyAction : public ATutorialAction {
public:
    void Perform() override { Finish(); }
};

class SetObjectActiveAction : public ATutorialAction {
public:
    SetObjectActiveAction(engine::Ref<engine::SceneObject> object, bool status)
        : object_(std::move(object)), status_(status) {}
    void Perform() override;

private:
    engine::Ref<engine::SceneObject> object_;
    bool status_;
};

// Sets each flag to the value. The flags' owners outlive the action (the table's models).
class SetActiveAction : public ATutorialAction {
public:
    SetActiveAction(bool value, std::vector<common::NotifiableValue<bool>*> flags)
        : value_(value), flags_(std::move(flags)) {}
    void Perform() override;

private:
    bool value_;
    std::vector<common::NotifiableValue<bool>*> flags_;
};

class SetupTableAction : public ATutorialAction {
public:
    explicit SetupTableAction(HistoryData setup) : setup_(std::move(setup)) {}
    void Inject(inject::Injector& injector);
    std::shared_ptr<ITableTutorialModel> TableTutorialModel;
    void Perform() override;

private:
    HistoryData setup_;
};

// Clears the full-screen overlay over 0.5 s, then hides it.
class FadeInAction : public TimedTutorialAction {
public:
    static constexpr float kTime = 0.5f;
    explicit FadeInAction(engine::Ref<engine::Image> overlay) : overlay_(std::move(overlay)) {}
    void Perform() override;

private:
    engine::Ref<engine::Image> overlay_;
};

// After 0.5 s shows the overlay and darkens it fully over 0.5 s.
class FadeOutAction : public TimedTutorialAction {
public:
    static constexpr float kDelay = 0.5f;
    static constexpr float kTime = 0.5f;
    explicit FadeOutAction(engine::Ref<engine::Image> overlay) : overlay_(std::move(overlay)) {}
    void Perform() override;

private:
    engine::Ref<engine::Image> overlay_;
};

// Tints an object down to an alpha and back within the time; finishes at once.
class FadeOutToValueForTimeAction : public TimedTutorialAction {
public:
    static constexpr float kShare = 0.2f;
    FadeOutToValueForTimeAction(engine::Ref<engine::SceneObject> object, float alpha, float time)
        : object_(std::move(object)), alpha_(alpha), time_(time) {}
    void Perform() override;

private:
    engine::Ref<engine::SceneObject> object_;
    float alpha_;
    float time_;
};

class MoveToAction : public TimedTutorialAction {
public:
    MoveToAction(engine::Ref<engine::SceneObject> object, engine::Vector3 position, float duration)
        : object_(std::move(object)), position_(position), duration_(duration) {}
    void Perform() override;

private:
    engine::Ref<engine::SceneObject> object_;
    engine::Vector3 position_;
    float duration_;
};

class WaitAction : public TimedTutorialAction {
public:
    explicit WaitAction(float delay) : delay_(delay) {}
    void Perform() override;

private:
    float delay_;
};

// The hint object's tint (its HierarchyTinter): set at once or tweened.
void SetHintAlpha(engine::SceneObject* hint, float alpha);
float HintAlpha(engine::SceneObject* hint);

}  // namespace baize::table

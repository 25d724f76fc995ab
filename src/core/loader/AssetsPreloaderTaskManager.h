#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/loader/AbstractPreloaderTask.h"
#include "engine/event/Connection.h"
#include "engine/event/Event.h"
#include "engine/scene/Lifetime.h"

namespace baize::engine {
class TweenManager;
}
namespace baize::inject {
class Injector;
}

namespace baize::core {

// Runs loader tasks in numbered sequences: the tasks of one sequence start together, and the
// next non-empty sequence starts on the frame after the last task of the previous one is done.
class AssetsPreloaderTaskManager {
public:
    AssetsPreloaderTaskManager() = default;
    AssetsPreloaderTaskManager(const AssetsPreloaderTaskManager&) = delete;
    AssetsPreloaderTaskManager& operator=(const AssetsPreloaderTaskManager&) = delete;

    void Inject(inject::Injector& injector);

    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<engine::TweenManager> Tweens;
    // Raised with the manager as sender when no sequence is left.
    engine::Event<AssetsPreloaderTaskManager&> OnComplete;

    template <class T>
    std::shared_ptr<T> AddTask(std::int32_t sequenceId) {
        auto task = std::make_shared<T>();
        task->LoadingSequenceId = sequenceId;
        AddTask(task);
        return task;
    }
    void AddTask(std::shared_ptr<AbstractPreloaderTask> task);

    void Start();
    void Start(std::int32_t sequenceId);

    // The mean progress of every task.
    float Progress() const;

    std::int32_t minSequenceId() const;
    std::int32_t maxSequenceId() const;
    const std::vector<std::shared_ptr<AbstractPreloaderTask>>& Tasks() const {
        return preloaderTasks;
    }

private:
    void OnTaskComplete(AbstractPreloaderTask& task);
    void StartSequence(std::int32_t sequenceId);

    std::vector<std::shared_ptr<AbstractPreloaderTask>> preloaderTasks;
    std::map<std::int32_t, std::vector<std::shared_ptr<AbstractPreloaderTask>>>
        preloaderTaskSequences;
    engine::ConnectionSet connections_;
    // Pending delayed calls die with the manager.
    engine::Lifetime lifetime_;
};

}  // namespace baize::core

#include "core/loader/AssetsPreloaderTaskManager.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "inject/Injector.h"

namespace baize::core {

void AssetsPreloaderTaskManager::Inject(inject::Injector& injector) {
    Injector = injector.Get<inject::Injector>();
    Tweens = injector.Get<engine::TweenManager>();
}

void AssetsPreloaderTaskManager::AddTask(std::shared_ptr<AbstractPreloaderTask> task) {
    preloaderTasks.push_back(task);
    connections_.Add(
        task->OnComplete.Subscribe([this](AbstractPreloaderTask& t) { OnTaskComplete(t); }));
    preloaderTaskSequences[task->LoadingSequenceId].push_back(std::move(task));
}

std::int32_t AssetsPreloaderTaskManager::minSequenceId() const {
    return preloaderTaskSequences.empty() ? 0 : preloaderTaskSequences.begin()->first;
}

std::int32_t AssetsPreloaderTaskManager::maxSequenceId() const {
    return preloaderTaskSequences.empty() ? 0 : preloaderTaskSequences.rbegin()->first;
}

void AssetsPreloaderTaskManager::Start() {
    Start(minSequenceId());
}

void AssetsPreloaderTaskManager::Start(std::int32_t sequenceId) {
    // Walking the ids one by one, as empty ids cost no frame; the next id with tasks is the
    // first one in the map at or above sequenceId.
    auto next = preloaderTaskSequences.lower_bound(sequenceId);
    if (preloaderTaskSequences.empty() || sequenceId > maxSequenceId() ||
        next == preloaderTaskSequences.end()) {
        OnComplete.Invoke(*this);
        return;
    }
    const std::int32_t id = next->first;
    Tweens
        ->DelayedCall(
            0.0f, [this, id] { StartSequence(id); }, true)
        .SetOwner(lifetime_.Watch());
}

void AssetsPreloaderTaskManager::StartSequence(std::int32_t sequenceId) {
    engine::Log::Warning("Loading sequence started: ", sequenceId);
    // A copy: a task that completes at once may end the loading and this manager with it.
    const auto tasks = preloaderTaskSequences[sequenceId];
    const auto watch = lifetime_.Watch();
    for (const auto& task : tasks) {
        if (!watch.Alive()) {
            return;
        }
        try {
            Injector->Inject(*task);
        } catch (const std::exception& e) {
            // Loading must reach its end: a task that cannot be set up counts as done.
            engine::Log::Error("Loader task of sequence ", sequenceId,
                               " could not be injected: ", e.what());
            if (!task->IsDone()) {
                task->OnTaskDone();
            }
            continue;
        }
        task->Start();
    }
}

void AssetsPreloaderTaskManager::OnTaskComplete(AbstractPreloaderTask& task) {
    const auto& sequence = preloaderTaskSequences[task.LoadingSequenceId];
    const bool allDone =
        std::all_of(sequence.begin(), sequence.end(), [](const auto& t) { return t->IsDone(); });
    if (allDone) {
        if (task.LoadingSequenceId == std::numeric_limits<std::int32_t>::max()) {
            OnComplete.Invoke(*this);
            return;
        }
        Start(task.LoadingSequenceId + 1);
    }
}

float AssetsPreloaderTaskManager::Progress() const {
    if (preloaderTasks.empty()) {
        return 0.0f;
    }
    float sum = 0.0f;
    for (const auto& task : preloaderTasks) {
        sum += task->Progress();
    }
    return sum / static_cast<float>(preloaderTasks.size());
}

}  // namespace baize::core

#pragma once

#include <cstdint>
#include <memory>

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"

namespace baize::common {
class IRoutineRunner;
}
namespace baize::inject {
class Injector;
}

namespace baize::core {

// One unit of start-up work, run as a frame routine when its loading sequence starts.
// A concrete task overrides TaskRoutine and ends its work with OnTaskDone().
class AbstractPreloaderTask : public std::enable_shared_from_this<AbstractPreloaderTask> {
public:
    AbstractPreloaderTask() = default;
    AbstractPreloaderTask(const AbstractPreloaderTask&) = delete;
    AbstractPreloaderTask& operator=(const AbstractPreloaderTask&) = delete;
    virtual ~AbstractPreloaderTask() = default;

    virtual void Inject(inject::Injector& injector);

    std::int32_t LoadingSequenceId = 0;
    std::shared_ptr<common::IRoutineRunner> RoutineRunner;
    // Raised with the task as sender.
    engine::Event<AbstractPreloaderTask&> OnComplete;

    virtual float Progress() const = 0;
    virtual engine::Routine TaskRoutine();
    virtual bool IsDone() const { return internalIsDone; }

    // Starts TaskRoutine on the routine runner; it runs to its first wait inside this call.
    void Start();
    void OnTaskDone();

protected:
    bool internalIsDone = false;
};

}  // namespace baize::core

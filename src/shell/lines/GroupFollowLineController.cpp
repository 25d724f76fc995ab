/*
 * Start checks the setup, takes one copy of the path and fills it with followers; ScheduleNext
 * then emits one at the first point and reschedules itself each time. Create hands a follower the
 * path, the index of the point ahead and the distance already behind it. If a check fails, the
 * stored path is empty and no call is scheduled.
 */
#include "shell/lines/GroupFollowLineController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Ref.h"
#include "shell/lines/FollowLineController.h"
#include "shell/lines/ILinePointsHolder.h"

namespace baize::shell {

// The lower bound matters: with a spacing of 0 the inner loop in Start would never end.
float GroupFollowLineController::Spacing() const {
    return std::clamp(distanceBetweenObjects, kMinDistance, kMaxDistance);
}

void GroupFollowLineController::Start() {
    auto* holder = GetComponent<ILinePointsHolder>();
    line = holder ? holder->GetPoints() : std::vector<engine::Vector3>{};
    const char* problem = nullptr;
    if (line.size() < 2) {
        problem = "a path of at least two points";
    } else if (!(speed > 0.0f)) {
        problem = "a speed above 0";
    } else if (!followingObjectTemplate) {
        problem = "a follower template";
    }
    if (problem) {
        engine::Log::Error("GroupFollowLineController on ", Object().Name(),
                           ": the template needs ", problem, "; nothing is emitted");
        line.clear();
        return;
    }
    const float spacing = Spacing();
    beginningToLastObjectDistance = 0.0f;
    currentLimit = 0.0f;
    distanceToLastSection = 0.0f;
    Create(line[0], 1, 0.0f);
    for (std::size_t s = 0; s + 1 < line.size(); ++s) {
        const engine::Vector3 d = line[s + 1] - line[s];
        const float length = d.Length();
        const engine::Vector3 unit = length > 0.00001f ? d / length : engine::Vector3{};
        currentLimit += length;
        // With a spacing of 0.4 and a first section of length 1, followers stand at 0, 0.4 and
        // 0.8; the next, at 1.2, falls in the second section, 1.2 - 1 = 0.2 past its start.
        while (currentLimit > beginningToLastObjectDistance + spacing) {
            const float b = beginningToLastObjectDistance;
            beginningToLastObjectDistance = b + spacing;
            Create(line[s] + unit * (b + spacing - distanceToLastSection), static_cast<int>(s) + 1,
                   b + spacing);
        }
        distanceToLastSection += length;
    }
    ScheduleNext();
}

void GroupFollowLineController::ScheduleNext() {
    engine::Ref<GroupFollowLineController> self(this);
    GetEngine()
        .Tweens()
        .DelayedCall(
            Spacing() / std::min(speed, kMaxSpeed),
            [self] {
                // The call may fire after the component is gone, so it is looked up through a Ref.
                if (auto* emitter = self.Get()) {
                    emitter->Create(emitter->line[0], 1, 0.0f);
                    emitter->ScheduleNext();
                }
            },
            true)
        .SetOwner(Watch());
}

void GroupFollowLineController::Create(engine::Vector3 at, int goal, float travelled) {
    auto& copy = GetScene().Instantiate(*followingObjectTemplate);
    copy.SetParent(&Object(), true);
    // The point is in this object's local space, so parenting comes first; StartMoving then reads
    // this position as its starting point.
    copy.SetLocalPosition(at);
    if (auto* follower = copy.GetComponent<FollowLineController>()) {
        follower->SetLineToFollow(line, goal);
        follower->Speed = std::min(speed, kMaxSpeed);
        follower->StartMoving(travelled);
    }
}

}  // namespace baize::shell

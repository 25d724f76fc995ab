#pragma once

namespace baize::common {

// Pooled components: wiring in StartAfterPool (the frame after the take), undone in
// OnReturnToPool (before the object moves back to its pool).
class IPoolableBehaviour {
public:
    virtual ~IPoolableBehaviour() = default;
    virtual void StartAfterPool() = 0;
    virtual void OnReturnToPool() = 0;
};

}  // namespace baize::common

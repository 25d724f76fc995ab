#pragma once

namespace baize::engine {

// Something a frame routine can wait for (a resource load, a request): done once MarkDone is
// called, or when a subclass says so.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const { return done_; }
    void MarkDone() { done_ = true; }

private:
    bool done_ = false;
};

}  // namespace baize::engine

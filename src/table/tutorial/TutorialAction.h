#pragma once

#include <functional>

namespace baize::table {

// One action of a tutorial step. The running step sets the callbacks before Perform and clears
// them afterwards; an action calls at most one of them per Perform.
class ITutorialAction {
public:
    using Callback = std::function<void(ITutorialAction&)>;
    virtual ~ITutorialAction() = default;
    virtual const Callback& Failed() const = 0;
    virtual void SetFailed(Callback callback) = 0;
    virtual const Callback& Finished() const = 0;
    virtual void SetFinished(Callback callback) = 0;
    virtual void Perform() = 0;
};

class ATutorialAction : public ITutorialAction {
public:
    const Callback& Failed() const override { return failed_; }
    void SetFailed(Callback callback) override { failed_ = std::move(callback); }
    const Callback& Finished() const override { return finished_; }
    void SetFinished(Callback callback) override { finished_ = std::move(callback); }

protected:
    // Copies the callback first: it may clear or replace itself.
    void Finish() {
        if (auto callback = finished_) {
            callback(*this);
        }
    }
    void Fail() {
        if (auto callback = failed_) {
            callback(*this);
        }
    }

private:
    Callback failed_;
    Callback finished_;
};

}  // namespace baize::table

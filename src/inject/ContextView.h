#pragma once

#include <memory>

namespace baize::inject {

class Context;
class Injector;

// What a context is the context of (a scene component in the running game). The context
// injects it after the bindings are mapped; the view keeps the context it created, so that
// code under the view can find the nearest context.
class ContextView {
public:
    ContextView() = default;
    ContextView(const ContextView&) = delete;
    ContextView& operator=(const ContextView&) = delete;
    virtual ~ContextView() = default;

    virtual void Inject(Injector& /*injector*/) {}
    virtual void PostConstruct() {}

    Context* GetContext() const { return context_.get(); }
    void SetContext(std::shared_ptr<Context> context) { context_ = std::move(context); }

private:
    std::shared_ptr<Context> context_;
};

}  // namespace baize::inject

#pragma once

#include <memory>

#include "inject/ContextView.h"
#include "inject/ICommandBinder.h"
#include "inject/Injector.h"

namespace baize::inject {

// A dependency-injection context. The first context created is the root; every later one is a
// child that sees the root's cross-context bindings behind its own. Start() runs the set-up:
// AddCoreComponents, InstantiateCoreComponents, MapBindings, the view's injection, Launch.
// Nothing starts by itself: a derived context calls Start() at the end of its own constructor
// (overrides of a class further down are not reached from there, so such classes are final).
// Core components: `Injector` and `Context` (this context's own, as values) and
// `ICommandBinder` (a SignalCommandBinder, single instance of this context only).
// When the context ends, its command bindings stop listening and its own bindings go.
class Context {
public:
    explicit Context(ContextView* view = nullptr);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    virtual ~Context();

    virtual void Start();

    Injector& GetInjector() const { return *injector_; }
    ICommandBinder& GetCommandBinder() const;
    ContextView* View() const { return view_; }
    bool IsRoot() const { return injector_->IsRoot(); }
    bool IsStarted() const { return started_; }

    // The root: the first context created that still exists; null when there is none.
    static Context* FirstContext();

protected:
    virtual void AddCoreComponents();
    virtual void InstantiateCoreComponents();
    virtual void MapBindings() {}
    virtual void PostBindings();
    virtual void Launch() {}

private:
    ContextView* view_;
    std::shared_ptr<Injector> injector_;
    std::shared_ptr<ICommandBinder> commandBinder_;
    bool started_ = false;
};

}  // namespace baize::inject

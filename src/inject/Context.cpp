/*
 * Ties an injector and a command binder to the lifetime of one context. The constructor picks a
 * root or child injector, Start fills it in a fixed order, and the destructor shuts the command
 * binder down before clearing the bindings.
 */
#include "inject/Context.h"

#include "inject/SignalCommandBinder.h"

namespace baize::inject {

namespace {
Context* firstContext = nullptr;
}

Context* Context::FirstContext() {
    return firstContext;
}

Context::Context(ContextView* view)
    : view_(view),
      injector_(firstContext ? Injector::CreateChild(firstContext->GetInjector())
                             : Injector::CreateRoot()) {
    if (!firstContext) {
        firstContext = this;
    }
}

Context::~Context() {
    if (commandBinder_) {
        // Called explicitly because the injector's singleton binding also holds the binder, so
        // dropping this pointer alone would not end it.
        commandBinder_->Shutdown();
    }
    commandBinder_.reset();
    if (firstContext == this) {
        firstContext = nullptr;
    }
    // Own bindings go with the injector; objects injected elsewhere keep what they received.
    injector_->Clear();
}

void Context::Start() {
    if (started_) {
        throw InjectionError("context started twice");
    }
    // Set before the steps run, so a Start that threw midway cannot be repeated.
    started_ = true;
    AddCoreComponents();
    InstantiateCoreComponents();
    MapBindings();
    PostBindings();
    Launch();
}

ICommandBinder& Context::GetCommandBinder() const {
    if (!commandBinder_) {
        throw InjectionError("the context has no command binder before it starts");
    }
    return *commandBinder_;
}

void Context::AddCoreComponents() {
    // Bound by reference, without ownership; an owning pointer would make the injector keep itself
    // alive.
    injector_->BindValue<Injector>(*injector_);
    injector_->BindValue<Context>(*this);
    injector_->BindSingleton<ICommandBinder, SignalCommandBinder>(Scope::Local);
}

void Context::InstantiateCoreComponents() {
    commandBinder_ = injector_->Get<ICommandBinder>();
}

void Context::PostBindings() {
    if (view_) {
        injector_->Inject(*view_);
    }
}

}  // namespace baize::inject

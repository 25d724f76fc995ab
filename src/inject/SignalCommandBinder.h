#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "inject/CommandRun.h"
#include "inject/ICommandBinder.h"

namespace baize::inject {

// The command binder of a context: every dispatch of a bound signal creates, injects and runs a
// fresh instance of each bound command, in binding order. Bound as the context's own single
// instance; its bindings end with Shutdown (called when the context ends).
class SignalCommandBinder final : public ICommandBinder,
                                  public std::enable_shared_from_this<SignalCommandBinder> {
public:
    SignalCommandBinder() = default;
    ~SignalCommandBinder() override;

    void Inject(Injector& injector);

    void Shutdown() override;
    size_t PendingRuns() const override { return runs_.size(); }

protected:
    Injector& BinderInjector() override;
    std::shared_ptr<CommandBinding> FindBinding(std::type_index signal) const override;
    void Attach(std::type_index signal, std::shared_ptr<CommandBinding> binding,
                const HookInstaller& install) override;
    bool UnbindSignal(std::type_index signal) override;

private:
    void Dispatch(std::type_index signal, const std::shared_ptr<CommandBinding>& binding,
                  std::shared_ptr<void> payload);
    void RemoveSpent(std::type_index signal, const CommandBinding* binding);
    void RunEnded(const CommandRun& run);

    std::weak_ptr<Injector> injector_;
    bool root_ = false;
    std::unordered_map<std::type_index, std::shared_ptr<CommandBinding>> bindings_;
    std::vector<std::shared_ptr<CommandRun>> runs_;
};

}  // namespace baize::inject

#pragma once

namespace baize::core {
class RootBindingExtensions;
}
namespace baize::engine {
class TemplateRegistry;
}
namespace baize::inject {
class ICommandBinder;
class Injector;
}  // namespace baize::inject

namespace baize::session {

// The request services beside the player's own (items, friend challenges, rematch), the
// handlers of their replies, and the guest-account conversion, bound in the root context.
// Call after the session's own registration, so these services follow the player service, and
// last of the folders that add models, so the conversion model is bound last.
void AddRequestServices(engine::TemplateRegistry& templates,
                        core::RootBindingExtensions& extensions);

// The steps on their own.
void BindRequestModels(inject::Injector& injector);
void BindRequestServices(inject::Injector& injector);
void BindRequestSignals(inject::Injector& injector);
void BindRequestFlowCommands(inject::ICommandBinder& commands);
void BindRequestReplyCommands(inject::ICommandBinder& commands);
// The answers of the guest-account link.
void BindConversionCommands(inject::ICommandBinder& commands);
// The rows that only the online table's context binds, beside its power-up model.
void BindOnlineTableReplyCommands(inject::ICommandBinder& commands);

}  // namespace baize::session

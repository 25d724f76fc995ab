/*
 * Switches table input off through the shared input model, which Inject must have supplied before
 * Execute runs.
 */
#include "table/commands/DisableInputCommand.h"

#include "inject/Injector.h"
#include "table/models/InputEnabledModel.h"

namespace baize::table {

void DisableInputCommand::Inject(inject::Injector& injector) {
    InputEnabledModel = injector.Get<table::InputEnabledModel>();
}

void DisableInputCommand::Execute() {
    InputEnabledModel->SetIsEnabled(false);
}

}  // namespace baize::table

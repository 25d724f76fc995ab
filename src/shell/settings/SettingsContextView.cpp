/*
 * Builds a SettingsContext around this view on creation and passes it to SetContext.
 */
#include "shell/settings/SettingsContextView.h"

#include <memory>

#include "shell/settings/SettingsContext.h"

namespace baize::shell {

void SettingsContextView::OnCreate() {
    SetContext(std::make_shared<SettingsContext>(*this));
}

}  // namespace baize::shell

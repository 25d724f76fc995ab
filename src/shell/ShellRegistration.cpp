#include "shell/ShellRegistration.h"

#include <memory>

#include "core/root/RootBindingExtensions.h"
#include "core/root/RootContext.h"
#include "core/services/IAdsInit.h"
#include "core/services/ISoundSystem.h"
#include "core/signals/AppFlowSignals.h"
#include "inject/ICommandBinder.h"
#include "inject/Injector.h"
#include "platform/ads/DesktopAdMediation.h"
#include "shell/ads/AdsService.h"
#include "shell/localization/FontFallbackService.h"
#include "shell/localization/VocabularyService.h"
#include "shell/settings/SettingsModel.h"
#include "shell/sound/MapRootSoundsCommand.h"
#include "shell/sound/SoundSystemLink.h"
#include "shell/sound/SoundTemplates.h"

namespace baize::shell {

using core::RootBindingStep;
using inject::Scope;

void ShellRegistration::Register(engine::TemplateRegistry& templates,
                                 core::RootBindingExtensions& extensions) {
    SoundTemplates::Register(templates);

    extensions.Add(RootBindingStep::Models, [](core::RootContext& root) {
        auto& injector = root.GetInjector();
        if (!injector.HasBinding<SettingsModel>()) {
            injector.BindSingleton<SettingsModel>(Scope::CrossContext);
        }
    });
    extensions.Add(RootBindingStep::Services, [](core::RootContext& root) {
        auto& injector = root.GetInjector();
        injector.BindSingleton<inject::Keys<IVocabularyService, core::IVocabularyLoader>,
                               VocabularyService>(Scope::CrossContext);
        injector.BindSingleton<FontFallbackService>(Scope::CrossContext);
        injector.BindValue<core::ISoundSystem>(
            std::make_shared<SoundSystemLink>(injector.weak_from_this()), Scope::CrossContext);
        // A test (or another platform) may have bound its own mediation SDK first.
        if (!injector.HasBinding<platform::IAdMediation>()) {
            injector.BindSingleton<platform::IAdMediation, platform::DesktopAdMediation>(
                Scope::CrossContext);
        }
        injector.BindSingleton<inject::Keys<AdsService, core::IAdsInit>, AdsService>(
            Scope::CrossContext);
    });
    extensions.Add(RootBindingStep::Commands, [](core::RootContext& root) {
        root.GetCommandBinder()
            .Bind<core::MapRootSoundSignal>()
            .To<MapRootSoundsCommand>()
            .InParallel()
            .Once();
    });
}

}  // namespace baize::shell

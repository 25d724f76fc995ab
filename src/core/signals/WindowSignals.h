#pragma once

#include <memory>

#include "core/signals/ForeignPayloads.h"
#include "core/signals/SignalVOs.h"
#include "inject/Signal.h"

namespace baize::core {

// Windows, settings, back key, feedback and table input.

class SettingsButtonClickedSignal : public inject::Signal<> {};
class CloseSettingsSignal : public inject::Signal<> {};
class HideSettingsSignal : public inject::Signal<> {};
class OpenSettingsWindowSignal : public inject::Signal<> {};
class OpenFeedbackWindowSignal : public inject::Signal<> {};
class SendFeedbackEmailSignal : public inject::Signal<lobby::FeedbackType> {};
class FeedbackWindowOpenedSignal : public inject::Signal<> {};
class FeedbackWindowClosedSignal : public inject::Signal<> {};
class OpenRateAppWindowSignal : public inject::Signal<> {};
class OpenTosSignal : public inject::Signal<> {};
class OpenPrivacyPolicySignal : public inject::Signal<> {};
class CloseAllWindowsSignal : public inject::Signal<> {};
class BackButtonPressedSignal : public inject::Signal<> {};
class AndroidBackButtonClickedSignal : public inject::Signal<> {};
class LobbyBackButtonActionSignal : public inject::Signal<> {};
class ShopBackButtonActionSignal : public inject::Signal<> {};
class SetBackButtonStateSignal : public inject::Signal<std::shared_ptr<ButtonStateVO>> {};
class IndicateBackButtonSignal : public inject::Signal<> {};
class ShowConcedeWindowSignal : public inject::Signal<> {};
class ConcedeConfirmedSignal : public inject::Signal<> {};
class DisableTableInputSignal : public inject::Signal<> {};
class EnableTableInputSignal : public inject::Signal<> {};
class DisableMultitouchSignal : public inject::Signal<> {};
class EnableMultitouchSignal : public inject::Signal<> {};
class ProfileContentChange : public inject::Signal<> {};
// A player's profile (user id) on the given tab.
class OpenPlayerProfileSignal : public inject::Signal<int, rewards::PROFIL_TAB_TYPE> {};
class PlayButtonClickSoundSignal : public inject::Signal<> {};
class UpdateTopBarStateSignal : public inject::Signal<bool> {};
class UpdateBackButtonStateSignal : public inject::Signal<bool> {};
class UpdateAvatarStateSignal : public inject::Signal<bool> {};
class UpdateLevelStateSignal : public inject::Signal<bool> {};
class UpdateShopCountersStateSignal : public inject::Signal<bool> {};
class ChooseAimShootSignal : public inject::Signal<> {};

// The window stack: open an entry, close the top one, finish the close of an entry already taken
// off the stack; the table camera's switch (true: a full-screen window covers the scene) and
// the announcement that the last window has gone.
class ShowWindowSignal : public inject::Signal<std::shared_ptr<shell::WindowContentVO>> {};
class CloseTopWindowSignal : public inject::Signal<> {};
class CloseWindowSignal : public inject::Signal<std::shared_ptr<shell::WindowContentVO>> {};
class CameraActivatorChangeValueSignal : public inject::Signal<bool> {};
class AllWindowClosedSignal : public inject::Signal<> {};

}  // namespace baize::core

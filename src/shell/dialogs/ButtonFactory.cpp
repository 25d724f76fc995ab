/*
 * Builds a dialog button from a template and sets it up before anyone sees it. GetButton picks the
 * template, adds the closing behaviour, stores the action and shop page, and only then initializes
 * the button's controllers, which can rely on those values. GetButtonWithText does the same and
 * then sets the text. The result has no dialog parent yet; AnswerPanelController places it.
 */
#include "shell/dialogs/ButtonFactory.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "shell/dialogs/CloseOnClick.h"
#include "shell/dialogs/DialogResources.h"
#include "shell/dialogs/IDialogButtonController.h"
#include "shell/dialogs/ModalDialogWindowButtonController.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/windows/LateInjection.h"

namespace baize::shell {

std::string ButtonFactory::TemplatePath(ModalButtonOption option) {
    // Stays in use for an option without a case below.
    const char* name = "ModalButton";
    switch (option) {
    case ModalButtonOption::BLUE:
        name = "BlueButton";
        break;
    case ModalButtonOption::GREEN:
        name = "GreenButton";
        break;
    case ModalButtonOption::RED:
        name = "RedButton";
        break;
    case ModalButtonOption::GO_TO_SHOP:
        name = "GoToShopButton";
        break;
    }
    return std::string(kFolder) + name;
}

// The order of the list decides, not the order of the checks: gold before gamechips gives GOLD.
// Other options are passed over.
shop::ShopType ButtonFactory::ShopTypeFor(const std::vector<AdditionalButtonOption>& options) {
    for (AdditionalButtonOption option : options) {
        if (option == AdditionalButtonOption::GO_TO_GAMECHIPS_SHOP) {
            return shop::ShopType::GAMECHIPS;
        }
        if (option == AdditionalButtonOption::GO_TO_GOLD_SHOP) {
            return shop::ShopType::GOLD;
        }
    }
    return shop::ShopType::LOBBY;
}

engine::SceneObject* ButtonFactory::GetButton(ModalButtonOption option,
                                              std::function<void()> buttonAction,
                                              const std::vector<AdditionalButtonOption>& options) {
    engine::SceneObject* button = DialogResources::Instantiate(TemplatePath(option));
    if (button == nullptr) {
        return nullptr;
    }
    // Comes before the controllers are collected, so a component added here is not missed by that
    // search.
    if (std::find(options.begin(), options.end(), AdditionalButtonOption::DISABLE_CLOSE_ON_CLICK) ==
        options.end()) {
        button->AddComponent<CloseOnClick>();
    }
    // A template without this controller gets no action; the one passed in is dropped.
    if (auto* controller = button->GetComponent<ModalDialogWindowButtonController>()) {
        controller->ButtonAction = std::move(buttonAction);
    }
    if (auto* shopButton = button->GetComponent<IShopPageButton>()) {
        shopButton->SetShopType(ShopTypeFor(options));
    }
    auto parts = button->GetComponents<IDialogButtonController>();
    // Lower ForcedOrder goes first, and the stable sort keeps equal ones in component order: A
    // with 1, B with 0 and C with 1 run as B, A, C.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const IDialogButtonController* a, const IDialogButtonController* b) {
                         return a->ForcedOrder() < b->ForcedOrder();
                     });
    for (IDialogButtonController* part : parts) {
        part->Initialize();
    }
    return button;
}

engine::SceneObject* ButtonFactory::GetButtonWithText(
    ModalButtonOption option, const std::string& buttonText, std::function<void()> buttonAction,
    const std::vector<AdditionalButtonOption>& options) {
    engine::SceneObject* button = GetButton(option, std::move(buttonAction), options);
    if (button != nullptr) {
        if (auto* setter = button->GetComponentInChildren<VocabularyTextSetter>(true)) {
            // The setter needs its vocabulary before it gets the key, and a button made at run
            // time may not have been injected yet.
            LateInjection::Ensure(*setter, setter->Vocabulary != nullptr);
            // buttonText is a vocabulary key, not the words to show.
            setter->SetIDS(buttonText);
        }
    }
    return button;
}

}  // namespace baize::shell

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/signals/ForeignPayloads.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "shell/dialogs/DialogWindowElement.h"

namespace baize::inject {
class Injector;
}

namespace baize::shell {

// The dialog elements. Text keys that the vocabulary does not hold are shown as given, so ready
// texts may be passed too.

// A title: the first text setter of the element gets the key.
class TitleTextDialogWindowElement : public BaseDialogWindowElement {
public:
    static constexpr const char* kTemplate = "Prefabs/Windows/TitleDialogueText";
    explicit TitleTextDialogWindowElement(std::string dialogText)
        : dialogText(std::move(dialogText)) {}
    std::string TEMPLATE() const override { return kTemplate; }
    void Setup(engine::SceneObject& object) override;
    std::string dialogText;
};

// A content text: the first text setter of the element gets the key.
class ContentTextDialogWindowElement : public BaseDialogWindowElement {
public:
    static constexpr const char* kTemplate = "Prefabs/Windows/ContentDialogueText";
    explicit ContentTextDialogWindowElement(std::string dialogText)
        : dialogText(std::move(dialogText)) {}
    std::string TEMPLATE() const override { return kTemplate; }
    void Setup(engine::SceneObject& object) override;
    std::string dialogText;
};

// A row of buttons, in display order; missing buttons are left out.
class AnswerButtonsDialogWindowElement : public BaseDialogWindowElement {
public:
    static constexpr const char* kTemplate = "Prefabs/Windows/AnswerPanel";
    explicit AnswerButtonsDialogWindowElement(std::vector<engine::SceneObject*> buttons);
    std::string TEMPLATE() const override { return kTemplate; }
    void Setup(engine::SceneObject& object) override;
    std::vector<engine::Ref<engine::SceneObject>> buttons;
};

// A waiting indicator, made live with the injector it is given.
class IndicatorWindowElement : public BaseDialogWindowElement {
public:
    static constexpr const char* kTemplate = "Prefabs/Windows/IndicatorForModalWindow";
    explicit IndicatorWindowElement(std::shared_ptr<inject::Injector> injector)
        : injector(std::move(injector)) {}
    std::string TEMPLATE() const override { return kTemplate; }
    void Setup(engine::SceneObject& object) override;
    std::shared_ptr<inject::Injector> injector;
};

// The reconnection notice's content; its template closes the notice once reconnected.
class ReconnectContentWindowElement : public BaseDialogWindowElement {
public:
    static constexpr const char* kTemplate = "Prefabs/Windows/ReconnectElement";
    std::string TEMPLATE() const override { return kTemplate; }
};

// The picture of a best offer; the offered item is not kept.
class BestOfferImageDialogWindowElement : public BaseDialogWindowElement {
public:
    static constexpr const char* kTemplate = "Prefabs/Windows/BestOfferImagePanel";
    explicit BestOfferImageDialogWindowElement(
        const std::shared_ptr<shop::ShopItemBaseVO>& /*offeredItem*/ = nullptr) {}
    std::string TEMPLATE() const override { return kTemplate; }
};

}  // namespace baize::shell

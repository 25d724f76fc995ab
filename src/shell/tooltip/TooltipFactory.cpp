/*
 * Builds a tooltip's text and bubble from registered templates and joins them. Inject must come
 * first, as Instantiate needs both the registry and a live injector. The caller gets the text from
 * CreateTextForTooltip and hands it to CreateTooltip, which puts it in the bubble, lays it out and
 * passes its padded size to the bubble's TooltipController.
 */
#include "shell/tooltip/TooltipFactory.h"

#include "common/spawn/SceneObjectHelper.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "inject/Injector.h"
#include "shell/layout/Anchor.h"
#include "shell/localization/VocabularyTextSetter.h"
#include "shell/tooltip/TooltipController.h"

namespace baize::shell {

void TooltipFactory::Inject(inject::Injector& injector) {
    Templates = injector.Get<engine::TemplateRegistry>();
    // Held weakly, so the factory does not keep the injector alive; Instantiate locks it for each
    // use.
    injector_ = injector.weak_from_this();
}

engine::SceneObject* TooltipFactory::Instantiate(const char* name) {
    const engine::ObjectTemplate* found = Templates ? Templates->Find(name) : nullptr;
    std::shared_ptr<inject::Injector> injector = injector_.lock();
    // An expired injector is reported with the same message as an unknown name.
    if (found == nullptr || !injector) {
        engine::Log::Error("template not found: ", name);
        return nullptr;
    }
    return &common::SceneObjectHelper::InstantiateWithSubTemplates(*found, *injector);
}

engine::SceneObject* TooltipFactory::CreateTextForTooltip(const std::string& text) {
    engine::SceneObject* object = Instantiate(kTextTemplate);
    if (object == nullptr) {
        return nullptr;
    }
    if (auto* setter = object->GetComponentInChildren<VocabularyTextSetter>(true)) {
        setter->SetIDS(text);
    } else {
        // Only logged: the caller still receives the object, but without its key set.
        engine::Log::Error(kTextTemplate, " has no text setter");
    }
    return object;
}

engine::SceneObject* TooltipFactory::CreateTooltip(const Anchor& anchore, float pos_x, float pos_y,
                                                   engine::SceneObject& content) {
    engine::SceneObject* bubble = Instantiate(kViewTemplate);
    if (bubble == nullptr) {
        // content has not been attached yet, so it stays with the caller, which has to dispose of
        // it.
        return nullptr;
    }
    content.SetParent(bubble, true);
    engine::RectLayout& rect = bubble->AddRectLayout();
    anchore.ChangeAnchorInRectLayout(rect);
    rect.anchoredPosition = {pos_x, pos_y};
    // The text's own fitter gives its size once laid out.
    engine::LayoutRebuilder::Rebuild(content);
    engine::RectLayout& text = content.AddRectLayout();
    // Read only after the rebuild. The text template starts at 0 x 0, so an earlier read would
    // leave a background of the padding alone, 60 x 60.
    const engine::Vector2 size = text.sizeDelta;
    text.anchoredPosition = ContentCenter;
    if (auto* controller = bubble->GetComponent<TooltipController>()) {
        // With the default padding, a text of 200 x 40 asks for 260 x 100.
        controller->SetRectLayoutToBackground(size.x + BackgroundPadding.x,
                                              size.y + BackgroundPadding.y, anchore);
    } else {
        engine::Log::Error(kViewTemplate, " has no tooltip controller");
    }
    return bubble;
}

}  // namespace baize::shell

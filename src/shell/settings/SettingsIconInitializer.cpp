/*
 * Dresses a freshly spawned settings entry by looking up three descendants by name and setting one
 * component on each. The three steps do not depend on one another: a failed one adds its name to a
 * list, and the list is logged at the end as a single error.
 */
#include "shell/settings/SettingsIconInitializer.h"

#include <stdexcept>
#include <string>

#include "common/spawn/SceneObjectHelper.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::shell {

namespace {

// Turns the helper's out_of_range into a null pointer, so one absent descendant does not stop the
// remaining steps.
engine::SceneObject* Find(engine::SceneObject& root, const char* name) {
    try {
        return &common::SceneObjectHelper::FindInChildren(root, name);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

}  // namespace

void SettingsIconInitializer::Initialize(engine::SceneObject& spawnedObject) {
    std::string missing;
    // Joins names with commas: without a text and a background the list reads "Text, Background".
    auto note = [&missing](const char* what) {
        missing += missing.empty() ? what : std::string(", ") + what;
    };
    engine::SceneObject* icon = Find(spawnedObject, "Icon");
    // A descendant that exists but lacks the component counts as missing too.
    auto* iconImage = icon ? icon->GetComponent<engine::Image>() : nullptr;
    if (iconImage) {
        iconImage->SetSprite(Icon);
    } else {
        note("Icon");
    }
    engine::SceneObject* text = Find(spawnedObject, "Text");
    auto* setter = text ? text->GetComponent<VocabularyTextSetter>() : nullptr;
    if (setter) {
        setter->SetIDS(IDS);
    } else {
        note("Text");
    }
    engine::SceneObject* background = Find(spawnedObject, "Background");
    auto* backgroundImage = background ? background->GetComponent<engine::Image>() : nullptr;
    if (backgroundImage) {
        backgroundImage->SetEnabled(showBackground);
    } else {
        note("Background");
    }
    if (!missing.empty()) {
        engine::Log::Error("Settings entry ", spawnedObject.Name(), " has no ", missing);
    }
}

}  // namespace baize::shell

/*
 * Builds the loading screen's object tree in code and registers the builder under kPath. Build
 * makes the canvas root first, then hangs the background, the two bar layers and the label under
 * it. The loader component comes last, because it is handed the fill image and the text made
 * before it.
 */
#include "core/loader/LoadingScreenTemplate.h"

#include "core/loader/AssetPreloader.h"
#include "core/loader/PreloaderBackgroundImage.h"
#include "core/loader/ProgressBarBackgroundScroller.h"
#include "engine/scene/Scene.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace baize::core {

namespace {

// Anchors on the parent's opposite corners with a zero sizeDelta make the child cover the whole
// parent at any screen size.
engine::SceneObject& StretchedChild(engine::SceneObject& parent, const char* name) {
    auto& child = parent.GetScene().CreateObject(name, &parent);
    auto& layout = child.AddRectLayout();
    layout.anchorMin = {0.0f, 0.0f};
    layout.anchorMax = {1.0f, 1.0f};
    layout.sizeDelta = {0.0f, 0.0f};
    return child;
}

// Used for both the bar and its background, so the two share one rectangle: from 20% to 80% of the
// parent's width and from 10% to 14% of its height.
engine::SceneObject& BarChild(engine::SceneObject& parent, const char* name) {
    auto& child = parent.GetScene().CreateObject(name, &parent);
    auto& layout = child.AddRectLayout();
    layout.anchorMin = {0.2f, 0.1f};
    layout.anchorMax = {0.8f, 0.14f};
    layout.sizeDelta = {0.0f, 0.0f};
    return child;
}

void Build(engine::SceneObject& root) {
    root.AddRectLayout();
    root.AddComponent<engine::Canvas>().SetSortingOrder(LoadingScreenTemplate::kSortingOrder);

    auto& background = StretchedChild(root, "Background");
    background.AddComponent<engine::Image>().SetColor(engine::Color{0.05f, 0.2f, 0.1f, 1.0f});
    background.AddComponent<PreloaderBackgroundImage>();

    auto& barBackground = BarChild(root, "ProgressBarBackground");
    barBackground.AddComponent<engine::Image>().SetColor(engine::Color{0.1f, 0.1f, 0.1f, 1.0f});
    barBackground.AddComponent<ProgressBarBackgroundScroller>();

    auto& bar = BarChild(root, "ProgressBar");
    auto& fill = bar.AddComponent<engine::Image>();
    fill.SetType(engine::Image::Type::Filled);
    // The bar starts empty; this same image becomes the loader's loadingBar below.
    fill.SetFillAmount(0.0f);

    auto& label = root.GetScene().CreateObject("LoadingText", &root);
    auto& labelLayout = label.AddRectLayout();
    labelLayout.anchorMin = {0.2f, 0.15f};
    labelLayout.anchorMax = {0.8f, 0.2f};
    labelLayout.sizeDelta = {0.0f, 0.0f};
    auto& text = label.AddComponent<engine::Text>();
    text.SetColor(engine::Color::White());

    auto& loader = root.AddComponent<AssetPreloader>();
    // The loader is given the root, so its loaderObject stands for the entire screen and not only
    // the bar.
    loader.loaderObject = root;
    loader.loadingBar = fill;
    loader.loadingText = text;
}

}  // namespace

void LoadingScreenTemplate::Register(engine::TemplateRegistry& registry) {
    registry.Register(kPath, &Build);
}

}  // namespace baize::core

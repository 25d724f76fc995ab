/*
 * Builds the common pieces of interface templates in code: rectangles, panels, labels and
 * camera-drawn canvases. Child and Stretched create new objects, while the other builders add
 * components to an object passed in and return the main one, so that the caller can adjust it
 * further.
 */
#include "shell/components/UiBuild.h"

#include "engine/render/ProceduralSprites.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "shell/localization/VocabularyTextSetter.h"

namespace baize::shell::ui {

engine::SceneObject& Child(engine::SceneObject& parent, const char* name, engine::Vector2 size,
                           engine::Vector2 position) {
    engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent);
    engine::RectLayout& layout = child.AddRectLayout();
    layout.sizeDelta = size;
    layout.anchoredPosition = position;
    return child;
}

engine::SceneObject& Stretched(engine::SceneObject& parent, const char* name) {
    // The zero size matters: with stretched anchors the size is added to the parent's, so the
    // default of 100 x 100 would make the child of a 400 x 200 parent 500 x 300.
    engine::SceneObject& child = Child(parent, name, {0.0f, 0.0f});
    child.Layout().anchorMin = {0.0f, 0.0f};
    child.Layout().anchorMax = {1.0f, 1.0f};
    return child;
}

engine::Image& Panel(engine::SceneObject& object, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(engine::ProceduralSprites::kButton);
    image.SetType(engine::Image::Type::Sliced);
    const float border = engine::ProceduralSprites::kButtonBorder;
    // The border has to match the sprite's own, so that the corners keep their shape while the
    // middle stretches.
    image.SetSliceBorder({border, border, border, border});
    image.SetColor(color);
    return image;
}

engine::Text& Label(engine::SceneObject& object, int size, engine::Color color, const char* font) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetFont(font);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    // Lets a touch on the label reach the button or panel behind it.
    text.SetRaycastTarget(false);
    return text;
}

engine::Text& KeyLabel(engine::SceneObject& object, const char* key, int size, engine::Color color,
                       const char* font) {
    engine::Text& text = Label(object, size, color, font);
    // Added after the label, so the text already exists when the key is set.
    object.AddComponent<VocabularyTextSetter>().SetIDS(key);
    return text;
}

engine::Camera& CameraCanvas(engine::SceneObject& root) {
    root.AddRectLayout();
    auto& camera = root.AddComponent<engine::Camera>();
    // Clears nothing, so what was drawn before this camera stays visible around the canvas.
    camera.SetClearFlags(engine::Camera::ClearFlags::Nothing);
    camera.SetCullingMask(0);  // draws its canvas only
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // Halfway between matching the width and matching the height, so both count equally on screens
    // that are not 16:9.
    scaler.SetMatchWidthOrHeight(0.5f);
    root.AddComponent<engine::GraphicRaycaster>();
    return camera;
}

}  // namespace baize::shell::ui

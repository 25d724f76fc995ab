#pragma once

#include "engine/app/Application.h"
#include "engine/render/Color.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

// A small application for the input-script runs and the one button they press.
namespace baize::engine::scripted {

inline ApplicationOptions AppOptions(ApplicationOptions::Display display) {
    ApplicationOptions o;
    o.display = display;
    o.width = 320;
    o.height = 240;
    o.http = false;
    return o;
}

// A canvas with one button whose lower-left corner is at screen (100, 100), 80 x 40.
inline Button& AddButton(Application& app) {
    Scene& scene = app.GetEngine().GetScene();
    SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
    SceneObject& o = scene.CreateObject("Play", &root);
    RectLayout& l = o.AddRectLayout();
    l.anchorMin = l.anchorMax = l.pivot = {0, 0};
    l.anchoredPosition = {100, 100};
    l.sizeDelta = {80, 40};
    auto& image = o.AddComponent<Image>();
    image.SetColor(Color::FromRgba8(40, 160, 60));
    auto& button = o.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    return button;
}

}  // namespace baize::engine::scripted

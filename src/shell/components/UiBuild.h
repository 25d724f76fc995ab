#pragma once

#include "engine/render/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Vector.h"

namespace baize::engine {
class Camera;
class Image;
class Text;
}  // namespace baize::engine

namespace baize::shell::ui {

// Small builders shared by the shell's interface templates, laid out for 1920 x 1080.
inline constexpr float kReferenceWidth = 1920.0f;
inline constexpr float kReferenceHeight = 1080.0f;
inline constexpr const char* kBoldFont = "DejaVuSans-Bold";
inline constexpr const char* kPlainFont = "DejaVuSans";

// A child with a rectangle of the given size at the given anchored position.
engine::SceneObject& Child(engine::SceneObject& parent, const char* name,
                           engine::Vector2 size = {100.0f, 100.0f},
                           engine::Vector2 position = {0.0f, 0.0f});
// A child that fills its parent.
engine::SceneObject& Stretched(engine::SceneObject& parent, const char* name);
// A rounded panel or button face, sliced from the procedural button sprite.
engine::Image& Panel(engine::SceneObject& object, engine::Color color);
// A single-line label that takes no touches.
engine::Text& Label(engine::SceneObject& object, int size, engine::Color color,
                    const char* font = kBoldFont);
// A label with a text setter for the key.
engine::Text& KeyLabel(engine::SceneObject& object, const char* key, int size, engine::Color color,
                       const char* font = kBoldFont);
// The root of a window or canvas drawn by its own camera (the window stack orders it), scaled
// from the reference size and taking touches.
engine::Camera& CameraCanvas(engine::SceneObject& root);

}  // namespace baize::shell::ui

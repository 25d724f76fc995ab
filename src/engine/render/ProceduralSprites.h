#pragma once

#include <string>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace baize::engine {

class TextRasterizer;

// Sprites drawn in code, so the client is usable without art files. An art file of the same name
// wins where one exists (see SpriteStore).
//
// Balls: "DynamicTextures/Balls/<n>" for the pool set (0 the cue ball, 1-8 solids, 9-15 stripes)
// and "DynamicTextures/Balls/snooker/<n>" (0 white, 1 yellow, 2 green, 3 brown, 4 blue, 5 pink,
// 6 black, 7 red). Cue pictures: "DynamicTextures/Cues/<id>" for the cues of CuePictureIds().
// The others are named by the constants below.
class ProceduralSprites {
public:
    static constexpr const char* kCloth = "Procedural/Cloth";
    static constexpr const char* kCushion = "Procedural/Cushion";
    static constexpr const char* kPocket = "Procedural/Pocket";
    static constexpr const char* kCue = "Procedural/Cue";
    static constexpr const char* kStrengthMeter = "Procedural/StrengthMeter";
    static constexpr const char* kButton = "Procedural/Button";
    static constexpr const char* kAvatarPlaceholder = "Procedural/AvatarPlaceholder";
    static constexpr const char* kWhite = "Procedural/White";
    static constexpr const char* kCircle = "Procedural/Circle";

    static constexpr const char* kCuePicturePrefix = "DynamicTextures/Cues/";

    // The cues of the catalogue whose pictures are drawn here: the client ships a name text
    // for each of them.
    static const std::vector<std::string>& CuePictureIds();

    // Border of the button sprite for sliced drawing, in pixels on every side.
    static constexpr float kButtonBorder = 12.0f;

    static bool Knows(const std::string& name);
    // Every name this class draws.
    static std::vector<std::string> Names();
    // The sprite, or null for a name it does not know. Ball numbers need text; without a
    // rasterizer balls are drawn without them.
    static SurfacePtr Draw(const std::string& name, TextRasterizer* text);
};

}  // namespace baize::engine

#pragma once

#include <memory>
#include <string>

#include "shell/localization/BitmapFontData.h"

namespace baize::core {
class IAssetsRepository;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

// Picks a font that can draw a text: texts with Thai letters (U+0E00..U+0E7F) switch to the
// packaged Thai font, keeping the base material's style suffix ("RobotoShadow" -> "Shadow").
class FontFallbackService {
public:
    static constexpr const char* kThaiFont = "Fonts/Tahoma/Tahoma";

    std::shared_ptr<core::IAssetsRepository> AssetsRepository;

    void Inject(inject::Injector& injector);

    BitmapFontData GetFontForText(const std::string& text, const BitmapFontData& baseFontData);

    static bool HasThai(const std::string& text);
};

}  // namespace baize::shell

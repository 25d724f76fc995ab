/*
 * Swaps the font only when the text needs it and the repository has the Thai font, then looks for
 * a matching material; each failed step falls back to the base data.
 */
#include "shell/localization/FontFallbackService.h"

#include "core/assets/IAssetsRepository.h"
#include "inject/Injector.h"
#include "shell/localization/Utf8.h"

namespace baize::shell {

void FontFallbackService::Inject(inject::Injector& injector) {
    AssetsRepository = injector.Get<core::IAssetsRepository>();
}

bool FontFallbackService::HasThai(const std::string& text) {
    // Thai letters take three bytes each in UTF-8, so the test needs decoded code points.
    for (char32_t c : DecodeUtf8(text)) {
        if (c >= 0x0E00 && c <= 0x0E7F) {
            return true;
        }
    }
    return false;
}

BitmapFontData FontFallbackService::GetFontForText(const std::string& text,
                                                   const BitmapFontData& baseFontData) {
    if (!HasThai(text) || !AssetsRepository) {
        return baseFontData;
    }
    // Without the Thai font the base font still draws the rest of the text.
    if (!AssetsRepository->GetByName<core::FontAsset>(kThaiFont)) {
        return baseFontData;
    }
    BitmapFontData result{kThaiFont, baseFontData.Material};
    const std::string baseName = core::ReduceToAssetName(baseFontData.Font);
    // The base font's asset name is cut off by length alone: "Roboto" has 6 letters, which leaves
    // "Shadow" of "RobotoShadow". The size test keeps substr from throwing on a shorter material
    // name.
    const std::string suffix = baseFontData.Material.size() > baseName.size()
                                   ? baseFontData.Material.substr(baseName.size())
                                   : std::string();
    const std::string material = std::string(kThaiFont) + suffix;
    if (AssetsRepository->GetByName<core::MaterialAsset>(material)) {
        result.Material = material;
    }
    return result;
}

}  // namespace baize::shell

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "shell/localization/BitmapFontData.h"
#include "shell/localization/TextFormaters.h"

namespace baize::shell {

class FontFallbackService;
class IVocabularyService;

// Shows a key's text in the Text element of its object: the part before the first "|", through
// the optional formatter, composite-formatted with Parameters, in a font that can draw it.
// Renders again on every language change.
class VocabularyTextSetter
    : public engine::Cloneable<VocabularyTextSetter, common::InjectedBehaviour> {
public:
    std::shared_ptr<IVocabularyService> Vocabulary;
    std::shared_ptr<shell::FontFallbackService> FontFallbackService;
    std::shared_ptr<ITextFormater> TextFormater;

    void Inject(inject::Injector& injector) override;

    const std::string& IDS() const { return ids_; }
    void SetIDS(std::string ids);
    const std::vector<std::string>& Parameters() const { return parameters_; }
    void SetParameters(std::vector<std::string> parameters);
    // Shows the text exactly as given (a player's nick): never looked up, cut at "|" or
    // formatted; only the font fallback applies. A later key replaces it.
    void SetPlainText(std::string text);
    const std::optional<std::string>& PlainText() const { return plainText_; }
    // Key, formatter and parameters at once, rendered once.
    void Set(std::string ids, std::shared_ptr<ITextFormater> formater,
             std::vector<std::string> parameters);
    void UpdateText();

    // The object's own font and material, taken on first use.
    const std::optional<BitmapFontData>& BaseFontData() const { return baseFontData_; }

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    std::string ids_;
    std::optional<std::string> plainText_;
    std::vector<std::string> parameters_;
    std::optional<BitmapFontData> baseFontData_;
    engine::NotCloned<engine::Connection> languageChanged_;
};

}  // namespace baize::shell

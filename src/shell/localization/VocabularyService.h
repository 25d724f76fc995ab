#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/event/Event.h"
#include "shell/localization/IVocabularyService.h"

namespace baize::core {
class IAssetsRepository;
}
namespace baize::inject {
class Injector;
}

namespace baize::shell {

// Reads "Languages/vocabulary_<suffix>" through the asset lookup (a bundle first, then the
// packaged file). File format: lines split at line feeds; a line with exactly one "=" is
// key=text (neither trimmed, a carriage return stays in the text); "\n" pairs in the text are
// line breaks; a later key replaces an earlier one.
class VocabularyService : public IVocabularyService {
public:
    static constexpr const char* kFolder = "Languages/";
    static constexpr const char* kDefaultFile = "vocabulary_en_us";

    // Language code to file suffix.
    static const std::vector<std::pair<std::string, std::string>>& AvailableLanguages();

    std::shared_ptr<core::IAssetsRepository> AssetsRepository;

    void Inject(inject::Injector& injector);

    engine::Connection SubscribeLanguageChanged(LanguageListener listener) override;
    bool HasIDS(const std::string& key) const override;
    std::string GetIDS(const std::string& key) const override;
    void Initialize(const std::string& language) override;
    std::string CurrentLanguage() const override { return currentLanguage_; }

    // "vocabulary_" + the suffix of the language's code (the part before the first underscore,
    // lower-cased), or the English file for a code not in the table.
    static std::string VocabularyFileFor(std::string_view language);
    static std::map<std::string, std::string> Parse(std::string_view text);

private:
    std::map<std::string, std::string> languagesMappings_;
    std::string currentLanguage_;
    engine::Event<const std::string&> languageChanged_;
};

}  // namespace baize::shell

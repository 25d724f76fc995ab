/*
 * Initialize picks a file by language, parses it into the key map that GetIDS and HasIDS read, and
 * then tells the listeners. AssetsRepository has to be set before that, or the map stays empty and
 * every key reads as itself.
 */
#include "shell/localization/VocabularyService.h"

#include <cctype>

#include "core/assets/IAssetsRepository.h"
#include "engine/log/Log.h"
#include "engine/text/ByteOrderMark.h"
#include "inject/Injector.h"

namespace baize::shell {

const std::vector<std::pair<std::string, std::string>>& VocabularyService::AvailableLanguages() {
    static const std::vector<std::pair<std::string, std::string>> languages = {
        {"en", "en_us"}, {"pl", "pl_pl"}, {"pt", "pt_br"}, {"es", "es_es"}, {"de", "de_de"},
        {"it", "it_it"}, {"fr", "fr_fr"}, {"ru", "ru_ru"}, {"tr", "tr_tr"}, {"th", "th_th"},
    };
    return languages;
}

void VocabularyService::Inject(inject::Injector& injector) {
    AssetsRepository = injector.Get<core::IAssetsRepository>();
}

engine::Connection VocabularyService::SubscribeLanguageChanged(LanguageListener listener) {
    return languageChanged_.Subscribe(std::move(listener));
}

bool VocabularyService::HasIDS(const std::string& key) const {
    return languagesMappings_.count(key) != 0;
}

std::string VocabularyService::GetIDS(const std::string& key) const {
    auto it = languagesMappings_.find(key);
    return it == languagesMappings_.end() ? key : it->second;
}

std::string VocabularyService::VocabularyFileFor(std::string_view language) {
    // "pt_BR" becomes "pt" and so selects vocabulary_pt_br; with no underscore find gives npos and
    // the whole code is kept.
    std::string code(language.substr(0, language.find('_')));
    for (auto& c : code) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& [known, suffix] : AvailableLanguages()) {
        if (known == code) {
            return "vocabulary_" + suffix;
        }
    }
    return kDefaultFile;
}

std::map<std::string, std::string> VocabularyService::Parse(std::string_view text) {
    // A byte order mark left in place would become part of the first key.
    text = engine::WithoutByteOrderMark(text);
    std::map<std::string, std::string> mappings;
    std::size_t start = 0;
    // The last line needs no newline: end is then the text's size, and start = end + 1 stops the
    // loop.
    while (start <= text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        const auto line = text.substr(start, end - start);
        start = end + 1;
        const auto equals = line.find('=');
        // Lines without exactly one equals sign are skipped, so a value cannot contain one.
        if (equals == std::string_view::npos ||
            line.find('=', equals + 1) != std::string_view::npos) {
            continue;
        }
        std::string value;
        const auto raw = line.substr(equals + 1);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // A backslash followed by n becomes a line break; any other backslash is kept as it
            // is.
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                value += '\n';
                ++i;
            } else {
                value += raw[i];
            }
        }
        // A repeated key keeps its last value.
        mappings[std::string(line.substr(0, equals))] = std::move(value);
    }
    return mappings;
}

void VocabularyService::Initialize(const std::string& language) {
    languagesMappings_.clear();
    std::shared_ptr<core::TextAsset> file;
    if (AssetsRepository) {
        file = AssetsRepository->GetByName<core::TextAsset>(kFolder + VocabularyFileFor(language));
        // A known language may still lack its file; the default one is then tried.
        if (!file) {
            file =
                AssetsRepository->GetByName<core::TextAsset>(std::string(kFolder) + kDefaultFile);
        }
    }
    if (file) {
        languagesMappings_ = Parse(file->text);
    } else {
        engine::Log::Warning("No vocabulary for language ", language);
    }
    // The map and the language are set before the event, so listeners already read the new texts.
    currentLanguage_ = language;
    languageChanged_.Invoke(language);
}

}  // namespace baize::shell

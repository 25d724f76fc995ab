#pragma once

#include <functional>
#include <string>

#include "core/assets/IVocabularyLoader.h"
#include "engine/event/Connection.h"

namespace baize::shell {

// The texts of the current language by key ("IDS_OK"). A key it lacks reads as the key itself,
// so ready texts can go wherever a key is expected. The core's start-up reloads it through
// IVocabularyLoader: bind both keys to the one service.
class IVocabularyService : public core::IVocabularyLoader {
public:
    using LanguageListener = std::function<void(const std::string& language)>;

    virtual ~IVocabularyService() = default;

    // LanguageChanged: raised by every Initialize, with the language as given.
    [[nodiscard]] virtual engine::Connection SubscribeLanguageChanged(
        LanguageListener listener) = 0;
    virtual bool HasIDS(const std::string& key) const = 0;
    std::string GetIDS(const std::string& key) const override = 0;
    // Loads the vocabulary of the language ("pl", "pt_BR"; unknown ones give English).
    void Initialize(const std::string& language) override = 0;
    virtual std::string CurrentLanguage() const = 0;
};

}  // namespace baize::shell

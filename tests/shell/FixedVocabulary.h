#pragma once

#include <map>
#include <string>

#include "shell/localization/IVocabularyService.h"

namespace baize::shell {

// Texts by key for tests; a key it lacks reads as itself.
class FixedVocabulary : public IVocabularyService {
public:
    std::map<std::string, std::string> texts;

    engine::Connection SubscribeLanguageChanged(LanguageListener) override { return {}; }
    bool HasIDS(const std::string& key) const override { return texts.count(key) != 0; }
    std::string GetIDS(const std::string& key) const override {
        auto it = texts.find(key);
        return it == texts.end() ? key : it->second;
    }
    void Initialize(const std::string&) override {}
    std::string CurrentLanguage() const override { return "en"; }
};

}  // namespace baize::shell

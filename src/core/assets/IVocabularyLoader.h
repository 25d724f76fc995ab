#pragma once

#include <string>

namespace baize::core {

// The part of the vocabulary service (a folder above the core) that start-up work needs:
// loading the texts of a language again, for one once the bundles are in, and the text of a key
// for the loading screen (a key the vocabulary lacks comes back as the key itself).
class IVocabularyLoader {
public:
    virtual ~IVocabularyLoader() = default;
    virtual void Initialize(const std::string& language) = 0;
    virtual std::string GetIDS(const std::string& key) const = 0;
};

}  // namespace baize::core

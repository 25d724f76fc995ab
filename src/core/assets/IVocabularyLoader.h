#pragma once

#include <string>

namespace baize::core {

// The part of the vocabulary service (a folder above the core) that start-up work needs:
// loading the texts of a language again, for one once the bundles are in.
class IVocabularyLoader {
public:
    virtual ~IVocabularyLoader() = default;
    virtual void Initialize(const std::string& language) = 0;
};

}  // namespace baize::core

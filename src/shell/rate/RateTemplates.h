#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::shell {

// The rate window and its star.
class RateTemplates {
public:
    static constexpr const char* kStar = "Prefabs/RateYourApp/RateAppStar";
    static constexpr int kStars = 5;

    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace baize::shell

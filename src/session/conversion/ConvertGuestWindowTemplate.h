#pragma once

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::session {

// The window that offers a guest to link the account: a full-screen panel with a title, one
// button per provider and a close button.
class ConvertGuestWindowTemplate {
public:
    static constexpr const char* kTemplate = "Prefabs/Windows/ConvertGuestWindow";
    static constexpr const char* kTitle = "IDS_CONVERT_GUEST_TITLE";
    static constexpr const char* kFacebookText = "IDS_CONVERT_FACEBOOK";
    static constexpr const char* kGoogleText = "IDS_CONVERT_GOOGLE";
    static constexpr const char* kAppleText = "IDS_CONVERT_APPLE";

    static void Register(engine::TemplateRegistry& registry);
};

}  // namespace baize::session

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace baize::engine {
class Image;
}

namespace baize::shell {

class VocabularyTextSetter;

// An online marker with its text ("IDS_CONNECTION_ONLINE" / "IDS_CONNECTION_OFFLINE").
// Without a marker image the state, and so the text, stay as they were.
class OnlineToggleIndicator : public engine::Cloneable<OnlineToggleIndicator> {
public:
    static constexpr const char* kOnline = "IDS_CONNECTION_ONLINE";
    static constexpr const char* kOffline = "IDS_CONNECTION_OFFLINE";

    engine::Ref<engine::Image> onlineIndicatorImage;
    engine::Ref<VocabularyTextSetter> onlineState;
    bool currentConnectionStatus = true;

    void SetToggle(bool isOnline);

protected:
    void Start() override { ShowState(); }
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void ShowState();
};

}  // namespace baize::shell

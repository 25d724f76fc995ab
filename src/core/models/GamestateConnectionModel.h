#pragma once

#include <optional>
#include <string>

namespace baize::core {

// Credentials of the game-server connection, from the web-login reply. The session id is a
// secret: it is registered with the log redactor when set and this type has no printer.
class GamestateConnectionModel {
public:
    std::optional<std::string> host;
    // The reply's port list as text.
    std::optional<std::string> ports;
    int user_id = 0;
    int group_id = 0;
    bool secured = false;

    const std::optional<std::string>& sid() const { return sid_; }
    void SetSid(std::optional<std::string> value);

private:
    std::optional<std::string> sid_;
};

}  // namespace baize::core

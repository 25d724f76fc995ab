#pragma once

#include <string>
#include <string_view>

namespace baize::net {
class IMessageHandler;
class JSON;
}  // namespace baize::net

namespace baize::session {

// Logged (by the networking library too) when a message is sent while the link is down.
inline constexpr std::string_view kRequestNotConnected =
    "Sending logic message but net_layer not connected.";

// Sends one request on the game-state connection. A service learns the connection at its first
// InitHandlers; a request made before that is dropped with the line of a link that is down.
void SendGamestateRequest(net::IMessageHandler* handler, const char* name,
                          const std::string& parameters);
// The body printed compactly, keys in the order they were added.
void SendGamestateRequest(net::IMessageHandler* handler, const char* name, const net::JSON& body);

}  // namespace baize::session

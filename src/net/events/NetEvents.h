/*
 * Carries names and payloads from the network layer to listeners, as plain structs whose Name
 * selects the listeners within a dispatcher of that struct's type. Optional data travels in
 * string-keyed maps of variants and is fetched through typed getters that answer nullptr instead
 * of throwing. Message pointers in these structs are not owned, so the message must outlive the
 * event's handling.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "net/codec/NetRecords.h"

namespace baize::net {

class QNetMsgBase;

struct Event {
    std::string Name;
};

struct NetLayerEvent {
    static constexpr const char* INIT = "OnInit";
    static constexpr const char* PING_STATUS = "OnPingStatus";
    static constexpr const char* CONNECTION_STATUS = "OnConnectionStatus";
    static constexpr const char* ERROR_STATUS = "OnErrorStatus";
    static constexpr const char* DESTROY = "OnDestroy";
    static constexpr const char* PARSE = "OnParse";
    static constexpr const char* HANDSHAKE_TIMED_OUT = "OnHandshakeTimedOut";
    std::string Name;
};

// A value of a protocol notification's parameter map.
using NetValue = std::variant<std::monostate, std::int32_t, std::uint32_t, std::string, SPlayerInfo,
                              QNetMsgBase*>;
using NetParameters = std::map<std::string, NetValue>;

struct NetMsgEvent : Event {
    static constexpr const char* NEW_MESSAGE = "new_message";
    static constexpr const char* MESSAGE_NOTIFY = "message_notify";
    std::int32_t Msgid = 0;
    QNetMsgBase* Msg = nullptr;
    std::optional<NetParameters> Parameters;

    // The stored alternative has to be exactly T: a std::int32_t asked for as std::uint32_t gives
    // nullptr, just like an unknown key or absent Parameters. The result points into the map and
    // is good only while that entry and this event live.
    template <class T>
    const T* Get(const std::string& key) const {
        if (!Parameters) {
            return nullptr;
        }
        auto it = Parameters->find(key);
        return it == Parameters->end() ? nullptr : std::get_if<T>(&it->second);
    }
};

struct QNetMessageEvent {
    static constexpr const char* OUT_CHUNK_READY = "QNetMsgBaseOutChunkReady";
    static constexpr const char* IN_CHUNK_READY = "QNetMsgBaseInChunkReady";
    std::string Name;
    QNetMsgBase* Msg = nullptr;
};

using UIValue = std::variant<std::monostate, std::int32_t, std::string>;

struct UIEvent {
    static constexpr const char* SOCKET_STATUS = "socket_status";
    static constexpr const char* CONNECTION_STATUS = "connection_status";
    static constexpr const char* GAME_LOGIC_MESSAGE = "game_logic_message";
    std::string Name;
    std::map<std::string, UIValue> data;
    // Empty unless set, so test it before calling: an empty std::function throws
    // std::bad_function_call.
    std::function<void()> DispatchAction;

    template <class T>
    const T* Get(const std::string& key) const {
        auto it = data.find(key);
        return it == data.end() ? nullptr : std::get_if<T>(&it->second);
    }
};

}  // namespace baize::net

/*
 * Declares the records that travel as message bodies, each able to read itself from a message and
 * write itself to one. Callers can handle them through INetStructure without knowing the concrete
 * type. Field defaults give a fresh record defined values before R fills it.
 */
#pragma once

#include <cstdint>
#include <string>

namespace baize::net {

// A forward declaration is enough, since only references to the class appear here.
class QNetMsgBase;

// A fixed record carried as a message body, fields in declaration order.
class INetStructure {
public:
    // Virtual so that a record can be deleted through a base pointer.
    virtual ~INetStructure() = default;
    virtual void R(QNetMsgBase& msg) = 0;
    virtual QNetMsgBase& W(QNetMsgBase& msg) const = 0;
};

// Body of IGM_ACCESS.
struct STicketConnection : INetStructure {
    std::int32_t SAccess_ID = 0;
    std::int32_t SAccess_target_ID = 0;
    std::string SAccess_target_location_ID;
    std::string SAccess_SID;
    std::int32_t SAccess_Group_ID = 1;
    std::uint32_t SClientHost_addr_detected_by_server = 0;
    std::uint32_t SServerHost_server_addr_connected_by_client = 0;
    std::uint16_t SServerHost_server_port_connected_by_client = 0;

    void R(QNetMsgBase& msg) override;
    QNetMsgBase& W(QNetMsgBase& msg) const override;
};

// Body of IGM_SESSION.
struct SPlayerInfo : INetStructure {
    std::int32_t RID = 0;
    std::int32_t ID = 0;
    std::int32_t target_ID = 0;
    std::string target_location_ID;
    std::string SID;
    std::int32_t unused = 0;
    std::int32_t game_instance = 0;
    std::int32_t access = 0;
    std::uint32_t SInfo_addr_detected_by_server = 0;

    // Assigns a default-built record, so it follows the field initializers without a list of its
    // own.
    void Zero() { *this = SPlayerInfo{}; }
    void R(QNetMsgBase& msg) override;
    QNetMsgBase& W(QNetMsgBase& msg) const override;
    // Compares the fields one by one; a newly added field must be added here too or differences in
    // it go unnoticed.
    bool operator==(const SPlayerInfo& o) const {
        return RID == o.RID && ID == o.ID && target_ID == o.target_ID &&
               target_location_ID == o.target_location_ID && SID == o.SID && unused == o.unused &&
               game_instance == o.game_instance && access == o.access &&
               SInfo_addr_detected_by_server == o.SInfo_addr_detected_by_server;
    }
};

// The smallest encoding is 12 bytes, with an empty location_ID sent as a bare zero length.
struct SPlayerInstance : INetStructure {
    std::int32_t user_id = 0;
    std::int32_t gamestate_ID = 0;
    std::string location_ID;

    void Zero() { *this = SPlayerInstance{}; }
    void R(QNetMsgBase& msg) override;
    QNetMsgBase& W(QNetMsgBase& msg) const override;
};

struct SDebugSetup : INetStructure {
    std::int32_t fake_ID = 0;
    std::int32_t gamestate_ID = 0;
    std::string config;
    std::string gamestate;

    void R(QNetMsgBase& msg) override;
    QNetMsgBase& W(QNetMsgBase& msg) const override;
};

// The 64-bit timestamp makes the smallest encoding 28 bytes: eight for it and four for each of the
// other five fields.
struct SDebugAction : INetStructure {
    std::int32_t access = 0;
    std::int64_t timestamp = 0;
    std::int32_t fake_ID = 0;
    std::int32_t gamestate_ID = 0;
    std::string command;
    std::string parameters;

    void R(QNetMsgBase& msg) override;
    QNetMsgBase& W(QNetMsgBase& msg) const override;
};

}  // namespace baize::net

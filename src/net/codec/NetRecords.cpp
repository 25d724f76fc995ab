/*
 * Turns each record into message fields and back, with R reading from a QNetMsgBase and W
 * appending to one. Nothing in the bytes names a field, so each R must read the same types in the
 * same order as its W writes them. A change to one of the pair needs the same change in the other.
 */
#include "net/codec/NetRecords.h"

#include "net/codec/QNetMsgBase.h"

namespace baize::net {

void STicketConnection::R(QNetMsgBase& m) {
    SAccess_ID = m.RI();
    SAccess_target_ID = m.RI();
    SAccess_target_location_ID = m.RT();
    SAccess_SID = m.RT();
    SAccess_Group_ID = m.RI();
    SClientHost_addr_detected_by_server = m.RUI();
    SServerHost_server_addr_connected_by_client = m.RUI();
    // Two bytes on the wire, unlike the four-byte integers before it.
    SServerHost_server_port_connected_by_client = m.RUS();
}

// Each call returns the message, so the chain runs left to right and fixes the field order.
QNetMsgBase& STicketConnection::W(QNetMsgBase& m) const {
    return m.WI(SAccess_ID)
        .WI(SAccess_target_ID)
        .WT(SAccess_target_location_ID)
        .WT(SAccess_SID)
        .WI(SAccess_Group_ID)
        .WUI(SClientHost_addr_detected_by_server)
        .WUI(SServerHost_server_addr_connected_by_client)
        .WUS(SServerHost_server_port_connected_by_client);
}

void SPlayerInfo::R(QNetMsgBase& m) {
    RID = m.RI();
    ID = m.RI();
    target_ID = m.RI();
    target_location_ID = m.RT();
    SID = m.RT();
    // Still takes four bytes on the wire; dropping it would shift the three fields after it.
    unused = m.RI();
    game_instance = m.RI();
    access = m.RI();
    SInfo_addr_detected_by_server = m.RUI();
}

QNetMsgBase& SPlayerInfo::W(QNetMsgBase& m) const {
    return m.WI(RID)
        .WI(ID)
        .WI(target_ID)
        .WT(target_location_ID)
        .WT(SID)
        .WI(unused)
        .WI(game_instance)
        .WI(access)
        .WUI(SInfo_addr_detected_by_server);
}

void SPlayerInstance::R(QNetMsgBase& m) {
    user_id = m.RI();
    gamestate_ID = m.RI();
    location_ID = m.RT();
}

QNetMsgBase& SPlayerInstance::W(QNetMsgBase& m) const {
    return m.WI(user_id).WI(gamestate_ID).WT(location_ID);
}

void SDebugSetup::R(QNetMsgBase& m) {
    fake_ID = m.RI();
    gamestate_ID = m.RI();
    config = m.RT();
    gamestate = m.RT();
}

QNetMsgBase& SDebugSetup::W(QNetMsgBase& m) const {
    return m.WI(fake_ID).WI(gamestate_ID).WT(config).WT(gamestate);
}

void SDebugAction::R(QNetMsgBase& m) {
    access = m.RI();
    // Eight bytes, matched by WBI in W.
    timestamp = m.RBI();
    fake_ID = m.RI();
    gamestate_ID = m.RI();
    command = m.RT();
    parameters = m.RT();
}

QNetMsgBase& SDebugAction::W(QNetMsgBase& m) const {
    return m.WI(access).WBI(timestamp).WI(fake_ID).WI(gamestate_ID).WT(command).WT(parameters);
}

}  // namespace baize::net

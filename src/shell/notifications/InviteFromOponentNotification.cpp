/*
 * Turns one invitation message into a queue item and gives that item a printable form. FromJSON
 * fetches each key through Required and passes the texts through Text, so a missing key throws
 * before the caller receives anything. Only absence is an error: a value of the wrong kind becomes
 * an empty text or the number 0.
 */
#include "shell/notifications/InviteFromOponentNotification.h"

#include <stdexcept>

#include "core/models/JsonNumber.h"
#include "core/types/GameTypesHelper.h"
#include "net/json/JSON.h"

namespace baize::shell {

namespace {

const net::JSON& Required(const net::JSON& json, const char* key) {
    const net::JSON* value = json.GetField(key);
    // Only a null pointer from GetField counts as missing; the kind of the value is left for the
    // caller to check.
    if (value == nullptr) {
        throw std::invalid_argument(std::string("InviteFromOponentNotification: no \"") + key +
                                    "\"");
    }
    return *value;
}

// A text as it stands; a number (an id sent as one) in its printed form.
std::string Text(const net::JSON& value) {
    if (value.IsString()) {
        return value.str;
    }
    return value.IsNumber() ? value.Print() : std::string();
}

const char* GameTypeName(core::GameTypes type) {
    using G = core::GameTypes;
    switch (type) {
    case G::Undefined:
        return "Undefined";
    case G::Billiard8:
        return "Billiard8";
    case G::Billiard8UK:
        return "Billiard8UK";
    case G::Billiard9:
        return "Billiard9";
    case G::Billiard14:
        return "Billiard14";
    case G::Snooker:
        return "Snooker";
    case G::Sinuca:
        return "Sinuca";
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new enumerator lacks its case.
    return "";
}

}  // namespace

std::shared_ptr<InviteFromOponentNotification> InviteFromOponentNotification::FromJSON(
    const net::JSON& json) {
    if (!json.IsObject()) {
        throw std::invalid_argument("InviteFromOponentNotification: not an object");
    }
    auto notification = std::make_shared<InviteFromOponentNotification>();
    // A JSON true or false where a number belongs reads as 0, as every number here does.
    const auto& id = Required(json, "oponent_id");
    // A text such as "17" gives 0 here, while the ids read through Text accept both forms.
    notification->OponentId = id.IsNumber() ? core::TruncateNumber<std::int32_t>(id.n) : 0;
    notification->OpponentUID = Text(Required(json, "opponent_uid"));
    notification->OpponentName = Text(Required(json, "opponent_name"));
    notification->OpponentImgUrl = Text(Required(json, "opponent_img_url"));
    notification->GameType = core::GameTypesHelper::GetTypeEnum(Text(Required(json, "game_id")));
    notification->InvitationId = Text(Required(json, "invitation_id"));
    return notification;
}

std::string InviteFromOponentNotification::ToString() const {
    // LocationId prints as empty unless it was set after FromJSON, which leaves it alone.
    return "[InviteFromOponentNotification: OponentId=" + std::to_string(OponentId) +
           ", GameType=" + GameTypeName(GameType) + ", InvitationId=" + InvitationId +
           ", LocationId=" + LocationId + "]";
}

}  // namespace baize::shell

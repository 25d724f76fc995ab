/*
 * Converts the feed into friend models in two phases: all entries are read into a local list, then
 * the list is filed into the two maps of PlayerFriendsModel. A GameDocumentError in the first
 * phase leaves before either map is touched.
 */
#include "session/ParseFriendsCommand.h"

#include <charconv>
#include <string>
#include <vector>

#include "core/models/PlayerFriendsModel.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"
#include "session/GameDocument.h"
#include "session/RegexUnescape.h"

namespace baize::session {

namespace {

// A feed id: a decimal 32-bit integer in a text; anything else is no game account (-1).
int FriendId(const net::JSON* value) {
    if (value == nullptr || !value->IsString()) {
        return -1;
    }
    const std::string& text = value->str;
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars accepts a minus but no plus, so one leading plus is skipped: "+12" gives 12.
    // "+-5" keeps its plus and so fails, giving -1.
    if (last - first > 1 && *first == '+' && first[1] != '-') {
        ++first;
    }
    int id = 0;
    const auto [end, error] = std::from_chars(first, last, id);
    // The whole text must be consumed and fit an int: "12a" stops early and "2147483648" is out of
    // range, so both give -1.
    return error == std::errc() && end == last && first != last ? id : -1;
}

}  // namespace

void ParseFriendsCommand::Inject(inject::Injector& injector) {
    PlayerFriendsModel = injector.Get<core::PlayerFriendsModel>();
}

void ParseFriendsCommand::Execute() {
    if (!FriendsDataJson) {
        engine::Log::Error("ParseFriendsCommand: no friends feed");
        return;
    }
    std::vector<std::shared_ptr<core::FriendSocialModel>> friends;
    try {
        const auto& entries = doc::Array(*FriendsDataJson, "the friends feed").list;
        friends.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string at = "friends[" + std::to_string(i) + "]";
            const net::JSON& entry = doc::Object(entries[i], at);
            auto model = std::make_shared<core::FriendSocialModel>();
            // Only the display name is unescaped; the other texts are stored as they were read.
            model->Nickname = RegexUnescape(doc::TextField(entry, "display_name", at));
            model->ID = FriendId(entry.GetField("user_id"));
            model->UID = doc::TextField(entry, "user_uid", at);
            model->Country = doc::TextField(entry, "country", at);
            model->AvatarURL = doc::TextField(entry, "pic", at);
            friends.push_back(std::move(model));
        }
    } catch (const GameDocumentError& e) {
        engine::Log::Error("ParseFriendsCommand: ", e.what(), "; no friend added");
        return;
    }
    for (auto& model : friends) {
        // Both maps share one model, so a change made through either is seen through the other. An
        // entry whose id is already present replaces the earlier model.
        if (model->ID > 0) {
            PlayerFriendsModel->PlayingFriends[model->ID] = model;
        }
        PlayerFriendsModel->NotPlayingFriends[*model->UID] = model;
    }
}

}  // namespace baize::session

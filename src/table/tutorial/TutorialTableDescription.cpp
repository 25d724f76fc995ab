/*
 * Writes a ball set-up as a JSON object whose list position is the ball's id.
 */
#include "table/tutorial/TutorialTableDescription.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace baize::table {

std::string TutorialTableDescription::ToJson() const {
    // A count of 5 with a highest id of 20 gives 21 entries, while ball_count still says 5. A
    // negative count adds no entries.
    int entries = std::max(ballCount_, 0);
    for (const auto& ball : balls_) {
        entries = std::max(entries, ball.id + 1);
    }
    // ordered_json keeps the keys in the order written.
    nlohmann::ordered_json doc;
    doc["ball_count"] = ballCount_;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int id = 0; id < entries; ++id) {
        // If an id is listed twice, the first one wins.
        const auto it = std::find_if(balls_.begin(), balls_.end(),
                                     [id](const TutorialBallDescription& b) { return b.id == id; });
        nlohmann::ordered_json entry;
        if (it != balls_.end()) {
            entry["x"] = it->x;
            entry["y"] = it->y;
            entry["on_table"] = 1;
        } else {
            // Such a ball gets no coordinates.
            entry["under_table"] = 1;
        }
        list.push_back(std::move(entry));
    }
    doc["balls"] = std::move(list);
    return doc.dump();
}

}  // namespace baize::table

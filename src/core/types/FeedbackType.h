#pragma once

namespace baize::lobby {

// The kind of a feedback e-mail; it picks the subject line.
enum class FeedbackType : int {
    PAYMENTS = 0,
    TECHNICAL = 1,
    ACCOUNT = 2,
    SUGGESTIONS = 3,
    OTHER = 4,
    FAQ = 5,
    RATING = 6,
};

}  // namespace baize::lobby

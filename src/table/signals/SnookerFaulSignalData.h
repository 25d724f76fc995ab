#pragma once

namespace baize::table {

// The snooker decision after a foul: what the prompt may offer.
struct SnookerFaulSignalData {
    bool RepeatShotLocked = false;
    bool FreeBall = false;
    int EventID = 0;  // a NotificationTypes code
};

}  // namespace baize::table

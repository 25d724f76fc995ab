/*
 * Holds the reminders in memory and mirrors them to a JSON file. On construction the file is read
 * and parsed, and a launch id is then resolved against that plan. Scheduling and cancelling change
 * the memory copy first and then print and rewrite the whole file. A failed write is logged but
 * does not undo the change in memory, so the next successful write stores it too.
 */
#include "platform/notifications/DesktopLocalNotifications.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/time/LocalCalendar.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrivateFiles.h"

namespace baize::platform {
namespace {

using nlohmann::json;

// A local "YYYY-MM-DDTHH:MM:SS", or none.
std::optional<std::time_t> ParseLocal(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The length and the extra %c together demand an exact match: six conversions, with a seventh
    // meaning that something follows the seconds. "2024-05-01T09:30:00" gives 6 and passes;
    // "2024-5-01T09:30:00Z" also has 19 characters but gives 7 and is refused.
    if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month,
                                         &day, &hour, &minute, &second, &tail) != 6) {
        return std::nullopt;
    }
    // A second of 60 is let through because std::tm allows it for a leap second.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    // std::tm counts years from 1900 and months from 0, so May 2024 is stored as 124 and 4.
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return common::LocalCalendar::FromFields(fields);
}

// write may take only part of the text, so the loop continues from the bytes already done and
// retries after a signal. On false, errno still holds the cause, which Write reports.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(std::filesystem::path folder,
                                                     std::optional<std::string> launchId)
    : folder_(std::move(folder)) {
    // Must come before the search below, which looks for the launch id in the loaded plan.
    Load();
    if (!launchId) {
        return;
    }
    const auto found =
        std::find_if(plan_.begin(), plan_.end(), [&](const auto& n) { return n.id == *launchId; });
    if (found == plan_.end()) {
        engine::Log::Warning("Local notifications: launched from notification '", *launchId,
                             "', which the stored plan does not hold; nothing is reported");
        return;
    }
    // The id and title are copied, so a later CancelAll or Schedule does not affect the pending
    // launch notification.
    launch_ = LaunchNotification{found->id, found->title};
}

void DesktopLocalNotifications::Load() {
    const auto path = File();
    std::error_code error;
    // With the error_code overload a failed check does not throw; it counts as a missing file,
    // which gives an empty plan without a warning.
    if (!std::filesystem::exists(path, error)) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<std::vector<ScheduledNotification>> plan;
    // A file that did not open skips parsing; an empty one opens, but Parse refuses its text as
    // invalid JSON. Both end in the warning below.
    if (in) {
        plan = Parse(text.str());
    }
    if (!plan) {
        engine::Log::Warning("Local notifications: ", path.string(),
                             " cannot be read as a plan; it counts as empty");
        // The file itself is left alone here; the next successful Write replaces it.
        return;
    }
    plan_ = std::move(*plan);
}

// The keys must match those Parse looks up. The fire time is written as local time without an
// offset, so reading it back depends on the local time zone at that moment.
std::string DesktopLocalNotifications::Print(const std::vector<ScheduledNotification>& plan) {
    json scheduled = json::array();
    for (const auto& n : plan) {
        scheduled.push_back({
            {"id", n.id},
            {"fire", common::LocalCalendar::IsoLocal(n.fire)},
            {"title", n.title},
            {"text", n.text},
            {"channel", n.channel},
            {"small_icon", n.smallIcon},
            {"large_icon", n.largeIcon},
            {"color", {{"r", n.color.r}, {"g", n.color.g}, {"b", n.color.b}, {"a", n.color.a}}},
        });
    }
    // Strings must be valid UTF-8, since dump throws on other bytes.
    return json{{"scheduled", std::move(scheduled)}}.dump(2) + "\n";
}

std::optional<std::vector<ScheduledNotification>> DesktopLocalNotifications::Parse(
    std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value. The key is checked
    // before it is indexed, because operator[] on a const object requires the key to exist.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("scheduled") ||
        !document["scheduled"].is_array()) {
        return std::nullopt;
    }
    std::vector<ScheduledNotification> plan;
    for (const json& entry : document["scheduled"]) {
        if (!entry.is_object()) {
            return std::nullopt;
        }
        const auto text = [&](const char* key) -> std::optional<std::string> {
            const auto it = entry.find(key);
            if (it == entry.end() || !it->is_string()) {
                return std::nullopt;
            }
            return it->get<std::string>();
        };
        const auto id = text("id");
        const auto fireText = text("fire");
        const auto fire = fireText ? ParseLocal(*fireText) : std::nullopt;
        // Only the id and a valid fire time are required, and one entry without them rejects the
        // whole plan rather than being dropped. The other texts default to empty.
        if (!id || !fire) {
            return std::nullopt;
        }
        ScheduledNotification n;
        n.id = *id;
        n.fire = *fire;
        n.title = text("title").value_or("");
        n.text = text("text").value_or("");
        n.channel = text("channel").value_or("");
        n.smallIcon = text("small_icon").value_or("");
        n.largeIcon = text("large_icon").value_or("");
        // A missing or non-object color keeps the struct's default. Missing parts fall back to the
        // same values, so {"r": 1} reads as 1, 0, 0, 1.
        if (const auto color = entry.find("color"); color != entry.end() && color->is_object()) {
            const auto part = [&](const char* key, float fallback) {
                const auto it = color->find(key);
                return it != color->end() && it->is_number() ? it->get<float>() : fallback;
            };
            n.color = {part("r", 0.0f), part("g", 0.0f), part("b", 0.0f), part("a", 1.0f)};
        }
        plan.push_back(std::move(n));
    }
    return plan;
}

bool DesktopLocalNotifications::Write() {
    std::string error;
    if (!engine::EnsurePrivateFolder(folder_, error)) {
        engine::Log::Error("Local notifications: plan not written: ", error);
        return false;
    }
    const auto path = File();
    auto temporary = path;
    temporary += ".tmp";
    // Mode 0600 limits a newly created file to its owner, O_TRUNC clears leftovers of an
    // interrupted write, and O_NOFOLLOW makes the open fail if the temporary name is a symbolic
    // link.
    const int fd =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("Local notifications: plan not written: ", temporary.string(), ": ",
                           std::strerror(errno));
        return false;
    }
    // The data is flushed to disk before the rename, so that the final name does not come to refer
    // to contents that a crash could still lose.
    const bool written = WriteAll(fd, Print(plan_)) && fsync(fd) == 0;
    // Saved now because close may overwrite errno.
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    // The rename runs only after both the write and the close succeeded, so when the write was
    // fine, errno belongs to whichever of close or rename failed.
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int cause = !written ? writeError : errno;
        unlink(temporary.c_str());
        engine::Log::Error("Local notifications: plan not written: ", path.string(), ": ",
                           std::strerror(cause));
        return false;
    }
    return true;
}

// Repeated calls are harmless: the message is logged on the first one only.
void DesktopLocalNotifications::Initialize() {
    if (!initialized_) {
        engine::Log::Info("Local notifications: the plan is kept in ", File().string(),
                          "; nothing on this desktop shows it");
    }
    initialized_ = true;
}

// A reminder with a known id is replaced in place and keeps its position in the plan; a new one
// goes to the end.
void DesktopLocalNotifications::Schedule(const ScheduledNotification& notification) {
    const auto same = std::find_if(plan_.begin(), plan_.end(),
                                   [&](const auto& n) { return n.id == notification.id; });
    if (same != plan_.end()) {
        *same = notification;
    } else {
        plan_.push_back(notification);
    }
    Write();
}

// The file is rewritten with an empty "scheduled" array, not deleted.
void DesktopLocalNotifications::CancelAll() {
    plan_.clear();
    Write();
}

std::optional<LaunchNotification> DesktopLocalNotifications::TakeLaunchNotification() {
    return std::exchange(launch_, std::nullopt);
}

}  // namespace baize::platform

/*
 * Passes links to an external opener program and keeps the process ids it has started. Opening a
 * link first collects children that have already ended, then checks the link, then spawns the
 * program and records its id, without waiting for the outcome. The id list shrinks only when the
 * next link is opened or the object is destroyed.
 */
#include "engine/device/LinkOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"

extern char** environ;

namespace baize::engine {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

LinkOpener::LinkOpener(std::string program) : program_(std::move(program)) {}

LinkOpener::~LinkOpener() {
    ReapFinished();
}

bool LinkOpener::IsAllowedLink(std::string_view link) {
    const bool controlFree = std::none_of(link.begin(), link.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned value matters: where char is signed, UTF-8 bytes from 0x80 up would be
        // negative and count as control characters.
        return byte < 0x20 || byte == 0x7F;
    });
    if (!controlFree) {
        return false;
    }
    for (std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithIgnoringCase(link, scheme)) {
            return link.size() > scheme.size();
        }
    }
    return StartsWithIgnoringCase(link, "mailto:") && link.size() > 7;
}

bool LinkOpener::Open(const std::string& link) {
    ReapFinished();
    if (!IsAllowedLink(link)) {
        Log::Warning("LinkOpener: refused a link that is not http, https or mailto");
        return false;
    }

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The opener starts with default signal handling, whatever this process ignores.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::string program = program_;
    std::string argument = link;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = -1;
    // A plain name is looked up in PATH, while a name with a slash is taken as a path.
    const bool searchPath = program_.find('/') == std::string::npos;
    const int result =
        searchPath ? posix_spawnp(&child, program.c_str(), nullptr, &attributes, argv, environ)
                   : posix_spawn(&child, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        // posix_spawn returns the error number itself, so the text comes from result and not from
        // errno.
        Log::Error("LinkOpener: cannot start ", program_, ": ", std::strerror(result));
        return false;
    }
    children_.push_back(child);
    return true;
}

void LinkOpener::ReapFinished() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        // With WNOHANG, waitpid gives 0 for a child that still runs, which keeps it listed. A
        // negative result means there is nothing left to collect for that id, so it is dropped
        // too.
        return done == child || done < 0;
    });
}

}  // namespace baize::engine

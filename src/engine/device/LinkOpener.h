#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace baize::engine {

// Hands links to the desktop's opener program, started directly (no shell) with the link as its
// only argument, so nothing in a link is ever interpreted as a command.
class LinkOpener {
public:
    explicit LinkOpener(std::string program = "xdg-open");
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;
    LinkOpener(LinkOpener&&) noexcept = default;
    LinkOpener& operator=(LinkOpener&&) noexcept = default;

    // http:, https: (with "//") or mailto: links, with no control characters.
    static bool IsAllowedLink(std::string_view link);

    // Starts the program without waiting for it; false when the link is refused or the
    // program cannot be started.
    bool Open(const std::string& link);

    const std::string& Program() const { return program_; }

private:
    void ReapFinished();

    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace baize::engine

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

constexpr const char* kVersion = "0.1.0";

void PrintHelp() {
    std::printf(
        "Usage: baize [options]\n"
        "Online snooker and pool client.\n\n"
        "Options:\n"
        "  --help       show this help and exit\n"
        "  --version    print the version and exit\n");
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : path.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("baize %s\n", kVersion);
            return 0;
        }
        std::fprintf(stderr, "baize: unknown option '%s' (see --help)\n", argv[i]);
        return 2;
    }
    const auto physics = ExecutableFolder().parent_path() / "lib" / "libKestrum.so";
    std::printf("baize %s: online snooker and pool client; physics library %s\n", kVersion,
                std::filesystem::exists(physics) ? "present" : "not built");
    return 0;
}

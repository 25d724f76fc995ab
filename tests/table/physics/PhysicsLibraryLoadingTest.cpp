/*
 * Checks where the physics library is loaded from and what is raised when the file or one of its
 * entry points is missing. Tests point the loader at a folder, often a temporary one holding a
 * prepared file, and then call the wrappers, which load the library and look up entries on demand.
 * The folder override and the loaded library are shared by the whole process, so the fixture
 * resets them after each test.
 */
#include <link.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "table/physics/BallModelWrapper.h"
#include "table/physics/PhysicsEngineWrapper.h"
#include "table/physics/PhysicsLibrary.h"
#include "table/physics/PhysicsLibraryErrors.h"

namespace baize::table {
namespace {

namespace fs = std::filesystem;

// The real library as the build leaves it. Tests that need it assert that it exists first, which
// gives a clear message when the target was not built.
fs::path BuiltLibrary() {
    return fs::path(BAIZE_BINARY_DIR) / "lib" / "libKestrum.so";
}

// A real shared library that exports none of the physics entry points.
fs::path ForeignLibrary() {
    // Walks the shared objects already loaded into this process, so no path has to be assumed.
    // libz is preferred and replaces an earlier libm; libm is taken only while nothing has been
    // found. With neither loaded the result is empty.
    fs::path found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            auto& path = *static_cast<fs::path*>(out);
            if (name.find("/libz.so") != std::string::npos ||
                (path.empty() && name.find("/libm.so") != std::string::npos)) {
                path = name;
            }
            // Returning zero continues the walk; any other value would end it.
            return 0;
        },
        &found);
    return found;
}

// Changes the working directory for one scope and restores it on exit, including when an assertion
// returns early. The old directory must be recorded before the change, which the member
// initialiser ensures.
class CurrentFolder {
public:
    explicit CurrentFolder(const fs::path& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~CurrentFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

// The override outlives a test body, so without the reset the next test would look in a folder
// that belonged to this one.
class PhysicsLibraryLoadingTest : public ::testing::Test {
protected:
    void TearDown() override { PhysicsLibrary::ResetLibraryFolder(); }
};

// The path is built from the executable and not from the working directory: for /b/bin/tests it is
// /b/lib/libKestrum.so.
TEST_F(PhysicsLibraryLoadingTest, DefaultPathIsTheLibFolderBesideTheExecutable) {
    const fs::path path = PhysicsLibrary::LibraryPath();
    EXPECT_TRUE(path.is_absolute());
    EXPECT_EQ(path.filename(), "libKestrum.so");
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(path, (executable.parent_path().parent_path() / "lib" / "libKestrum.so"));
    EXPECT_EQ(PhysicsEngineWrapper::PhysicsLibName, "Kestrum");
    EXPECT_EQ(BallModelWrapper::PhysicsLibName, "Kestrum");
}

// A relative folder would depend on the working directory, so it is refused, and so is an empty
// one.
TEST_F(PhysicsLibraryLoadingTest, FolderOverrideMustBeAbsolute) {
    EXPECT_THROW(PhysicsLibrary::SetLibraryFolder("lib"), std::invalid_argument);
    EXPECT_THROW(PhysicsLibrary::SetLibraryFolder(""), std::invalid_argument);
    testing::TempDir folder;
    PhysicsLibrary::SetLibraryFolder(folder.Path());
    EXPECT_EQ(PhysicsLibrary::LibraryPath(), folder.Path() / "libKestrum.so");
}

// The second attempt shows that a failed load is not remembered as a success: it must raise the
// same error with the same name and full path.
TEST_F(PhysicsLibraryLoadingTest, MissingLibraryRaisesOnEveryCall) {
    testing::TempDir empty;
    PhysicsLibrary::SetLibraryFolder(empty.Path());
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            PhysicsEngineWrapper::GetBallsCount();
            FAIL() << "expected the missing library to raise";
        } catch (const PhysicsLibraryNotFoundError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("'Kestrum'"), std::string::npos) << message;
            EXPECT_NE(message.find((empty.Path() / "libKestrum.so").string()), std::string::npos)
                << message;
        }
    }
    EXPECT_FALSE(PhysicsLibrary::IsLoaded());
    EXPECT_THROW(BallModelWrapper::ball_get_x(0), PhysicsLibraryNotFoundError);
    EXPECT_THROW(PhysicsEngineWrapper::set_ball_positions("{}"), PhysicsLibraryError);
}

// The working directory offers the real library under both its file name and its bare name. The
// load must still fail, because only the chosen folder counts.
TEST_F(PhysicsLibraryLoadingTest, NeverLoadsFromTheCurrentFolder) {
    ASSERT_TRUE(fs::exists(BuiltLibrary())) << "build the Kestrum target first";
    testing::TempDir cwd;
    testing::TempDir empty;
    fs::copy_file(BuiltLibrary(), cwd.Path() / "libKestrum.so");
    fs::copy_file(BuiltLibrary(), cwd.Path() / "Kestrum");
    // Declared after the temporary folders, so the process leaves the directory before the folder
    // object is destroyed.
    CurrentFolder inside(cwd.Path());

    PhysicsLibrary::SetLibraryFolder(empty.Path());
    EXPECT_THROW(PhysicsEngineWrapper::GetBallsCount(), PhysicsLibraryNotFoundError);
    EXPECT_FALSE(PhysicsLibrary::IsLoaded());
}

// The file loads, since it is a genuine shared library, but the lookup of the name fails. The
// library therefore counts as loaded although each of these calls raises.
TEST_F(PhysicsLibraryLoadingTest, MissingEntryPointNamesTheEntry) {
    const fs::path foreign = ForeignLibrary();
    ASSERT_FALSE(foreign.empty());
    testing::TempDir folder;
    fs::copy_file(foreign, folder.Path() / "libKestrum.so");
    PhysicsLibrary::SetLibraryFolder(folder.Path());

    try {
        PhysicsEngineWrapper::strike(0, 0, 0, 0, 1, 1, 0, 0, 0);
        FAIL() << "expected the missing entry point to raise";
    } catch (const PhysicsEntryPointNotFoundError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("'strike'"), std::string::npos) << message;
        EXPECT_NE(message.find("'Kestrum'"), std::string::npos) << message;
    }
    EXPECT_TRUE(PhysicsLibrary::IsLoaded());
    EXPECT_THROW(BallModelWrapper::is_under_table(0), PhysicsEntryPointNotFoundError);
    EXPECT_THROW(PhysicsEngineWrapper::add_external_params("{}", 1, 2),
                 PhysicsEntryPointNotFoundError);
}

// Goes from the real library to a foreign one and back to the default folder. Each switch has to
// drop both the open library and the addresses found in it.
TEST_F(PhysicsLibraryLoadingTest, SwitchingFoldersForgetsLookedUpEntryPoints) {
    ASSERT_TRUE(fs::exists(BuiltLibrary())) << "build the Kestrum target first";
    PhysicsLibrary::SetLibraryFolder(BuiltLibrary().parent_path());
    PhysicsEngineWrapper::init_table(1, 0, 2);
    EXPECT_GT(PhysicsEngineWrapper::GetBallsCount(), 0);
    EXPECT_TRUE(PhysicsLibrary::IsLoaded());

    // A stale address from the closed library would crash here instead of raising.
    testing::TempDir folder;
    fs::copy_file(ForeignLibrary(), folder.Path() / "libKestrum.so");
    PhysicsLibrary::SetLibraryFolder(folder.Path());
    EXPECT_THROW(PhysicsEngineWrapper::GetBallsCount(), PhysicsEntryPointNotFoundError);

    PhysicsLibrary::ResetLibraryFolder();
    PhysicsEngineWrapper::init_table(1, 0, 2);
    EXPECT_GT(PhysicsEngineWrapper::GetBallsCount(), 0);
}

// Looks names up directly, so that a failure can only come from the name: an unknown one raises
// instead of returning null, and a known one gives an address.
TEST_F(PhysicsLibraryLoadingTest, UnknownNameOnTheRealLibraryIsAMissingEntry) {
    ASSERT_TRUE(fs::exists(BuiltLibrary())) << "build the Kestrum target first";
    EXPECT_THROW(PhysicsLibrary::Lookup("no_such_entry"), PhysicsEntryPointNotFoundError);
    EXPECT_TRUE(PhysicsLibrary::IsLoaded());
    EXPECT_NE(PhysicsLibrary::Lookup("GetBallsCount"), nullptr);
}

}  // namespace
}  // namespace baize::table

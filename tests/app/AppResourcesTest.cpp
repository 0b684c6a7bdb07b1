// The program itself with damaged resources: every missing or unreadable file ends it with
// one message naming the file and a failure status, never a hang or a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    bool exited = false;
    int status = -1;
    std::string output;
};

class AppResources : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("saltreach-resources-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "res");
        // The game's files without the splash pictures, so that nothing waits.
        for (const char* folder : {"images", "sounds", "music", "data"})
            fs::copy(fs::path(SALTREACH_SOURCE_RESOURCES) / folder, root / "res" / folder,
                     fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path Resource(const std::string& name) { return root / "res" / name; }

    // Runs the program on SDL's dummy drivers with the damaged folder; a hang is ended
    // by timeout(1) and shows as a failure status other than 1.
    RunResult RunGame() {
        std::string command = "cd '" + root.string() + "' && env SDL_VIDEODRIVER=dummy " +
                              "SDL_AUDIODRIVER=dummy SALTREACH_DATA_DIR='" + Resource("").string() +
                              "' XDG_DATA_HOME='" + root.string() + "/home' XDG_CONFIG_HOME='" +
                              root.string() + "/config' timeout 60 '" + SALTREACH_EXE + "' 2>&1";
        RunResult result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return result;
        char chunk[512];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
            result.output.append(chunk, got);
        int status = pclose(pipe);
        result.exited = WIFEXITED(status);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    void ExpectFailureNaming(const std::string& message) {
        RunResult result = RunGame();
        EXPECT_TRUE(result.exited) << result.output;
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_NE(result.output.find(message), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("AddressSanitizer"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("runtime error"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("ThreadSanitizer"), std::string::npos) << result.output;
    }

    fs::path root;
};

TEST_F(AppResources, AMissingImageIsNamed) {
    fs::remove(Resource("images/grid.png"));
    ExpectFailureNaming("Failed to load images/grid");
}

TEST_F(AppResources, ATruncatedImageIsNamed) {
    fs::resize_file(Resource("images/backdrop.png"), 200);
    ExpectFailureNaming("Failed to load images/backdrop");
}

// The files are decoded side by side, but the message is the one loading them in order
// gives: the first broken file of the table, and no other.
TEST_F(AppResources, OfSeveralBrokenFilesTheFirstInTheTableIsNamed) {
    fs::remove(Resource("images/grid.png"));
    fs::resize_file(Resource("images/backdrop.png"), 200);
    RunResult images = RunGame();
    EXPECT_NE(images.output.find("Failed to load images/backdrop"), std::string::npos)
        << images.output;
    EXPECT_EQ(images.output.find("Failed to load images/grid"), std::string::npos) << images.output;
    EXPECT_EQ(images.status, 1) << images.output;

    fs::copy(fs::path(SALTREACH_SOURCE_RESOURCES) / "images", Resource("images"),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(Resource("sounds/boom.ogg"), std::ios::trunc).close();
    std::ofstream(Resource("sounds/click.ogg"), std::ios::trunc).close();
    RunResult sounds = RunGame();
    EXPECT_NE(sounds.output.find("Failed to load sounds/click"), std::string::npos)
        << sounds.output;
    EXPECT_EQ(sounds.output.find("Failed to load sounds/boom"), std::string::npos) << sounds.output;
    EXPECT_EQ(sounds.status, 1) << sounds.output;
}

TEST_F(AppResources, AnEmptySoundIsNamed) {
    std::ofstream(Resource("sounds/click.ogg"), std::ios::trunc).close();
    ExpectFailureNaming("Failed to load sounds/click");
}

TEST_F(AppResources, AMissingFontFileIsNamed) {
    fs::remove(Resource("data/font2.txt"));
    ExpectFailureNaming("Failed to load data/font2.txt");
}

TEST_F(AppResources, AMissingOrDamagedModuleIsNamed) {
    fs::remove(Resource("music/game.it"));
    ExpectFailureNaming("Failed to load music/game.it");
    std::ofstream(Resource("music/game.it")) << "not a module";
    ExpectFailureNaming("Failed to load music/game.it");
}

TEST_F(AppResources, AMissingAnimationImageIsNamed) {
    fs::remove(Resource("images/fxsplash.png"));
    ExpectFailureNaming("Failed to load images/fxsplash");
}

}  // namespace

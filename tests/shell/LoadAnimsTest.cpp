// The application's reading of "data/anims.txt" from the resource folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "base/FileSystem.h"
#include "game/shell/SRApp.h"
#include "platform/null/NullPlatform.h"
#include "support/TempFolder.h"

using namespace Vela;

namespace {

// Each test gets a private resource tree in a new temporary folder, with the per-user data under
// home and the resources under res.
struct LoadAnims : ::testing::Test {
    TempFolder folder{"saltreach-anims-"};
    std::string root = folder.Path().string();

    void SetUp() override {
        ASSERT_FALSE(root.empty());
        std::string data = root + "/res/data";
        // The trailing slash makes mkdirs create data as well as res; 0 means success.
        ASSERT_EQ(mkdirs((data + "/").c_str(), 0700), 0);
        setenv("XDG_DATA_HOME", (root + "/home").c_str(), 1);
        setenv("SALTREACH_DATA_DIR", (root + "/res").c_str(), 1);
        // The filesystem data is read again after setenv, so that the new folders take effect.
        LinuxInitializeStaticFilesystemData();
        // Reset clears the message boxes recorded earlier, so the counts below start at zero.
        NullPlatform::Reset();
    }

    void TearDown() override { unsetenv("SALTREACH_DATA_DIR"); }

    void WriteAnims(const std::string& text) {
        std::ofstream(root + "/res/data/anims.txt") << text;
    }
};

}  // namespace

TEST_F(LoadAnims, ReadsTheFileWithImagesAlreadyLoaded) {
    SRApp app;
    int image = 0;
    // An entry under "explode" counts as an already loaded image, so the anim that names it
    // resolves without any image file in the tree.
    app.imagesByName["explode"] = reinterpret_cast<Image*>(&image);
    // The first line names the anim and its image; the test expects three frames from the second
    // line.
    WriteAnims("EXPLODE explode 0 0 0\nhr 3 0 0 40 40 5\n\n");
    EXPECT_TRUE(app.LoadAnims());
    ASSERT_NE(app.FindAnim("EXPLODE"), nullptr);
    EXPECT_EQ(app.FindAnim("EXPLODE")->frames.size(), 3u);
    EXPECT_EQ(app.FindAnim("SPLASH"), nullptr);
    EXPECT_FALSE(app.loadingFailed);
}

// Each failure adds one message box; the texts name the path relative to the resource folder.
TEST_F(LoadAnims, MissingImageAndMissingFileArePoppedUp) {
    SRApp app;
    WriteAnims("EXPLODE nothere 0 0 0\nhr 3 0 0 40 40 5\n");
    EXPECT_FALSE(app.LoadAnims());
    EXPECT_TRUE(app.loadingFailed);
    ASSERT_EQ(NullPlatform::Get().messageBoxes.size(), 1u);
    EXPECT_EQ(NullPlatform::Get().messageBoxes[0].first, "Failed to load images/nothere");

    SRApp second;
    // A new app with the file removed fails on opening the file rather than on an image.
    std::remove((root + "/res/data/anims.txt").c_str());
    EXPECT_FALSE(second.LoadAnims());
    EXPECT_TRUE(second.loadingFailed);
    ASSERT_EQ(NullPlatform::Get().messageBoxes.size(), 2u);
    EXPECT_EQ(NullPlatform::Get().messageBoxes[1].first, "Failed open data/anims.txt");
}

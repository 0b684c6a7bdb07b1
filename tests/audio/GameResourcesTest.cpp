// The game's own sounds and music module through the sound manager and the music player:
// every sound loads at a rate the mixer plays, and the module sounds at its positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "AudioTestSupport.h"
#include "audio/LinuxSound.h"
#include "audio/MusicInterface.h"
#include "audio/SoftSoundManager.h"

namespace Vela {
namespace {

namespace fs = std::filesystem;

// The tests' resource folder is tests/audio/data/; the game's lies three levels up.
const std::string GAME_RESOURCES = "../../../resources/";

fs::path GameResourceDir() {
    return fs::path(AudioFixtureDir()) / GAME_RESOURCES;
}

TEST(GameResources, EverySoundLoadsAtAPlayableRate) {
    const fs::path sounds = GameResourceDir() / "sounds";
    if (!fs::is_directory(sounds))
        GTEST_SKIP() << "the game's sounds have not been made";
    SoftSoundManager manager;
    unsigned id = 0;
    for (const auto& entry : fs::directory_iterator(sounds)) {
        const std::string name = entry.path().filename().string();
        ASSERT_TRUE(manager.LoadSound(id, GAME_RESOURCES + "sounds/" + name)) << name;
        const SoundData* sound = manager.GetSound(id);
        EXPECT_TRUE(sound->rate == 22050 || sound->rate == 44100) << name;
        EXPECT_GT(sound->frameCount, 0u) << name;
        ++id;
    }
    EXPECT_GT(id, 0u);
}

TEST(GameResources, TheModuleSoundsAtItsFirstPositions) {
    if (!fs::exists(GameResourceDir() / "music/game.it"))
        GTEST_SKIP() << "the game's module has not been made";
    linux_sound_initialize();
    FreeAllVoices();
    MusicInterface music;
    music.LoadMusic(0, GAME_RESOURCES + "music/game.it");
    music.SetVolume(0.34);
    for (int position : {0, 1}) {
        music.PlayMusic(0, position);
        ASSERT_TRUE(music.IsPlaying(0)) << position;
        float peak = 0.0f;
        for (int block = 0; block < 200; ++block)
            for (float s : RenderOutputBlock()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.01f) << position;
        EXPECT_LT(peak, 1.5f) << position;
    }
}

}  // namespace
}  // namespace Vela

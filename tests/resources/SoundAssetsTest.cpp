// Checks the committed sound effects and music module: every sound decodes as Ogg Vorbis
// at a rate the mixer plays, with a sane length and headroom, and every music position
// the game starts loops within its own tune or, for a jingle, falls silent and stays so.
#include <gtest/gtest.h>
#include <mikmod.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kResources = std::string(SALTREACH_TEST_DIR) + "../resources/";

struct DecodedSound {
    bool opened = false;
    long rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved

    double Seconds() const { return channels ? double(samples.size()) / channels / rate : 0; }
    int Peak() const {
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
        return peak;
    }
    // Largest magnitude among the first or last `ms` milliseconds.
    int EdgePeak(double ms, bool atEnd) const {
        size_t n = std::min(samples.size(), size_t(ms / 1000.0 * rate) * channels);
        auto begin = atEnd ? samples.end() - long(n) : samples.begin();
        int peak = 0;
        for (auto it = begin; it != begin + long(n); ++it) peak = std::max(peak, std::abs(int(*it)));
        return peak;
    }
};

DecodedSound Decode(const std::string& path) {
    DecodedSound sound;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return sound;
    sound.opened = true;
    vorbis_info* info = ov_info(&vf, -1);
    sound.rate = info->rate;
    sound.channels = info->channels;
    char buf[4096];
    int section = 0;
    long got;
    while ((got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) {
        const auto* words = reinterpret_cast<const int16_t*>(buf);
        sound.samples.insert(sound.samples.end(), words, words + got / 2);
    }
    ov_clear(&vf);
    return sound;
}

double Dbfs(int peak) { return peak > 0 ? 20 * std::log10(peak / 32768.0) : -200; }

struct SoundCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// The game's 23 sounds by id; talk lines last about as long as the pirate's mouth moves.
const SoundCase kSounds[] = {
    {"click", 0.02, 0.3},
    {"moveevil", 0.2, 1.2},
    {"movegood", 0.2, 1.2},
    {"boom", 0.4, 2.5},
    {"explode", 0.4, 2.5},
    {"explode2", 0.8, 3.5},
    {"bonusdig", 0.1, 1.0},
    {"bonusgraves", 0.1, 1.5},
    {"whirlout", 0.5, 2.5},
    {"whirlin", 0.5, 2.5},
    {"sink", 0.6, 3.0},
    {"reappear", 0.2, 1.5},
    {"bonusship", 0.6, 3.0},
    {"monster", 0.5, 2.5},
    {"talkdavyjoneslocker", 2.2 * 0.8, 2.2 * 1.2},
    {"talkwelcometosaltreach", 1.8 * 0.8, 1.8 * 1.2},
    {"talkarrmatey", 1.1 * 0.8, 1.1 * 1.2},
    {"talkwalktheplank", 1.5 * 0.8, 1.5 * 1.2},
    {"talklandlubber", 1.8 * 0.8, 1.8 * 1.2},
    {"talkhoistsail", 1.9 * 0.8, 1.9 * 1.2},
    {"talkallhands", 1.4 * 0.8, 1.4 * 1.2},
    {"talkayeaye", 1.1 * 0.8, 1.1 * 1.2},
    {"bonuslose", 0.5, 2.5},
};

TEST(SoundAssets, EverySoundIsCleanOggVorbisAtAMixableRate) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.name);
        DecodedSound sound = Decode(kResources + "sounds/" + c.name + ".ogg");
        ASSERT_TRUE(sound.opened);
        EXPECT_TRUE(sound.rate == 22050 || sound.rate == 44100) << sound.rate;
        EXPECT_TRUE(sound.channels == 1 || sound.channels == 2);
        EXPECT_GE(sound.Seconds(), c.minSeconds);
        EXPECT_LE(sound.Seconds(), c.maxSeconds);
        EXPECT_LE(Dbfs(sound.Peak()), -1.0) << "no headroom";
        EXPECT_GE(Dbfs(sound.Peak()), -12.0) << "too quiet";
        // Fades at both ends: no click when a voice starts or stops.
        EXPECT_LE(Dbfs(sound.EdgePeak(0.25, false)), -30.0) << "click at start";
        EXPECT_LE(Dbfs(sound.EdgePeak(1.0, true)), -40.0) << "click at end";
    }
}

// libmikmod is one global player: the suite initialises it once with the no-sound
// driver and pulls the software mixer itself, as the game's audio callback does.
class MusicModule : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;
    static constexpr int kBlock = kRate / 100;  // 10 ms
    static constexpr int kSilencePosition = 11;

    static void SetUpTestSuite() {
        md_mixfreq = kRate;
        md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_MUSIC | DMODE_HQMIXER | DMODE_INTERP;
        md_reverb = 0;
        MikMod_RegisterDriver(&drv_nos);
        MikMod_RegisterAllLoaders();
        initialised = MikMod_Init("") == 0;
    }
    static void TearDownTestSuite() {
        if (initialised) MikMod_Exit();
    }

    MODULE* Load() {
        std::string path = kResources + "music/game.it";
        return Player_Load(path.data(), 255, 0);
    }

    struct Rendering {
        std::vector<bool> silentBlocks;
        std::set<int> orders;
        bool cameBack = false;  // left the start order and returned to it
    };

    // Renders from `position` for at least `seconds`; with `untilLoop`, goes on (up to
    // two minutes) until the tune has come back to its first order, plus a second.
    static Rendering Render(MODULE* mod, int position, double seconds, bool untilLoop) {
        Rendering r;
        mod->wrap = 1;
        mod->loop = 1;
        Player_Start(mod);
        Player_SetPosition(UWORD(position));
        std::vector<int16_t> buf(kBlock * 2);
        bool left = false;
        int stopAt = int(seconds * 100);
        for (int b = 0; b < stopAt; ++b) {
            VC_WriteBytes(reinterpret_cast<SBYTE*>(buf.data()), ULONG(buf.size() * 2));
            int peak = 0;
            for (int16_t s : buf) peak = std::max(peak, std::abs(int(s)));
            r.silentBlocks.push_back(peak <= 8);
            r.orders.insert(mod->sngpos);
            left = left || mod->sngpos != position;
            if (untilLoop && left && mod->sngpos == position && !r.cameBack) {
                r.cameBack = true;
                stopAt = std::max(stopAt, b + 100);
            }
            if (untilLoop && !r.cameBack && b + 1 == stopAt && b < 12000) ++stopAt;
        }
        Player_Stop();
        return r;
    }

    static bool initialised;
};

bool MusicModule::initialised = false;

const int kLoopingPositions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 22, 25, 28, 31, 32, 33, 34};
const int kJinglePositions[] = {12, 14, 16, 18};

TEST_F(MusicModule, LoadsWithEveryPositionTheGameStarts) {
    ASSERT_TRUE(initialised) << MikMod_strerror(MikMod_errno);
    MODULE* mod = Load();
    ASSERT_NE(mod, nullptr) << MikMod_strerror(MikMod_errno);
    EXPECT_GE(mod->numpos, 35);
    EXPECT_LE(mod->numchn, 64);
    Player_Free(mod);
}

TEST_F(MusicModule, TunesLoopWithinTheirOwnOrdersAndNeverFallSilent) {
    ASSERT_TRUE(initialised);
    MODULE* mod = Load();
    ASSERT_NE(mod, nullptr);
    std::set<int> named(std::begin(kLoopingPositions), std::end(kLoopingPositions));
    named.insert(std::begin(kJinglePositions), std::end(kJinglePositions));
    named.insert(kSilencePosition);
    for (int position : kLoopingPositions) {
        SCOPED_TRACE("position " + std::to_string(position));
        Rendering r = Render(mod, position, 20.0, true);
        EXPECT_TRUE(r.cameBack) << "never loops back";
        for (int order : r.orders) {
            EXPECT_TRUE(order == position || !named.count(order)) << "ran into order " << order;
        }
        int run = 0, longest = 0;
        for (bool silent : r.silentBlocks) {
            run = silent ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, 100) << "silent for " << longest * 10 << " ms";
    }
    Player_Free(mod);
}

TEST_F(MusicModule, JinglesPlayOnceThenStaySilent) {
    ASSERT_TRUE(initialised);
    MODULE* mod = Load();
    ASSERT_NE(mod, nullptr);
    for (int position : kJinglePositions) {
        SCOPED_TRACE("position " + std::to_string(position));
        Rendering r = Render(mod, position, 20.0, false);
        auto lastSound = std::find(r.silentBlocks.rbegin(), r.silentBlocks.rend(), false);
        ASSERT_NE(lastSound, r.silentBlocks.rend()) << "jingle is silent";
        int soundEndsAt = int(r.silentBlocks.rend() - lastSound);  // in 10 ms blocks
        EXPECT_GT(soundEndsAt, 100) << "shorter than a second";
        EXPECT_LE(soundEndsAt, 1000) << "still sounding after 10 s";
        EXPECT_TRUE(r.orders.count(kSilencePosition));
    }
    Player_Free(mod);
}

// A second, independent player must accept the file too: libopenmpt's command-line
// player loads it and renders every tune it finds without a warning.
TEST(MusicModuleElsewhere, OpenmptRendersEveryTuneWithoutWarnings) {
    if (std::system("command -v openmpt123 >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "openmpt123 is not installed";
    }
    std::string command = "openmpt123 --batch --no-float --dither 0 --subsong -1 --stdout '" +
                          kResources + "music/game.it' 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string log;
    char buf[4096];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, pipe)) > 0) log.append(buf, got);
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << log;
    std::string lower = log;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    EXPECT_NE(lower.find("impulse tracker"), std::string::npos) << log;
    EXPECT_EQ(lower.find("warn"), std::string::npos) << log;
    EXPECT_EQ(lower.find("error"), std::string::npos) << log;
}

}  // namespace

// Checks the committed sound effects and music module: every sound decodes as Ogg Vorbis
// at a rate the mixer plays, with a sane length and headroom, the talk lines keep time
// with the pirate's mouth, and every music position the game starts loops within its
// own tune at a level near the effects or, for a jingle, falls silent and stays so.
#include <gtest/gtest.h>
#include <mikmod.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/Pirate.h"
#include "support/ReadFile.h"
#include "support/TempFolder.h"

namespace {

using Vela::ReadFile;
using Vela::TempFolder;

const std::string kRoot = std::string(SALTREACH_TEST_DIR) + "../";
const std::string kResources = kRoot + "resources/";

// Runs a shell command; returns its exit code (-1 if it did not exit) and its output.
int RunCommand(const std::string& command, std::string* output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buf[4096];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, pipe)) > 0) output->append(buf, got);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HasCommand(const std::string& check) {
    return std::system((check + " >/dev/null 2>&1").c_str()) == 0;
}

// Lines of resources/MANIFEST with the given kind, split at tabs.
std::vector<std::vector<std::string>> ManifestLines(const std::string& kind) {
    std::vector<std::vector<std::string>> out;
    std::stringstream in(ReadFile(kResources + "MANIFEST"));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> columns;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) columns.push_back(cell);
        if (columns.size() == 7 && columns[0] == kind)
            out.push_back(columns);
    }
    return out;
}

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
        for (auto it = begin; it != begin + long(n); ++it)
            peak = std::max(peak, std::abs(int(*it)));
        return peak;
    }
};

DecodedSound Decode(const std::string& path) {
    DecodedSound sound;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0)
        return sound;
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

double Dbfs(int peak) {
    return peak > 0 ? 20 * std::log10(peak / 32768.0) : -200;
}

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

// The pirate's lines against the mouth sequences the game plays with them: the voice
// is silent only where the sequence shows the closed mouth, falls silent where it
// does, and is over before the mouth stops moving.
struct TalkCase {
    const char* name;
    int sequence;
};

const TalkCase kTalkLines[] = {
    {"talkwelcometosaltreach", 0}, {"talkdavyjoneslocker", 1}, {"talklandlubber", 2},
    {"talkwalktheplank", 3},       {"talkarrmatey", 4},        {"talkhoistsail", 5},
    {"talkallhands", 6},           {"talkayeaye", 7},
};

TEST(TalkLines, PausesFallWhereTheMouthClosesAndTheVoiceEndsInTime) {
    constexpr int kBlock = 441;         // 10 ms, one update of the mouth sequence
    constexpr double kSilentDb = -30;   // under the line's loudest 10 ms
    constexpr size_t kPauseBlocks = 8;  // shorter gaps are the closures of k, p and t
    constexpr int kSlack = 6;           // blocks a pause may reach past its window
    for (const TalkCase& c : kTalkLines) {
        SCOPED_TRACE(c.name);
        DecodedSound sound = Decode(kResources + "sounds/" + c.name + ".ogg");
        ASSERT_TRUE(sound.opened);
        ASSERT_EQ(sound.rate, 44100);
        std::vector<double> blocks;
        for (size_t b = 0; (b + 1) * kBlock * size_t(sound.channels) <= sound.samples.size(); ++b) {
            double sum = 0;
            for (size_t i = b * kBlock * sound.channels; i < (b + 1) * kBlock * sound.channels; ++i)
                sum += double(sound.samples[i]) * sound.samples[i];
            blocks.push_back(sum);
        }
        ASSERT_FALSE(blocks.empty());
        const double floor =
            *std::max_element(blocks.begin(), blocks.end()) * std::pow(10.0, kSilentDb / 10);
        std::vector<bool> silent;
        for (double b : blocks) silent.push_back(b < floor);
        size_t first = 0, last = silent.size() - 1;
        while (first < last && silent[first]) ++first;
        while (last > first && silent[last]) --last;

        std::vector<std::pair<int, int>> closed;  // [start, end) in updates
        int length = 0;
        for (int p = 0;
             p < Vela::Pirate::kMaxPairs && Vela::Pirate::mFaceAnims[c.sequence][p][1] > 0; ++p) {
            const int duration = Vela::Pirate::mFaceAnims[c.sequence][p][1];
            if (Vela::Pirate::mFaceAnims[c.sequence][p][0] == 0 && length > 0)
                closed.emplace_back(length, length + duration);
            length += duration;
        }
        EXPECT_LT(int(last), length) << "still speaking after the mouth stops";

        for (size_t b = first; b <= last;) {
            size_t end = b;
            while (end <= last && silent[end]) ++end;
            if (end - b >= kPauseBlocks) {
                bool inWindow = false;
                for (const auto& w : closed)
                    inWindow =
                        inWindow || (int(b) >= w.first - kSlack && int(end) <= w.second + kSlack);
                EXPECT_TRUE(inWindow)
                    << "pause at " << b * 10 << "-" << end * 10 << " ms while the mouth moves";
            }
            b = std::max(end, b + 1);
        }
        for (const auto& w : closed) {
            const size_t middle = size_t(w.first + w.second) / 2;
            ASSERT_LT(middle, silent.size());
            EXPECT_TRUE(silent[middle])
                << "voice at " << middle * 10 << " ms while the mouth is shut";
        }
    }
}

// The pirate can be understood: an offline speech recogniser writes down what it hears
// in each line, and must pick out at least two of the line's words (the tool prints
// what it heard).
TEST(TalkLines, ARecogniserUnderstandsEveryLine) {
    if (!HasCommand("command -v pocketsphinx_continuous") || !HasCommand("command -v sox") ||
        !HasCommand("test -d /usr/share/pocketsphinx/model/en-us"))
        GTEST_SKIP() << "pocketsphinx with its English model, or sox, is missing";
    std::string log;
    const int status =
        RunCommand("PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 " + kRoot +
                       "tools/assets/sound/intelligibility.py " + kResources + "sounds 2>&1",
                   &log);
    EXPECT_EQ(status, 0) << log;
    std::cout << log;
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
        if (initialised)
            MikMod_Exit();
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
            if (untilLoop && !r.cameBack && b + 1 == stopAt && b < 12000)
                ++stopAt;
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

// The game plays music at md_volume = rint(music volume x 0.4 x 90): 31 at the default
// volume of 0.85, 36 with the slider at the top. Effects play at the mixer gain
// floor(255 x 0.85) / 256.
constexpr int kDefaultMusicMdVolume = 31;
constexpr int kFullMusicMdVolume = 36;
constexpr double kDefaultEffectGain = 216.0 / 256.0;

double PowerDb(double meanSquare) {
    return meanSquare > 0 ? 10 * std::log10(meanSquare) : -200;
}

// An effect's loudness as a player hears it: the RMS of the part within 20 dB of its
// loudest 100 ms, at the default effect volume (or scaled by `gain`).
double EffectLoudnessDb(const DecodedSound& sound, double gain = kDefaultEffectGain) {
    std::vector<double> power;
    const size_t window = size_t(sound.rate / 10) * size_t(sound.channels);
    double sum = 0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        double s = sound.samples[i] / 32768.0 * gain;
        sum += s * s;
        if (i >= window) {
            double old = sound.samples[i - window] / 32768.0 * gain;
            sum -= old * old;
        }
        if (i + 1 >= window)
            power.push_back(std::max(0.0, sum / double(window)));
    }
    if (power.empty())
        return -200;
    double loudest = *std::max_element(power.begin(), power.end());
    double active = 0;
    size_t count = 0;
    for (double p : power) {
        if (p > loudest / 100) {
            active += p;
            ++count;
        }
    }
    return PowerDb(active / double(count));
}

TEST_F(MusicModule, EveryLoopSitsNearTheEffectsAndNeverClips) {
    ASSERT_TRUE(initialised);
    std::vector<double> effects;
    for (const SoundCase& c : kSounds) {
        DecodedSound sound = Decode(kResources + "sounds/" + c.name + ".ogg");
        ASSERT_TRUE(sound.opened) << c.name;
        effects.push_back(EffectLoudnessDb(sound));
    }
    std::sort(effects.begin(), effects.end());
    const double typicalEffect = effects[effects.size() / 2];

    MODULE* mod = Load();
    ASSERT_NE(mod, nullptr);
    std::vector<int16_t> buf(kBlock * 2);
    for (int position : kLoopingPositions) {
        SCOPED_TRACE("position " + std::to_string(position));
        double loudness[2] = {0, 0};
        int peaks[2] = {0, 0};
        const int volumes[2] = {kDefaultMusicMdVolume, kFullMusicMdVolume};
        for (int v = 0; v < 2; ++v) {
            md_volume = UBYTE(volumes[v]);
            mod->wrap = 1;
            mod->loop = 1;
            Player_Start(mod);
            Player_SetPosition(UWORD(position));
            double sum = 0;
            long count = 0;
            bool left = false;
            for (int b = 0; b < 12000; ++b) {  // one whole loop, two minutes at most
                VC_WriteBytes(reinterpret_cast<SBYTE*>(buf.data()), ULONG(buf.size() * 2));
                for (int16_t s : buf) {
                    sum += double(s) * s;
                    peaks[v] = std::max(peaks[v], std::abs(int(s)));
                }
                count += long(buf.size());
                left = left || mod->sngpos != position;
                if (left && mod->sngpos == position)
                    break;
            }
            Player_Stop();
            loudness[v] = PowerDb(sum / double(count) / (32768.0 * 32768.0));
        }
        EXPECT_NEAR(loudness[0], typicalEffect, 6.0)
            << "effects sit at " << typicalEffect << " dBFS";
        EXPECT_LT(peaks[1], 32767) << "clips at the slider's top";
    }
    md_volume = 128;
    Player_Free(mod);
}

// What a player hears at the game's default volumes, written out as a table (effects,
// voice, music loops, jingles; the same measure for all: the RMS of the part within
// 20 dB of the loudest 100 ms). Gunfire and explosions stand clear of the other
// effects, the voice sits among them, and the jingles stand as tall as the loops.
// The loudest 100 ms of a sound at the default effect volume, in dBFS: how hard a short
// blast hits.
double LoudestWindowDb(const DecodedSound& sound) {
    const size_t window = size_t(sound.rate / 10) * size_t(sound.channels);
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double g = kDefaultEffectGain / 32768.0;
        sum += std::pow(sound.samples[i] * g, 2);
        if (i >= window)
            sum -= std::pow(sound.samples[i - window] * g, 2);
        loudest = std::max(loudest, sum / double(std::min(window, i + 1)));
    }
    return PowerDb(loudest);
}

TEST_F(MusicModule, LoudnessTableAtTheGamesDefaultVolumes) {
    ASSERT_TRUE(initialised);
    std::ostringstream table;
    table << "\n  loudness at the default volumes (dBFS): sounding part, loudest 100 ms\n";
    std::vector<double> effects, voice, peaks;
    double gunfire = 0;
    for (const SoundCase& c : kSounds) {
        DecodedSound sound = Decode(kResources + "sounds/" + c.name + ".ogg");
        ASSERT_TRUE(sound.opened) << c.name;
        const double db = EffectLoudnessDb(sound);
        const double peak = LoudestWindowDb(sound);
        const bool talk = std::string(c.name).rfind("talk", 0) == 0;
        (talk ? voice : effects).push_back(db);
        if (std::string(c.name) == "boom" || std::string(c.name).rfind("explode", 0) == 0)
            gunfire = gunfire == 0 ? peak : std::min(gunfire, peak);
        else if (!talk)
            peaks.push_back(peak);
        table << "  " << (talk ? "voice " : "effect") << "  " << c.name << "  " << db << "  "
              << peak << "\n";
    }
    MODULE* mod = Load();
    ASSERT_NE(mod, nullptr);
    md_volume = UBYTE(kDefaultMusicMdVolume);
    auto music = [&](int position, bool jingle) {
        DecodedSound rendered;
        rendered.rate = kRate;
        rendered.channels = 2;
        mod->wrap = 1;
        mod->loop = 1;
        Player_Start(mod);
        Player_SetPosition(UWORD(position));
        std::vector<int16_t> buf(kBlock * 2);
        for (int b = 0; b < (jingle ? 1200 : 3000); ++b) {
            VC_WriteBytes(reinterpret_cast<SBYTE*>(buf.data()), ULONG(buf.size() * 2));
            rendered.samples.insert(rendered.samples.end(), buf.begin(), buf.end());
        }
        Player_Stop();
        return EffectLoudnessDb(rendered, 1.0);
    };
    std::vector<double> loops;
    for (int position : kLoopingPositions) {
        loops.push_back(music(position, false));
        table << "  loop    position " << position << "  " << loops.back() << "\n";
    }
    std::vector<double> jingles;
    for (int position : kJinglePositions) {
        jingles.push_back(music(position, true));
        table << "  jingle  position " << position << "  " << jingles.back() << "\n";
    }
    md_volume = 128;
    Player_Free(mod);
    std::cout << table.str();

    std::sort(effects.begin(), effects.end());
    std::sort(peaks.begin(), peaks.end());
    std::sort(loops.begin(), loops.end());
    const double typicalEffect = effects[effects.size() / 2];
    EXPECT_GE(gunfire, peaks[peaks.size() / 2] + 1.5) << "gunfire and explosions stand clear";
    for (double v : voice) EXPECT_NEAR(v, typicalEffect, 4.0) << "the voice sits among the effects";
    EXPECT_LT(loops[loops.size() / 2], typicalEffect) << "the music stays under the effects";
    for (double j : jingles)
        EXPECT_GT(j, loops[loops.size() / 2] - 3.0) << "a jingle as loud as the loops around it";
}

// The sad jingles fade out: in the second before they fall silent the level sinks
// step by step, and their last sounding 50 ms lie far under their loudest moment.
TEST_F(MusicModule, GameOverAndBonusLostJinglesFadeOut) {
    ASSERT_TRUE(initialised);
    MODULE* mod = Load();
    ASSERT_NE(mod, nullptr);
    std::vector<int16_t> buf(kBlock * 2);
    for (int position : {14, 18}) {
        SCOPED_TRACE("position " + std::to_string(position));
        mod->wrap = 1;
        mod->loop = 1;
        Player_Start(mod);
        Player_SetPosition(UWORD(position));
        std::vector<double> blocks;  // mean square of every 10 ms
        for (int b = 0; b < 1000; ++b) {
            VC_WriteBytes(reinterpret_cast<SBYTE*>(buf.data()), ULONG(buf.size() * 2));
            double sum = 0;
            for (int16_t s : buf) sum += double(s) * s;
            blocks.push_back(sum / double(buf.size()));
        }
        Player_Stop();
        size_t end = blocks.size();
        while (end > 0 && blocks[end - 1] < 1.0) --end;
        ASSERT_GT(end, 100u);
        double loudest = 0;
        for (size_t b = 0; b + 10 <= end; ++b) {
            double window = 0;
            for (size_t k = b; k < b + 10; ++k) window += blocks[k];
            loudest = std::max(loudest, window / 10);
        }
        double last = 0;
        for (size_t k = end - 5; k < end; ++k) last += blocks[k] / 5;
        EXPECT_LT(PowerDb(last), PowerDb(loudest) - 24) << "ends on a held note";
        double before = 0;
        for (size_t k = end - 100; k < end - 50; ++k) before += blocks[k] / 50;
        EXPECT_GT(PowerDb(before), PowerDb(last) + 6) << "no fade in the last second";
    }
    Player_Free(mod);
}

// A second, independent player must accept the file too: libopenmpt's command-line
// player loads it and renders every tune it finds without a warning.
TEST(MusicModuleElsewhere, OpenmptRendersEveryTuneWithoutWarnings) {
    if (!HasCommand("command -v openmpt123"))
        GTEST_SKIP() << "openmpt123 is not installed";
    std::string log;
    int status = RunCommand("openmpt123 --batch --no-float --dither 0 --subsong -1 --stdout '" +
                                kResources + "music/game.it' 2>&1 >/dev/null",
                            &log);
    EXPECT_EQ(status, 0) << log;
    std::string lower = log;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    EXPECT_NE(lower.find("impulse tracker"), std::string::npos) << log;
    EXPECT_EQ(lower.find("warn"), std::string::npos) << log;
    EXPECT_EQ(lower.find("error"), std::string::npos) << log;
}

TEST(SoundManifest, ListsEverySoundAndEveryMusicPosition) {
    std::set<std::string> sounds;
    for (const auto& c : ManifestLines("sound")) {
        EXPECT_EQ(c[2], "sounds/" + c[1] + ".ogg");
        sounds.insert(c[1]);
    }
    for (const SoundCase& c : kSounds) EXPECT_TRUE(sounds.count(c.name)) << c.name;
    EXPECT_EQ(sounds.size(), std::size(kSounds));
    ASSERT_EQ(ManifestLines("music").size(), 1u);
    EXPECT_EQ(ManifestLines("music")[0][2], "music/game.it");
    std::set<int> positions;
    for (const auto& c : ManifestLines("musicpos")) positions.insert(std::atoi(c[1].c_str()));
    for (int p : kLoopingPositions) EXPECT_TRUE(positions.count(p)) << p;
    for (int p : kJinglePositions) EXPECT_TRUE(positions.count(p)) << p;
}

// The generators are deterministic: run again, they give the committed bytes, and the
// music generator's position map matches the manifest.
class SoundGenerators : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasCommand("/usr/bin/python3 -c 'import numpy'"))
            GTEST_SKIP() << "python3 with NumPy is missing";
        ASSERT_FALSE(dir.empty());
    }
    std::string Script(const std::string& name) const {
        return "PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 " + kRoot + "tools/assets/sound/" + name;
    }
    TempFolder folder{"saltreach-sound-"};
    std::string dir = folder.Path().string();
};

TEST_F(SoundGenerators, MusicGeneratorReproducesTheModuleAndItsMap) {
    std::string log;
    ASSERT_EQ(
        RunCommand(Script("make_music.py") + " " + dir + "/game.it " + dir + "/map.txt 2>&1", &log),
        0)
        << log;
    EXPECT_TRUE(ReadFile(dir + "/game.it") == ReadFile(kResources + "music/game.it"))
        << "game.it differs";
    std::string listed;
    for (const auto& c : ManifestLines("musicpos")) {
        for (size_t i = 0; i < c.size(); ++i) listed += c[i] + (i + 1 < c.size() ? "\t" : "\n");
    }
    EXPECT_EQ(ReadFile(dir + "/map.txt"), listed);
}

TEST_F(SoundGenerators, EffectsGeneratorReproducesEverySound) {
    if (!HasCommand("command -v flite && command -v sox && command -v oggenc"))
        GTEST_SKIP() << "flite, sox or oggenc is missing";
    std::string log;
    ASSERT_EQ(RunCommand(Script("make_sfx.py") + " " + dir + " 2>&1", &log), 0) << log;
    for (const SoundCase& c : kSounds) {
        std::string file = std::string(c.name) + ".ogg";
        EXPECT_TRUE(ReadFile(dir + "/" + file) == ReadFile(kResources + "sounds/" + file))
            << file << " differs";
    }
}

}  // namespace

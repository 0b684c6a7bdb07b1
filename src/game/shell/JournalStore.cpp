// The journal folder: naming, writing, listing and pruning, and reading one file.
#include "game/shell/JournalStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "base/AtomicFile.h"
#include "base/FileSystem.h"

namespace Vela {

namespace {

// Journals are a few kilobytes; anything far larger is not one.
constexpr long kMaxJournalBytes = 16L * 1024 * 1024;

// True when text ends with end. The size test comes first so that text.size() - end.size() can
// never wrap around as an unsigned value; an empty end always matches.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string JournalStore::DefaultFolder() {
    return std::string(LinuxUserLibraryDirectory()) + "journals/";
}

// The UTC start time uses fixed-width fields, so sorting the names as strings sorts the games by
// their start. A start time of 0 gives "game-19700101-000000-" followed by the seed. The seed
// tells apart two games that started in the same second.
std::string JournalStore::FileNameFor(const GameJournal& journal) {
    std::time_t when = static_cast<std::time_t>(journal.startTime);
    std::tm utc{};
    gmtime_r(&when, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return std::string("game-") + stamp + "-" + std::to_string(journal.seed) + kSuffix;
}

// The path depends only on the start time and the seed, so saving the same game again writes to
// the same file.
bool JournalStore::Save(const GameJournal& journal, std::string& error) const {
    const std::string path = PathOf(FileNameFor(journal));
    if (!ReplaceFileAtomically(path, journal.Serialize())) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// A folder that cannot be opened gives an empty list. Only regular files ending in the suffix
// count, so temporaries named "….journal.tmp-…" are left out. If an entry cannot be checked,
// is_regular_file returns false and the entry is skipped.
std::vector<std::string> JournalStore::List() const {
    std::vector<std::string> names;
    std::error_code failed;
    std::filesystem::directory_iterator it(folder, failed);
    if (failed)
        return names;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (EndsWith(name, kSuffix) && entry.is_regular_file(failed))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A name such as "game-x.journal.tmp-42" is cut back to "game-x.journal". The set keeps each
// journal once, however many temporaries it has, before each one is handed to
// RemoveStaleTemporaries.
void JournalStore::RemoveCutWrites() const {
    const std::string marker = std::string(kSuffix) + ".tmp-";
    std::error_code failed;
    std::filesystem::directory_iterator it(folder, failed);
    if (failed)
        return;
    std::set<std::string> written;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (const size_t at = name.find(marker); at != std::string::npos)
            written.insert(name.substr(0, at + std::strlen(kSuffix)));
    }
    for (const std::string& name : written) RemoveStaleTemporaries(PathOf(name));
}

// Only the oldest names.size() - kKeptGames entries are visited. With 25 journals, i runs from 0
// to 4. The loop is written as i + kKeptGames so that fewer than 20 names do not wrap to a huge
// count. Linked journals are skipped, so more than kKeptGames journals can remain. Only removals
// that succeed are counted.
int JournalStore::Prune(const std::set<std::string>& linked) const {
    RemoveCutWrites();
    const std::vector<std::string> names = List();
    int removed = 0;
    for (size_t i = 0; i + kKeptGames < names.size(); ++i) {
        if (linked.count(names[i]))
            continue;
        if (std::remove(PathOf(names[i]).c_str()) == 0)
            ++removed;
    }
    return removed;
}

// A folder is refused first, with its own reason. The file is read in 4096-byte chunks, and
// reading stops as soon as the text passes kMaxJournalBytes. ferror separates a failed read from a
// normal end of file, and Parse makes the last check.
bool JournalStore::Load(const std::string& path, GameJournal& journal, std::string& error) {
    std::error_code failed;
    if (std::filesystem::is_directory(path, failed)) {
        error = "it is a folder";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    std::string text;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
        if (static_cast<long>(text.size()) > kMaxJournalBytes) {
            std::fclose(file);
            error = "it is far too large for a game journal";
            return false;
        }
    }
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        error = "it cannot be read";
        return false;
    }
    return GameJournal::Parse(text, journal, error);
}

}  // namespace Vela

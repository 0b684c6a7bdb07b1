// Replay files for sharing: their names and writing them beside the player's documents.
#include "game/shell/ReplayExport.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/AtomicFile.h"
#include "base/FileSystem.h"
#include "base/UserDocuments.h"

namespace Vela {

namespace {

constexpr const char* kExtension = ".replay";
// Past this many files of one name the folder is not one to keep filling.
constexpr int kMaxSameName = 99;

std::string WithNumber(const std::string& fileName, int number) {
    if (number < 2)
        return fileName;
    std::string stem = fileName;
    std::string extension;
    std::size_t dot = fileName.rfind(kExtension);
    if (dot != std::string::npos && dot + std::strlen(kExtension) == fileName.size()) {
        stem = fileName.substr(0, dot);
        extension = kExtension;
    }
    return stem + "-" + std::to_string(number) + extension;
}

}  // namespace

std::string ReplayFileName(std::time_t played, int level, int score) {
    std::tm local{};
    localtime_r(&played, &local);
    char name[96];
    std::snprintf(name, sizeof name, "saltreach-%04d-%02d-%02d-%d-%d%s", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, level, score, kExtension);
    return name;
}

ReplayExportResult ExportReplay(const std::string& journal, const std::string& folder,
                                const std::string& fileName) {
    ReplayExportResult result;
    if (!MakeFolderChain(folder, &result.error))
        return result;
    for (int number = 1; number <= kMaxSameName; ++number) {
        std::string path = folder + "/" + WithNumber(fileName, number);
        struct stat status {};
        if (stat(path.c_str(), &status) == 0) {
            // Whatever is there stays; only this very game saved again is taken as done.
            std::string existing;
            if (!ReadWholeFile(path, existing) || existing != journal)
                continue;
            result.saved = true;
            result.path = path;
            return result;
        }
        if (!ReplaceFileAtomically(path, journal)) {
            result.error = "cannot write " + path + ": " + std::strerror(errno);
            return result;
        }
        result.saved = true;
        result.path = path;
        return result;
    }
    result.error = "too many replays named " + fileName + " in " + folder;
    return result;
}

}  // namespace Vela

// The internet manager's download thread: fetches the ads' missing files with four
// transfers and writes each one, whole and only inside the user folder.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "base/AtomicFile.h"
#include "base/FileSystem.h"
#include "base/Thread.h"
#include "net/AdListFormat.h"
#include "net/InternetManager.h"

namespace Vela {

namespace {

// How long the download thread rests between looks at its transfers.
constexpr auto DOWNLOAD_POLL = std::chrono::milliseconds(5);

std::string RealFolder(const std::string& folder) {
    char resolved[PATH_MAX];
    if (!realpath(folder.empty() ? "." : folder.c_str(), resolved))
        return std::string();
    return resolved;
}

// True when the folder that will hold `path` lies inside `folder` once every link on the
// way is followed.
bool StaysInside(const std::string& folder, const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string parent = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string root = RealFolder(folder);
    std::string target = RealFolder(parent);
    if (root.empty() || target.empty())
        return false;
    return target == root || (target.rfind(root == "/" ? root : root + "/", 0) == 0);
}

}  // namespace

void InternetManager::StartTransfers() {
    if (transfersRunning)
        return;
    if (!ConfirmParsed()) {
        std::fprintf(stderr, "No version answer yet: the ad downloads do not start\n");
        return;
    }
    downloadBaseURL = versionCheck.url;
    stopTransfers = false;
    transfersRunning = true;
    _beginthread(&InternetManager::DownloadThreadProc, 0, this);
}

void InternetManager::StopTransfers() {
    std::unique_lock<std::mutex> hold(downloadLock);
    stopTransfers = true;
    downloadSignal.notify_all();
    downloadSignal.wait(hold, [this] { return !transfersRunning; });
}

void InternetManager::DownloadThreadProc(void* manager) {
    static_cast<InternetManager*>(manager)->RunDownloads();
}

void InternetManager::RunDownloads() {
    DropPresentFiles();
    while (!stopTransfers) {
        {
            std::unique_lock<std::mutex> hold(downloadLock);
            downloadSignal.wait_for(hold, DOWNLOAD_POLL, [this] { return stopTransfers.load(); });
        }
        if (stopTransfers)
            break;
        CollectFinished();
        StartNextDownloads();
        if (DownloadsFinished())
            stopTransfers = true;
    }
    EndDownloadThread();
}

// The thread's last step: nothing touches the object after StopTransfers may return.
void InternetManager::EndDownloadThread() {
    std::lock_guard<std::mutex> hold(downloadLock);
    transfersRunning = false;
    downloadSignal.notify_all();
}

void InternetManager::DropPresentFiles() {
    std::lock_guard<std::mutex> hold(neededFilesLock);
    std::erase_if(neededFiles, [this](const std::string& name) { return FileExists(name); });
}

// The next name to fetch; names that could land outside the user folder are dropped.
bool InternetManager::TakeNeededFile(std::string& name) {
    std::lock_guard<std::mutex> hold(neededFilesLock);
    while (!neededFiles.empty()) {
        name = neededFiles.front();
        neededFiles.erase(neededFiles.begin());
        if (IsPlainRelativeName(name))
            return true;
        std::fprintf(stderr, "Refusing to download '%s': not a plain name inside the user folder\n",
                     name.c_str());
    }
    return false;
}

// Handles each transfer that has ended since the last look, once.
void InternetManager::CollectFinished() {
    for (int i = 0; i < AD_TRANSFER_COUNT; ++i) {
        int result = adTransfers[i].GetResultCode();
        if (collected[i] || result == HTTP_RESULT_IN_PROGRESS)
            continue;
        if (result == HTTP_RESULT_DONE)
            WriteDownload(adTransfers[i]);
        else
            std::fprintf(stderr, "Download of '%s' failed with result %d\n",
                         adTransfers[i].specifiedRelURL.c_str(), result);
        collected[i] = true;
    }
}

void InternetManager::StartNextDownloads() {
    for (int i = 0; i < AD_TRANSFER_COUNT; ++i) {
        if (!collected[i])
            continue;
        std::string name;
        if (!TakeNeededFile(name))
            return;
        // Ad files lie next to the version answer on its server.
        adTransfers[i].Get(downloadBaseURL, name);
        collected[i] = false;
    }
}

bool InternetManager::DownloadsFinished() {
    if (!std::all_of(std::begin(collected), std::end(collected), [](bool done) { return done; }))
        return false;
    std::lock_guard<std::mutex> hold(neededFilesLock);
    return neededFiles.empty();
}

// Writes a finished download to the user folder + its name, through a temporary file so
// that a half-written file never looks complete.
void InternetManager::WriteDownload(const HTTPTransfer& transfer) {
    const std::string& name = transfer.specifiedRelURL;
    std::string path = folder + name;
    std::fprintf(stderr, "download path: '%s'\n", path.c_str());
    if (!IsPlainRelativeName(name) || mkdirs(path.c_str(), 0700) != 0) {
        std::fprintf(stderr, "Refusing to write '%s'\n", path.c_str());
        return;
    }
    if (!StaysInside(folder, path)) {
        std::fprintf(stderr, "Refusing to write '%s': a link leads out of the user folder\n",
                     path.c_str());
        return;
    }
    if (!ReplaceFileAtomically(path, transfer.GetContent()))
        std::fprintf(stderr, "Unable to write '%s'\n", path.c_str());
}

}  // namespace Vela

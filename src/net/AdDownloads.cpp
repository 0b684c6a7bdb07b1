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

// True when `inner` (a resolved path) is `outer` or lies below it; a folder whose name merely
// starts with the same letters ("ads2" beside "ads") is outside.
bool IsWithin(const std::string& outer, const std::string& inner) {
    if (inner == outer)
        return true;
    const std::string prefix = outer.back() == '/' ? outer : outer + "/";
    return inner.compare(0, prefix.size(), prefix) == 0;
}

// True when the deepest folder on the way to `path` that exists already lies inside `folder`
// once every link is followed. Checked before any folder is made, so that a link cannot lead
// the making of folders outside, and again before writing.
bool StaysInside(const std::string& folder, const std::string& path) {
    std::string root = RealFolder(folder);
    if (root.empty())
        return false;
    std::string parent = path;
    while (true) {
        std::size_t slash = parent.rfind('/');
        parent = slash == std::string::npos ? std::string() : parent.substr(0, slash ? slash : 1);
        std::string target = RealFolder(parent);
        if (!target.empty())
            return IsWithin(root, target);
        if (parent.empty())
            return false;
    }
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
    if (!IsPlainRelativeName(name)) {
        std::fprintf(stderr, "Refusing to write '%s'\n", path.c_str());
        return;
    }
    if (!StaysInside(folder, path)) {
        std::fprintf(stderr, "Refusing to write '%s': it would leave the user folder\n",
                     path.c_str());
        return;
    }
    if (mkdirs(path.c_str(), 0700) != 0) {
        std::fprintf(stderr, "Unable to make the folders for '%s'\n", path.c_str());
        return;
    }
    // A link put in place while the folders were made is caught here.
    if (!StaysInside(folder, path)) {
        std::fprintf(stderr, "Refusing to write '%s': it would leave the user folder\n",
                     path.c_str());
        return;
    }
    if (!ReplaceFileAtomically(path, transfer.GetContent()))
        std::fprintf(stderr, "Unable to write '%s'\n", path.c_str());
}

}  // namespace Vela

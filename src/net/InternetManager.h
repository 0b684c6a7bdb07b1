// The version check and the advertisements: asks a web server for the newest version and a
// list of ads, downloads the ads' files into the user library directory on a thread of its
// own, remembers the ads in "adlist.txt" between runs, and picks one to show at quit.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "net/AdInstance.h"
#include "net/HTTPTransfer.h"

namespace Vela {

class InternetManager {
public:
    static constexpr int AD_TRANSFER_COUNT = 4;

    // Works in the user library directory and loads its "adlist.txt".
    InternetManager();
    // Works in `folder` (which ends in "/", or is empty for the working directory).
    explicit InternetManager(std::string folder);
    InternetManager(const InternetManager&) = delete;
    InternetManager& operator=(const InternetManager&) = delete;
    // Stops the downloads and saves the list.
    ~InternetManager();

    void StartVersionCheck(const std::string& url);
    // Asks at VersionCheckURL(webAddress); without a web address nothing is asked and the
    // check stays not started.
    void StartVersionCheck();
    // 0 not started, 1 in progress, 2 done, 3 failed.
    int GetVersionCheckResult();
    // The answer's, once it has arrived; true and empty until then.
    bool IsUpToDate();
    std::string GetUpdateURL();
    // Downloads the listed ads' missing files next to the version answer on its server.
    // Does nothing before the answer has arrived or while downloads run.
    void StartTransfers();
    void StopTransfers();
    // Refreshes every ad's resourcesPresent.
    void CheckAdResources();
    // Some ad has all its files and has not been shown.
    bool HasNewAds();
    // Picks the first new ad with its files present, or else one of those at random, and
    // shows it (which this platform reports as unimplemented), marking it shown.
    void TryShowAd();
    // False when "adlist.txt" cannot be opened (the list stays as it was).
    bool LoadAdList();
    // An empty list writes nothing; otherwise "adlist.txt" is replaced atomically.
    bool SaveAdList();
    // Takes over the version answer once it has arrived; false until then.
    bool ConfirmParsed();
    // Adds the ad of one line to adList and its files to neededFiles.
    void ParseAdLine(const std::string& line);

    std::atomic<bool> transfersRunning{false};
    std::atomic<bool> stopTransfers{false};
    HTTPTransfer versionCheck;
    HTTPTransfer adTransfers[AD_TRANSFER_COUNT];
    std::string updateURL;
    // The current version answer has been taken over; a new check clears it.
    bool parsed = false;
    bool upToDate = true;
    std::vector<AdInstance> adList;
    std::vector<AdInstance> prevAdList;
    // The ad files still to download, shared with the download thread.
    std::vector<std::string> neededFiles;
    std::mutex neededFilesLock;
    // Where "adlist.txt" and the ad files live: ends in "/", or empty.
    std::string folder;
    // The project's web address (WebAddress.h), where the version check asks and the ads'
    // files are fetched from; tests give another.
    std::string webAddress;

private:
    static void DownloadThreadProc(void* manager);
    void RunDownloads();
    void DropPresentFiles();
    bool TakeNeededFile(std::string& name);
    void CollectFinished();
    void StartNextDownloads();
    bool DownloadsFinished();
    void WriteDownload(const HTTPTransfer& transfer);
    void EndDownloadThread();
    bool FileExists(const std::string& name) const;

    // The version answer's URL, which the ad names are resolved against.
    std::string downloadBaseURL;
    // Whether each ad transfer's outcome has been handled; only the download thread
    // touches it while it runs.
    bool collected[AD_TRANSFER_COUNT] = {true, true, true, true};
    // Wakes the download thread early on StopTransfers and tells StopTransfers it ended.
    std::mutex downloadLock;
    std::condition_variable downloadSignal;
};

}  // namespace Vela

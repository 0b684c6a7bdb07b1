// The internet manager's list of ads: the version answer, ad lines with the kept-or-new
// rule, "adlist.txt", and choosing the ad to show at quit.
#include "net/InternetManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/AtomicFile.h"
#include "base/Diagnostics.h"
#include "base/FileSystem.h"
#include "net/AdListFormat.h"
#include "net/WebAddress.h"

namespace Vela {

namespace {

const char* const AD_LIST_NAME = "adlist.txt";

// The shown-or-not state an ad whose first file is `firstFile` had in `previous`; a new ad
// (one the list did not hold) is new.
bool KeptOrNew(const std::vector<AdInstance>& previous, const std::string& firstFile) {
    for (const AdInstance& ad : previous) {
        if (!ad.files.empty() && ad.files.front() == firstFile)
            return ad.isNew;
    }
    return true;
}

}  // namespace

InternetManager::InternetManager() : InternetManager(LinuxUserLibraryDirectory()) {}

InternetManager::InternetManager(std::string folder)
    : folder(std::move(folder)), webAddress(ProjectWebAddress()) {
    LoadAdList();
}

InternetManager::~InternetManager() {
    StopTransfers();
    SaveAdList();
}

// --- Version check ------------------------------------------------------------------------

void InternetManager::StartVersionCheck(const std::string& url) {
    parsed = false;
    versionCheck.Get(url);
}

void InternetManager::StartVersionCheck() {
    std::string url = VersionCheckURL(webAddress);
    if (url.empty()) {
        OutputDebugString("No web address: there is no version to check\n");
        return;
    }
    StartVersionCheck(url);
}

int InternetManager::GetVersionCheckResult() {
    switch (versionCheck.GetResultCode()) {
        case HTTP_RESULT_NOT_STARTED:
            return 0;
        case HTTP_RESULT_IN_PROGRESS:
            return 1;
        case HTTP_RESULT_DONE:
            return 2;
        default:
            return 3;
    }
}

bool InternetManager::IsUpToDate() {
    return ConfirmParsed() ? upToDate : true;
}

std::string InternetManager::GetUpdateURL() {
    return ConfirmParsed() ? updateURL : std::string();
}

// The answer is taken over once per check: parsing it again would hand the download thread
// the names it has already fetched.
bool InternetManager::ConfirmParsed() {
    if (parsed)
        return true;
    if (versionCheck.GetResultCode() != HTTP_RESULT_DONE)
        return false;
    prevAdList = adList;
    adList.clear();
    {
        std::lock_guard<std::mutex> hold(neededFilesLock);
        neededFiles.clear();
    }
    VersionAnswer answer = ParseVersionAnswer(versionCheck.GetContent());
    upToDate = answer.upToDate;
    updateURL = answer.updateURL;
    for (const std::string& line : answer.adLines) ParseAdLine(line);
    parsed = true;
    return true;
}

// --- The ad list --------------------------------------------------------------------------

void InternetManager::ParseAdLine(const std::string& line) {
    if (line.empty())
        return;
    AdLineFields fields = ParseAdLineFields(line);
    AdInstance ad;
    ad.intA = fields.intA;
    ad.intB = fields.intB;
    ad.files = fields.files;
    if (!ad.files.empty())
        ad.isNew = KeptOrNew(prevAdList, ad.files.front());
    // A saved line's own flag wins over the list's memory.
    if (fields.hasNewFlag)
        ad.isNew = fields.isNew;
    {
        std::lock_guard<std::mutex> hold(neededFilesLock);
        for (const std::string& file : ad.files) {
            if (std::find(neededFiles.begin(), neededFiles.end(), file) == neededFiles.end())
                neededFiles.push_back(file);
        }
    }
    adList.push_back(std::move(ad));
}

bool InternetManager::LoadAdList() {
    FILE* file = std::fopen((folder + AD_LIST_NAME).c_str(), "rb");
    if (!file)
        return false;
    ForEachAdListLine(file, [this](const std::string& line) { ParseAdLine(line); });
    std::fclose(file);
    return true;
}

bool InternetManager::SaveAdList() {
    if (adList.empty())
        return true;
    std::string text;
    for (const AdInstance& ad : adList) text += FormatAdLine(ad);
    std::string path = folder + AD_LIST_NAME;
    if (ReplaceFileAtomically(path, text))
        return true;
    std::fprintf(stderr, "Unable to write %s\n", path.c_str());
    return false;
}

// --- Choosing an ad -----------------------------------------------------------------------

bool InternetManager::FileExists(const std::string& name) const {
    struct stat status;
    return stat((folder + name).c_str(), &status) == 0;
}

// Files outside the user folder never count: an ad naming them is never shown.
void InternetManager::CheckAdResources() {
    for (AdInstance& ad : adList) {
        ad.resourcesPresent = !ad.files.empty();
        for (const std::string& name : ad.files) {
            FILE* file =
                IsPlainRelativeName(name) ? std::fopen((folder + name).c_str(), "rb") : nullptr;
            if (!file) {
                ad.resourcesPresent = false;
                break;
            }
            std::fclose(file);
        }
    }
}

bool InternetManager::HasNewAds() {
    CheckAdResources();
    return std::any_of(adList.begin(), adList.end(),
                       [](const AdInstance& ad) { return ad.resourcesPresent && ad.isNew; });
}

void InternetManager::TryShowAd() {
    StopTransfers();
    CheckAdResources();
    std::vector<std::size_t> present;
    for (std::size_t i = 0; i < adList.size(); ++i) {
        if (adList[i].resourcesPresent)
            present.push_back(i);
    }
    if (present.empty())
        return;
    auto firstNew = std::find_if(present.begin(), present.end(),
                                 [this](std::size_t i) { return adList[i].isNew; });
    std::size_t chosen = firstNew != present.end()
                             ? *firstNew
                             : present[static_cast<std::size_t>(random()) % present.size()];
    // This platform has no display for an ad.
    _LINUX_UNIMPLEMENTED("void Vela::InternetManager::TryShowAd()", "InternetManager", __LINE__);
    adList[chosen].isNew = false;
}

}  // namespace Vela

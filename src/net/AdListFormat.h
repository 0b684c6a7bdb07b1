// The text formats of the internet manager: ad lines ("12 3 | ads/a.jpg ads/a.txt | 1"), the
// "adlist.txt" file made of them, and the version answer a server gives.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "net/AdInstance.h"

namespace Vela {

// The fields one ad line gives, before the kept-or-new rule decides an unflagged isNew.
struct AdLineFields {
    int intA = 0;
    int intB = 0;
    std::vector<std::string> files;
    bool hasNewFlag = false;  // the line has an isNew section with a value
    bool isNew = false;
};

// A decimal number as the C library's atoi reads it (leading blanks, a sign, digits up to
// the first other byte), held to the int range instead of overflowing.
int ParseLeadingInt(std::string_view text);

// Splits at single spaces into sections at each "|" token: section 0 gives intA and intB
// (later tokens ignored), section 1 the file names, section 2 the isNew number. Empty tokens
// (from doubled spaces) are skipped.
AdLineFields ParseAdLineFields(std::string_view line);

// "intA intB | file1 file2 | isNew" followed by a line feed.
std::string FormatAdLine(const AdInstance& ad);

// Feeds every line of an ad-list file to `line`, without its line end, in pieces of at most
// 4095 bytes.
void ForEachAdListLine(FILE* file, const std::function<void(const std::string&)>& line);

struct VersionAnswer {
    bool upToDate = true;              // the first line is a non-zero number
    std::string updateURL;             // the second line
    std::vector<std::string> adLines;  // every further line
};

// Lines separated by line feeds, stripped of trailing carriage returns and spaces; empty
// lines are skipped.
VersionAnswer ParseVersionAnswer(std::string_view body);

// True for a name that may be written inside the user library directory: not empty, not
// absolute, without "..", not naming a folder, and without control bytes.
bool IsPlainRelativeName(const std::string& name);

}  // namespace Vela

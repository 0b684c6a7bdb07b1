// The key guide against the keys the board really reads, and the places that show it:
// --help and the manual page.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "framework/widgets/KeyCode.h"
#include "game/CommandLine.h"
#include "game/board/GameIds.h"
#include "game/board/KeyGuide.h"

namespace Vela {
namespace {

template <std::size_t N>
void Insert(std::set<int>& into, const int (&keys)[N]) {
    into.insert(keys, keys + N);
}

std::set<int> GuideCodes(KeyGuideRow::Kind kind) {
    std::set<int> codes;
    for (const KeyGuideRow& row : KeyGuide())
        if (row.kind == kind)
            codes.insert(row.codes.begin(), row.codes.end());
    return codes;
}

TEST(KeyGuide, NamesExactlyTheKeysTheBoardReads) {
    std::set<int> sail;
    Insert(sail, BOARD_KEYS_LEFT);
    Insert(sail, BOARD_KEYS_RIGHT);
    Insert(sail, BOARD_KEYS_UP);
    Insert(sail, BOARD_KEYS_DOWN);
    std::set<int> fire;
    Insert(fire, BOARD_KEYS_FIRE);
    EXPECT_EQ(GuideCodes(KeyGuideRow::SAIL), sail);
    EXPECT_EQ(GuideCodes(KeyGuideRow::FIRE), fire);
    EXPECT_EQ(GuideCodes(KeyGuideRow::DIALOG), (std::set<int>{KEYCODE_RETURN, KEYCODE_ESCAPE}));
}

std::string ManualPage() {
    std::ifstream file(std::string(SALTREACH_TEST_DIR) + "../dist/saltreach.6.in");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(KeyGuide, HelpAndTheManualPageListEveryRow) {
    const std::string usage = CommandLineUsage("saltreach");
    const std::string manual = ManualPage();
    ASSERT_FALSE(manual.empty()) << "the manual page is read from the source tree";
    for (const KeyGuideRow& row : KeyGuide()) {
        SCOPED_TRACE(row.keys);
        EXPECT_NE(usage.find(row.keys), std::string::npos);
        EXPECT_NE(manual.find(row.keys), std::string::npos);
        EXPECT_NE(usage.find(row.action), std::string::npos);
    }
}

}  // namespace
}  // namespace Vela

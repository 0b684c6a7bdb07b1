// The save file's format. One walk over the fields (VisitGame) serves both directions: the
// writer puts each field, the reader takes it back and refuses a value out of its range,
// so that no edited or damaged file can hand the board an index it would step outside of.
#include "game/board/SavedGame.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/board/Buffer.h"

namespace Vela {

namespace {

const char kMagic[] = "SRSAVE";
constexpr size_t kMagicSize = 6;
constexpr size_t kHeaderSize = kMagicSize + 2 + 4;
constexpr size_t kChecksumSize = 4;
// Far above anything a game can reach, and small enough that no difference of two of them
// overflows.
constexpr int kMaxCount = 1 << 29;
constexpr size_t kMaxRecordBytes = 1 << 20;
constexpr size_t kMaxJournalBytes = 16 << 20;
constexpr int kLastSquare = BOARD_SQUARES - 1;
constexpr int kLastBonusSquare = 8;

// Computes the checksum over only the first length bytes of the string. The reader uses this to
// cover the header and body while leaving out the stored checksum that follows them.
uint32_t Crc32(const std::string& bytes, size_t length) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        // Subtracting the low bit from zero gives all ones when that bit is set and zero when it
        // is not. The constant is therefore XORed in only for odd values, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes the low `bytes` bytes of value, most significant first, and drops any higher bits. For
// example, version 1 written in 2 bytes becomes 00 01.
void PutBigEndian(std::string& out, uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The caller must keep at + bytes within the string. The reader makes sure of this by calling Take
// before each call to this function.
uint64_t GetBigEndian(const std::string& in, size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
    return value;
}

// --- The two directions of the walk ---

class BodyWriter {
public:
    // A negative int is written as its two's-complement bits, so -1 becomes FF FF FF FF. The
    // writer ignores the range arguments; only the reader checks them.
    void Int(const int& value, int, int) { PutBigEndian(out, static_cast<uint32_t>(value), 4); }
    void Unsigned(const unsigned& value) { PutBigEndian(out, value, 4); }
    void Wide(const unsigned long long& value) { PutBigEndian(out, value, 8); }
    void Bool(const bool& value) { out.push_back(value ? 1 : 0); }
    // The double is stored as its raw 64 bits, so reading it gives back exactly the same value.
    void Double(const double& value, double, double) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        PutBigEndian(out, bits, 8);
    }
    // Writes the count first and then each item, which is the layout the reader's List expects.
    template <typename Each, typename T>
    void List(OwnedList<T>& list, int, Each each) {
        PutBigEndian(out, list.size(), 4);
        for (T* item : list) each(*item);
    }
    void Bytes(std::vector<unsigned char>& bytes, size_t) {
        PutBigEndian(out, bytes.size(), 4);
        out.append(bytes.begin(), bytes.end());
    }
    // The serialized text is written with a four-byte length first, the same layout as Bytes, so
    // the reader can take the journal back through Bytes.
    void Journal(GameJournal& journal, size_t) {
        std::string text = journal.Serialize();
        PutBigEndian(out, text.size(), 4);
        out += text;
    }
    // The writer never fails. These two members exist only so that one VisitGame template compiles
    // for both directions.
    void Fail(const char*) {}
    bool Failed() const { return false; }

    std::string out;
};

class BodyReader {
public:
    // Keeps a reference to the bytes, so the string must outlive the reader. The range begin..end
    // is the body alone, without the header and the checksum.
    BodyReader(const std::string& in, size_t begin, size_t end) : in(in), pos(begin), end(end) {}

    // Take has already moved pos past the four bytes, so they are read at pos - 4. If Take fails,
    // value keeps its old contents. An out-of-range value is still stored, but it marks the whole
    // read as failed.
    void Int(int& value, int low, int high) {
        if (!Take(4))
            return;
        value = static_cast<int32_t>(static_cast<uint32_t>(GetBigEndian(in, pos - 4, 4)));
        if (value < low || value > high)
            Fail("a value out of range");
    }
    // Unsigned and Wide values have no range to check, so every bit pattern is accepted.
    void Unsigned(unsigned& value) {
        if (Take(4))
            value = static_cast<unsigned>(GetBigEndian(in, pos - 4, 4));
    }
    void Wide(unsigned long long& value) {
        if (Take(8))
            value = GetBigEndian(in, pos - 8, 8);
    }
    // Only the bytes 0 and 1 are accepted, so any other byte fails the read.
    void Bool(bool& value) {
        if (!Take(1))
            return;
        unsigned char byte = static_cast<unsigned char>(in[pos - 1]);
        if (byte > 1)
            Fail("a value out of range");
        value = byte == 1;
    }
    void Double(double& value, double low, double high) {
        if (!Take(8))
            return;
        uint64_t bits = GetBigEndian(in, pos - 8, 8);
        std::memcpy(&value, &bits, sizeof value);
        // The isfinite check is needed because NaN compares false against both bounds and would
        // otherwise pass the range test.
        if (!std::isfinite(value) || value < low || value > high)
            Fail("a value out of range");
    }
    // The list is emptied first so that no earlier items survive. The count is checked against
    // maxCount before anything is allocated. If the count itself cannot be read, it stays 0 and no
    // items are made.
    template <typename Each, typename T>
    void List(OwnedList<T>& list, int maxCount, Each each) {
        list.DeleteAll();
        int count = 0;
        Int(count, 0, maxCount);
        for (int i = 0; i < count && !failed; ++i) {
            list.push_back(new T());
            each(*list.back());
        }
    }
    // The length is limited by maxCount, and Take confirms that the body really holds that many
    // bytes, so the copy below stays inside the body.
    void Bytes(std::vector<unsigned char>& bytes, size_t maxCount) {
        int count = 0;
        Int(count, 0, static_cast<int>(maxCount));
        if (failed || !Take(static_cast<size_t>(count)))
            return;
        // pos already points past the count bytes, so the range [pos - count, pos) is exactly the
        // data.
        bytes.assign(in.begin() + static_cast<long>(pos) - count,
                     in.begin() + static_cast<long>(pos));
    }
    void Journal(GameJournal& journal, size_t maxSize) {
        std::vector<unsigned char> text;
        Bytes(text, maxSize);
        std::string error;
        // Any parse error is reported as one short reason, and GameJournal's own message is
        // dropped.
        if (!failed && !GameJournal::Parse(std::string(text.begin(), text.end()), journal, error))
            Fail("its journal cannot be read");
    }
    // Only the first reason is kept. Later failures, which often follow from the first, do not
    // overwrite it.
    void Fail(const char* why) {
        if (!failed)
            reason = why;
        failed = true;
    }
    bool Failed() const { return failed; }
    // Lets ReadSavedGame refuse a body that has bytes left over after the last field.
    bool AtEnd() const { return pos == end; }

    std::string reason;

private:
    // The code compares end - pos instead of computing pos + count, so a huge count from a damaged
    // file cannot overflow. pos changes only here, so pos <= end always holds.
    bool Take(size_t count) {
        if (failed)
            return false;
        if (end - pos < count) {
            Fail("the file ends early");
            return false;
        }
        pos += count;
        return true;
    }

    const std::string& in;
    size_t pos;
    size_t end;
    bool failed = false;
};

// --- The walk, in the order of the fields ---

template <typename V>
void VisitGrid(V& v, Sea::Grid& grid, int low, int high) {
    // The grid is walked column by column, matching Grid's [col][row] layout.
    for (auto& column : grid)
        for (int& cell : column) v.Int(cell, low, high);
}

template <typename V>
void VisitGuns(V& v, int (&guns)[3][3]) {
    for (auto& side : guns)
        for (int& gun : side) v.Int(gun, -1, 100);
}

template <typename V>
void VisitEnemy(V& v, Enemy& e) {
    // The order of these calls is the byte layout, and the writer and reader share it. Reordering
    // or inserting a field changes which bytes every later field reads.
    v.Int(e.kind, 0, ENEMY_KIND_COUNT - 1);
    // The ranges here only keep x and y on the board. SquaresHoldTogether further requires them to
    // be whole numbers within one square of col and row.
    v.Double(e.x, 0, kLastSquare);
    v.Double(e.y, 0, kLastSquare);
    v.Int(e.heading, 0, 15);
    v.Int(e.targetHeading, 0, 15);
    v.Int(e.col, 0, kLastSquare);
    v.Int(e.row, 0, kLastSquare);
    v.Int(e.step, 0, 2 * SQUARE_SIZE);
    v.Int(e.frame, 0, kMaxCount);
    VisitGuns(v, e.guns);
}

template <typename V>
void VisitWhirlpool(V& v, Whirlpool& w) {
    v.Int(w.col, 0, kLastSquare);
    v.Int(w.row, 0, kLastSquare);
    v.Int(w.frame, 0, 15);
    v.Int(w.timer, -1, kMaxCount);
    v.Bool(w.active);
}

// A cannonball may fly a square or so past the edge before it is done.
template <typename V>
void VisitProjectile(V& v, Projectile& p) {
    v.Int(p.owner, 0, 1);
    // Allows -4..14 on the 11-square board, leaving room for a ball that flies past the edge.
    v.Int(p.col, -4, kLastSquare + 4);
    v.Int(p.row, -4, kLastSquare + 4);
    v.Int(p.dCol, -1, 1);
    v.Int(p.dRow, -1, 1);
    v.Int(p.range, 0, 3);
    v.Int(p.step, 0, 2 * SQUARE_SIZE);
    v.Int(p.height, -SQUARE_SIZE, SQUARE_SIZE);
}

template <typename V>
void VisitSea(V& v, Sea& sea) {
    // kMaxCount bounds every counter, so a later difference such as a tick subtracted from
    // updateCnt stays inside an int.
    v.Int(sea.level, 0, kMaxCount);
    v.Int(sea.levelSkill, 1, 3);
    v.Int(sea.phase, PHASE_PLAYER, PHASE_GAME_OVER);
    v.Int(sea.score, 0, INT_MAX);
    v.Int(sea.lives, 0, kMaxCount);
    v.Int(sea.levelSunk, 0, kMaxCount);
    v.Int(sea.totalSunk, 0, kMaxCount);
    v.Int(sea.treasuresFound, 0, kMaxCount);
    VisitGrid(v, sea.islands, 0, 2);
    VisitGrid(v, sea.wrecks, 0, 1);
    // The limit is at most one enemy per square, 11 × 11 = 121 items.
    v.List(sea.enemies, BOARD_SQUARES * BOARD_SQUARES, [&v](Enemy& e) { VisitEnemy(v, e); });
    v.List(sea.whirlpools, 4, [&v](Whirlpool& w) { VisitWhirlpool(v, w); });
    v.List(sea.projectiles, 64, [&v](Projectile& p) { VisitProjectile(v, p); });
    // -1 marks a ship off the sea. Whether that is allowed depends on the phase and flags checked
    // in SquaresHoldTogether.
    v.Int(sea.shipCol, -1, kLastSquare);
    v.Int(sea.shipRow, -1, kLastSquare);
    v.Int(sea.shipHeading, 0, 15);
    v.Int(sea.shipTargetHeading, 0, 15);
    v.Int(sea.shipDestCol, -1, kLastSquare);
    v.Int(sea.shipDestRow, -1, kLastSquare);
    v.Int(sea.shipStep, 0, 2 * SQUARE_SIZE);
    v.Int(sea.shipFrame, 0, kMaxCount);
    v.Bool(sea.shipSunk);
    v.Bool(sea.shipBlink);
    v.Int(sea.blinkCount, 0, kMaxCount);
    v.Int(sea.sunkTimer, 0, kMaxCount);
    v.Bool(sea.levelEndPending);
    v.Int(sea.levelStartTick, 0, kMaxCount);
    v.Int(sea.gameOverTick, 0, kMaxCount);
    v.Bool(sea.gameOverReported);
    v.Bool(sea.bonusLevel);
    v.Bool(sea.bonusGenerated);
    // -3..100 is only a coarse bound. InBonusValues later narrows it to the values a bonus square
    // can hold.
    for (auto& column : sea.bonusGrid)
        for (int& square : column) v.Int(square, -3, 100);
    v.Int(sea.bonusState, 0, 2);
    v.Int(sea.bonusWonTick, 0, kMaxCount);
    v.Int(sea.bonusLostTick, 0, kMaxCount);
    v.Int(sea.treasureCol, 0, kLastBonusSquare);
    v.Int(sea.treasureRow, 0, kLastBonusSquare);
    v.Int(sea.lastDigCol, -1, kLastBonusSquare);
    v.Int(sea.lastDigRow, -1, kLastBonusSquare);
    v.Int(sea.tutorialStep, 0, 14);
    v.Bool(sea.startHint);
    // The seed and the generator state are stored whole, in 8 bytes each, so a loaded game
    // continues the same stream of chance.
    v.Wide(sea.gameSeed);
    v.Wide(sea.randomState);
    VisitGrid(v, sea.dist, 0, 100);
}

template <typename V>
void VisitGame(V& v, SavedGame& game) {
    // The sea comes first, then what the board keeps beside it. This sequence is the body's entire
    // layout.
    VisitSea(v, game.sea);
    v.Int(game.updateCnt, 0, kMaxCount);
    v.Int(game.skillLevel, 1, 3);
    v.Bool(game.tutorialMode);
    v.Int(game.extraLifeTimer, 0, 1000);
    v.Int(game.hoverDelay, 0, 1000);
    v.Unsigned(game.playedMillis);
    v.Bytes(game.record, kMaxRecordBytes);
    // The bound is 8 × 1 MiB = 8388608 bits, which fits an int. SquaresHoldTogether then compares
    // the position with the size of the record actually read.
    v.Int(game.recordBitPos, 0, static_cast<int>(8 * kMaxRecordBytes));
    v.Journal(game.journal, kMaxJournalBytes);
    v.Bool(game.levelHandedOver);
    v.Wide(game.cosmeticState);
}

// --- What the ranges alone cannot see ---

bool InBonusValues(int square) {
    // Accepts -3..8, 99 and 100. For example, 50 passes the read's range of -3..100 but is refused
    // here.
    return (square >= -3 && square <= 8) || square == 99 || square == 100;
}

// Runs only after every field passed its range. It checks relations between fields and names the
// first one broken in why.
bool SquaresHoldTogether(const SavedGame& game, std::string& why) {
    const Sea& sea = game.sea;
    // A ship that went down with a level's last pirate stays off the sea until the next
    // level sets it out; a bonus level has no ship.
    const bool offSea = sea.shipCol < 0 || sea.shipRow < 0;
    // For example, shipCol = -1 in PHASE_PLAYER with the ship neither sunk nor on a bonus level is
    // refused. A ship on the sea and afloat also needs a destination on the board.
    const bool mayBeOffSea = sea.shipSunk || sea.bonusLevel || sea.phase == PHASE_LEVEL_DONE ||
                             sea.phase == PHASE_GAME_OVER;
    if (offSea ? !mayBeOffSea : !sea.shipSunk && (sea.shipDestCol < 0 || sea.shipDestRow < 0)) {
        why = "a ship afloat off the sea";
        return false;
    }
    // A ship at (3,3) may head for (4,4) but not for (5,3), since a column difference of 2 is more
    // than one square.
    if (!offSea && !sea.shipSunk &&
        (std::abs(sea.shipDestCol - sea.shipCol) > 1 ||
         std::abs(sea.shipDestRow - sea.shipRow) > 1)) {
        why = "a ship sailing more than one square";
        return false;
    }
    for (const Enemy* e : sea.enemies) {
        // For example, x = 2.5 is refused because it lies between squares, and x = 4 with col = 2
        // is refused because it is more than one square away.
        if (e->x != std::floor(e->x) || e->y != std::floor(e->y) || std::abs(e->x - e->col) > 1 ||
            std::abs(e->y - e->row) > 1) {
            why = "an enemy between squares";
            return false;
        }
    }
    for (const auto& column : sea.bonusGrid) {
        for (int square : column) {
            if (!InBonusValues(square)) {
                why = "a value out of range";
                return false;
            }
        }
    }
    // A record of 10 bytes allows a write position of at most 80 bits.
    if (game.recordBitPos > 8 * static_cast<int>(game.record.size())) {
        why = "a record position past its end";
        return false;
    }
    // No saved tick may lie after the update count that all of these ticks are counted in.
    if (sea.levelStartTick > game.updateCnt || sea.gameOverTick > game.updateCnt ||
        sea.bonusWonTick > game.updateCnt || sea.bonusLostTick > game.updateCnt) {
        why = "a time in the future";
        return false;
    }
    return true;
}

// The entries of a game record, as bits, after its header (format, product name and
// version, skill level, start time): the program that plays a journal again writes its
// own name in the header.
std::vector<bool> RecordEntries(const std::vector<unsigned char>& bytes) {
    Buffer record;
    record.SetData(bytes);
    // These reads step over the header fields in their written order. Only the bits after them are
    // compared, so two records that differ only in their headers still match.
    record.ReadByte();
    record.ReadString();
    record.ReadString();
    record.ReadNumBits(2, false);
    record.ReadLong();
    std::vector<bool> bits;
    while (!record.AtEnd()) bits.push_back(record.ReadNumBits(1, false) != 0);
    return bits;
}

}  // namespace

bool SavedGamePlaysBack(const SavedGame& game, std::string* reason) {
    // Tutorial games pass without a replay.
    if (game.tutorialMode)
        return true;
    // Replays the whole journal from its seed. The checks below report only the first mismatch
    // they find: the replay's error, then level, score and enemies sunk, then the record entries.
    const ReplayOutcome replay = ReplayJournal(game.journal);
    const Sea& sea = game.sea;
    std::string why;
    if (!replay.error.empty())
        why = "its journal does not play: " + replay.error;
    else if (replay.result.level != sea.level || replay.result.score != sea.score ||
             replay.result.sunk != sea.totalSunk)
        why = "its journal does not lead to its level and score";
    else if (RecordEntries(replay.record) != RecordEntries(game.record))
        why = "its journal does not lead to its game record";
    if (why.empty())
        return true;
    if (reason)
        *reason = why;
    return false;
}

std::string WriteSavedGame(const SavedGame& game) {
    // VisitGame takes non-const references because the reader fills the fields through them, so
    // the writer walks a copy of the game.
    SavedGame copy = game;
    BodyWriter body;
    VisitGame(body, copy);
    std::string file(kMagic, kMagicSize);
    PutBigEndian(file, SAVED_GAME_VERSION, 2);
    PutBigEndian(file, body.out.size(), 4);
    file += body.out;
    // The checksum is taken over the magic, version, length and body, before its own four bytes
    // are appended.
    PutBigEndian(file, Crc32(file, file.size()), 4);
    return file;
}

bool ReadSavedGame(const std::string& bytes, SavedGame& game, std::string* reason) {
    auto refuse = [reason](const std::string& why) {
        if (reason)
            *reason = why;
        return false;
    };
    // A file needs at least 12 header bytes plus 4 checksum bytes. One shorter than the 6-byte
    // magic is reported as ending early, and anything else that fails this test as not a save.
    if (bytes.size() < kHeaderSize + kChecksumSize || bytes.compare(0, kMagicSize, kMagic) != 0)
        return refuse(bytes.size() < kMagicSize ? "the file ends early" : "not a saved game");
    int version = static_cast<int>(GetBigEndian(bytes, kMagicSize, 2));
    if (version > SAVED_GAME_VERSION)
        return refuse("saved by a newer version of the game");
    // Version 0 is refused as well, so readable versions run from 1 to SAVED_GAME_VERSION.
    if (version < 1)
        return refuse("not a saved game");
    uint64_t bodySize = GetBigEndian(bytes, kMagicSize + 2, 4);
    // The size test above guarantees at least 16 bytes, so this subtraction cannot wrap. For
    // example, a 100-byte file must declare a body of exactly 84 bytes.
    if (bodySize != bytes.size() - kHeaderSize - kChecksumSize)
        return refuse(bodySize > bytes.size() ? "the file ends early" : "the wrong length");
    // bodyEnd is the offset of the stored checksum, which also serves as the reader's end.
    size_t bodyEnd = kHeaderSize + static_cast<size_t>(bodySize);
    // The checksum is checked before any field is parsed, so a damaged file is refused here rather
    // than on some range.
    if (GetBigEndian(bytes, bodyEnd, 4) != Crc32(bytes, bodyEnd))
        return refuse("the checksum does not match");

    // game is overwritten from a default value, so a read that fails from here on leaves it partly
    // filled.
    game = SavedGame();
    BodyReader body(bytes, kHeaderSize, bodyEnd);
    VisitGame(body, game);
    if (body.Failed())
        return refuse(body.reason);
    // Every byte of the body must be used, so trailing bytes are refused even when all fields read
    // correctly.
    if (!body.AtEnd())
        return refuse("the wrong length");
    std::string why;
    if (!SquaresHoldTogether(game, why))
        return refuse(why);
    return true;
}

}  // namespace Vela

// Bit-level reading and writing of the game record, and its web string form.
#include "game/board/Buffer.h"

#include <algorithm>
#include <cstdio>

#include "base/StringUtil.h"

namespace Vela {

namespace {

const char kWebAlphabet[] = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

int WebCharValue(char c) {
    for (int i = 0; i < 64; ++i)
        if (kWebAlphabet[i] == c)
            return i;
    return -1;
}

}  // namespace

// Writes overwrite the bit at bitPos, so writing after SeekFront replaces data
// instead of appending behind it; appending writes give the documented bytes.
void Buffer::PutBit(bool on) {
    size_t index = static_cast<size_t>(bitPos / 8);
    if (index >= data.size())
        data.resize(index + 1, 0);
    unsigned char mask = static_cast<unsigned char>(1u << (bitPos % 8));
    if (on)
        data[index] |= mask;
    else
        data[index] &= static_cast<unsigned char>(~mask);
    ++bitPos;
}

void Buffer::WriteNumBits(int value, int count) {
    unsigned bits = static_cast<unsigned>(value);
    for (int i = 0; i < count; ++i) PutBit(i < 32 && ((bits >> i) & 1u));
}

void Buffer::WriteByte(unsigned char b) {
    WriteNumBits(b, 8);
}

void Buffer::WriteBoolean(bool b) {
    WriteByte(b ? 1 : 0);
}

void Buffer::WriteShort(short s) {
    unsigned short u = static_cast<unsigned short>(s);
    WriteByte(static_cast<unsigned char>(u & 0xFF));
    WriteByte(static_cast<unsigned char>(u >> 8));
}

void Buffer::WriteLong(long v) {
    unsigned long u = static_cast<unsigned long>(v);
    for (int i = 0; i < 4; ++i) WriteByte(static_cast<unsigned char>((u >> (8 * i)) & 0xFF));
}

void Buffer::WriteString(const std::string& s) {
    WriteShort(static_cast<short>(s.size()));
    WriteBytes(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}

void Buffer::WriteBuffer(const std::vector<unsigned char>& v) {
    WriteShort(static_cast<short>(v.size()));
    WriteBytes(v.data(), static_cast<int>(v.size()));
}

void Buffer::WriteBytes(const unsigned char* bytes, int len) {
    for (int i = 0; i < len; ++i) WriteByte(bytes[i]);
}

bool Buffer::HasBits(int count) const {
    if (count <= 0)
        return bitPos >= 0;
    long long last = static_cast<long long>(bitPos) + count - 1;
    return bitPos >= 0 && last / 8 < static_cast<long long>(data.size());
}

int Buffer::ReadNumBits(int count, bool isSigned) {
    if (count > 32 || !HasBits(count))
        return 0;
    unsigned result = 0;
    bool lastBit = false;
    for (int i = 0; i < count; ++i) {
        lastBit = (data[static_cast<size_t>(bitPos / 8)] >> (bitPos % 8)) & 1u;
        if (lastBit)
            result |= 1u << i;
        ++bitPos;
    }
    if (isSigned && count > 0 && count < 32 && lastBit)
        result |= ~0u << count;
    return static_cast<int>(result);
}

unsigned char Buffer::ReadByte() {
    return static_cast<unsigned char>(ReadNumBits(8, false));
}

bool Buffer::ReadBoolean() {
    return ReadByte() != 0;
}

short Buffer::ReadShort() {
    if (!HasBits(16))
        return 0;
    unsigned low = ReadByte();
    unsigned high = ReadByte();
    return static_cast<short>(low | (high << 8));
}

long Buffer::ReadLong() {
    if (!HasBits(32))
        return 0;
    unsigned u = static_cast<unsigned>(ReadNumBits(32, false));
    return static_cast<long>(static_cast<int>(u));
}

// A length longer than the data left reads only what is there.
std::string Buffer::ReadString() {
    int len = static_cast<unsigned short>(ReadShort());
    std::string s;
    for (int i = 0; i < len && HasBits(8); ++i) s.push_back(static_cast<char>(ReadByte()));
    return s;
}

void Buffer::Clear() {
    data.clear();
    bitPos = 0;
}

int Buffer::GetBitsRequired(int value, bool isSigned) {
    unsigned m = value >= 0 ? static_cast<unsigned>(value) : static_cast<unsigned>(-(value + 1));
    int n = 0;
    while (n < 32 && (m >> n) != 0) ++n;
    return isSigned ? n + 1 : n;
}

// A last group that runs past the data reads the missing bits as 0 instead of
// dropping the bits it does have.
int Buffer::GroupAt(int firstBit) const {
    int value = 0;
    for (int j = 0; j < 6; ++j) {
        size_t index = static_cast<size_t>((firstBit + j) / 8);
        if (index < data.size() && ((data[index] >> ((firstBit + j) % 8)) & 1u))
            value |= 1 << j;
    }
    return value;
}

std::string Buffer::ToWebString() const {
    int bits = bitPos;
    char head[16];
    std::snprintf(head, sizeof head, "%08X", static_cast<unsigned>(bits));
    std::string out = head;
    for (int i = 0; i < (bits + 5) / 6; ++i) out.push_back(kWebAlphabet[GroupAt(6 * i)]);
    return out;
}

// The bit count is capped by the characters present: a string too short for its
// own count ends the data where the string ends.
void Buffer::FromWebString(const std::string& s) {
    Clear();
    if (s.size() < 4)
        return;
    unsigned bits = 0;
    for (size_t i = 0; i < 8; ++i)  // a missing or bad digit counts 0
        bits = (bits << 4) |
               static_cast<unsigned>(i < s.size() ? std::max(HexDigitValue(s[i]), 0) : 0);
    unsigned long long left = bits;
    for (size_t i = 8; i < s.size() && left > 0; ++i) {
        int count = left < 6 ? static_cast<int>(left) : 6;
        WriteNumBits(WebCharValue(s[i]), count);
        left -= static_cast<unsigned>(count);
    }
    SeekFront();
}

}  // namespace Vela

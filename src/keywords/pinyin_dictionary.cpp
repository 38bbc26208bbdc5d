/*
 * Maps the data file into memory, validates it once, then answers two lookups from it: the reading
 * of a lone character and the reading of a word. Loading runs in a fixed order, because the
 * section checks rely on a complete header and the table of common readings relies on the syllable
 * list. A word lookup hashes the text to a slot, follows the slot to a record, and takes syllable
 * ids from the record itself or, when it carries none, from the single-character readings. Both
 * lookups yield ids that index the syllable list.
 */
#include "keywords/pinyin_dictionary.h"

#include "library/paths.h"

#include <QFile>

#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vintari {
namespace {

// Xors in one UTF-16 unit, then multiplies, wrapping at 64 bits. The slots in the data file are
// placed by this hash, so its constants and its unit size belong to the file format.
uint64_t hashUnits(const char16_t* units, qsizetype n)
{
    uint64_t h = 1469598103934665603ull;
    for (qsizetype i = 0; i < n; ++i) {
        h ^= units[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Reads a little-endian integer at `at`, advancing it; false when the data ends first.
template <typename T>
bool take(const QByteArray& bytes, qsizetype& at, T& value)
{
    // On failure neither `at` nor `value` changes. The copy goes through memcpy because ids in a
    // word record may start at an odd offset.
    if (at + qsizetype(sizeof(T)) > bytes.size())
        return false;
    std::memcpy(&value, bytes.constData() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

} // namespace

QString PinyinDictionary::defaultPath()
{
    static const QString value = Paths::installed(QStringLiteral("share/vintari/pinyin.dat"));
    return value;
}

namespace {

// A failed load is kept as well, so a missing or damaged file is not tried again in this process.
const Result<PinyinDictionary>& shared()
{
    // A function-local static is initialised once, safely, even when threads race to it.
    static const Result<PinyinDictionary> loaded = PinyinDictionary::load(PinyinDictionary::defaultPath());
    return loaded;
}

// Four bytes of magic and ten 32-bit fields, at offsets 4 to 40: 4 + 10 × 4 = 44.
constexpr qsizetype headerSize = 44;
std::atomic<bool> asked{false}; // whether anything needed the dictionary yet

} // namespace

const PinyinDictionary* PinyinDictionary::instance()
{
    asked = true;
    return shared() ? &*shared() : nullptr;
}

std::optional<Failure> PinyinDictionary::instanceFailure()
{
    // `asked` is tested first so that merely asking for a failure does not load the file.
    if (!asked || shared())
        return std::nullopt;
    return shared().error();
}

// Does no bounds check: the caller must keep `at` + 4 within the data. Character records are 6
// bytes long, so the value is often unaligned and has to be copied out.
uint32_t PinyinDictionary::u32At(qsizetype at) const
{
    uint32_t value = 0;
    std::memcpy(&value, bytes_.constData() + at, sizeof value);
    return value;
}

Result<PinyinDictionary> PinyinDictionary::load(const QString& path)
{
    // Opened here for the real errno; the QFile maps it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(lastSystemFailure(path));
    auto file = std::make_shared<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(Failure{Failure::Kind::Unreadable, 0, path});
    }
    PinyinDictionary d;
    d.file_ = file;
    // fromRawData copies nothing, so the bytes are valid only while `file_` keeps the mapping. An
    // empty file or a failed mapping falls back to reading the contents into memory.
    if (const uchar* mapped = file->size() > 0 ? file->map(0, file->size()) : nullptr)
        d.bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file->size());
    else
        d.bytes_ = file->readAll();
    const auto damaged = [&](Failure::Kind why) { return failed(Failure{why, 0, path}); };
    const qsizetype size = d.bytes_.size();
    // The length comes first, since the fixed header offsets below are read without further
    // checks. "VPY" with a fourth character other than "3" counts as an older format, not as a
    // foreign file.
    if (size < headerSize || !d.bytes_.startsWith("VPY"))
        return damaged(Failure::Kind::NotADictionary);
    if (!d.bytes_.startsWith("VPY3"))
        return damaged(Failure::Kind::OldDictionary);
    // The whole body is checked once: damage inside it would otherwise read as wrong pinyin.
    const char* body = d.bytes_.constData() + headerSize;
    // The checksum covers only what follows the header, so the header's own offsets and counts
    // still need the checks below.
    if (d.u32At(4) != size || libdeflate_crc32(0, body, size_t(size - headerSize)) != d.u32At(40))
        return damaged(Failure::Kind::DamagedDictionary);
    // Each section lies inside the file; the slots are a power of two, aligned.
    const uint32_t syllableCount = d.u32At(8), wordCount = d.u32At(32);
    d.characters_ = d.u32At(20), d.characterCount_ = d.u32At(16);
    d.slots_ = d.u32At(28), d.slotCount_ = d.u32At(24);
    d.words_ = d.u32At(36);
    const qsizetype slotCount = d.slotCount_;
    // A power of two shares no bit with the number below it: 8 & 7 is 0, while 12 & 11 is 8. Fewer
    // words than slots leaves room for an empty slot, which is what ends an unsuccessful search
    // early.
    const bool inside = d.characters_ >= headerSize && d.characters_ + 6 * d.characterCount_ <= size
                        && d.slots_ % 4 == 0 && d.slots_ >= headerSize && d.slots_ + 4 * slotCount <= size
                        && slotCount > 0 && (slotCount & (slotCount - 1)) == 0 && qsizetype(wordCount) < slotCount
                        && d.words_ >= headerSize && d.words_ <= size;
    if (!inside || !d.readSyllables(d.u32At(12), syllableCount))
        return damaged(Failure::Kind::DamagedDictionary);
    // Must follow readSyllables: ids are checked against the syllable list, and an empty list
    // would reject them all.
    d.indexCommonReadings();
    return d;
}

// Spellings lie back to back, each ended by a NUL, and a spelling's position becomes its id. The
// limit of 0x10000 keeps ids within 16 bits.
bool PinyinDictionary::readSyllables(qsizetype at, uint32_t count)
{
    // Every syllable takes at least its NUL: a count past that is damage, not a size to reserve.
    if (at < headerSize || at > bytes_.size() || count > uint64_t(bytes_.size() - at) || count > 0x10000)
        return false;
    syllables_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const qsizetype end = bytes_.indexOf('\0', at);
        if (end < 0)
            return false;
        syllables_.push_back(QString::fromLatin1(bytes_.constData() + at, end - at));
        at = end + 1;
    }
    return true;
}

std::optional<uint16_t> PinyinDictionary::syllableId(QStringView spelling) const
{
    for (size_t i = 0; i < syllables_.size(); ++i)
        if (syllables_[i] == spelling)
            return uint16_t(i);
    return std::nullopt;
}

namespace {
constexpr char32_t commonFirst = 0x3400, commonLast = 0x9fff;
constexpr uint16_t noReading = 0xffff;
} // namespace

// Fills one entry per code point, 27648 in all, so a common character is found without a search.
// Records outside the block are left to the binary search.
void PinyinDictionary::indexCommonReadings()
{
    commonReadings_.assign(commonLast - commonFirst + 1, noReading);
    for (qsizetype i = 0; i < characterCount_; ++i) {
        const uint32_t codePoint = u32At(characters_ + 6 * i);
        uint16_t syllable = 0;
        std::memcpy(&syllable, bytes_.constData() + characters_ + 6 * i + 4, sizeof syllable);
        if (codePoint >= commonFirst && codePoint <= commonLast && syllable < syllables_.size())
            commonReadings_[codePoint - commonFirst] = syllable;
    }
}

std::optional<uint16_t> PinyinDictionary::characterReading(char32_t c) const
{
    if (c >= commonFirst && c <= commonLast && !commonReadings_.empty()) {
        const uint16_t syllable = commonReadings_[c - commonFirst];
        return syllable == noReading ? std::nullopt : std::optional(syllable);
    }
    // A binary search over the mapped records: only the pages it touches are read.
    qsizetype low = 0, high = characterCount_;
    // Looks in the half-open range [low, high), which relies on the records being sorted by code
    // point.
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        const uint32_t codePoint = u32At(characters_ + 6 * middle);
        if (codePoint < c) {
            low = middle + 1;
        } else if (codePoint > c) {
            high = middle;
        } else {
            uint16_t syllable = 0;
            std::memcpy(&syllable, bytes_.constData() + characters_ + 6 * middle + 4, sizeof syllable);
            if (syllable >= syllables_.size())
                return std::nullopt;
            return syllable;
        }
    }
    return std::nullopt;
}

std::optional<uint32_t> PinyinDictionary::find(QStringView text) const
{
    if (slotCount_ == 0 || text.isEmpty() || text.size() > 0x7f)
        return std::nullopt;
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    // With 8 slots the mask is 7, so a hash of 13 starts at slot 5. A taken slot leads to the next
    // one, and slot 7 wraps round to 0.
    const size_t mask = size_t(slotCount_) - 1;
    const size_t first = hashUnits(units, text.size()) & mask;
    // At most every slot once: a damaged file may have no empty one.
    for (size_t probe = 0, slot = first; probe < size_t(slotCount_); ++probe, slot = (slot + 1) & mask) {
        const uint32_t record = u32At(slots_ + 4 * qsizetype(slot));
        if (record == 0)
            return std::nullopt;
        // A record that would run past the file's end is not one.
        if (record < words_ || qsizetype(record) + 2 + 2 * text.size() > bytes_.size())
            continue;
        // The low seven bits hold the length in UTF-16 units, hence the limit of 0x7f above; the
        // top bit says that the record has its own readings.
        const uint8_t length = uint8_t(bytes_[record]) & 0x7f;
        if (length == text.size() && std::memcmp(bytes_.constData() + record + 1, units, 2 * size_t(length)) == 0)
            return record;
    }
    return std::nullopt;
}

std::optional<PinyinDictionary::Word> PinyinDictionary::word(QStringView text) const
{
    const std::optional<uint32_t> record = find(text);
    if (!record)
        return std::nullopt;
    const uint8_t head = uint8_t(bytes_[*record]);
    // A record is the head byte, the text, a cost byte and perhaps 16-bit ids. For two units at
    // record 1000, the text fills 1001 to 1004, the cost is at 1005 and ids start at 1006.
    qsizetype at = *record + 1 + 2 * (head & 0x7f);
    Word w;
    w.cost = uint8_t(bytes_[at++]);
    w.syllables.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is one character and takes one syllable, so a word can have fewer
        // syllables than units.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        std::optional<uint16_t> id;
        if (head & 0x80) {
            uint16_t own = 0;
            id = take(bytes_, at, own) && own < syllables_.size() ? std::optional(own) : std::nullopt;
        } else {
            id = characterReading(c);
        }
        // One unreadable character rejects the whole word, so a returned word has a syllable for
        // each of its characters.
        if (!id)
            return std::nullopt;
        w.syllables.push_back(*id);
    }
    return w;
}

} // namespace vintari

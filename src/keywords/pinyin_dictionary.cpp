#include "keywords/pinyin_dictionary.h"

#include "library/paths.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace vintari {
namespace {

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
    if (at + qsizetype(sizeof(T)) > bytes.size())
        return false;
    std::memcpy(&value, bytes.constData() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

} // namespace

QString PinyinDictionary::defaultPath()
{
    static const QString value = Paths::besideProgram(QStringLiteral("../share/vintari/pinyin.dat"));
    return value;
}

const PinyinDictionary* PinyinDictionary::instance()
{
    // A function-local static is initialised once, safely, even when threads race to it.
    static const std::optional<PinyinDictionary> shared = load(defaultPath());
    return shared ? &*shared : nullptr;
}

std::optional<PinyinDictionary> PinyinDictionary::load(const QString& path)
{
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return std::nullopt;
    PinyinDictionary d;
    d.file_ = file;
    if (const uchar* mapped = file->size() > 0 ? file->map(0, file->size()) : nullptr)
        d.bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file->size());
    else
        d.bytes_ = file->readAll();
    if (!d.bytes_.startsWith("VPY1"))
        return std::nullopt;
    qsizetype at = 4;
    if (!d.readSyllables(at) || !d.readCharacters(at) || !d.indexWords(at))
        return std::nullopt;
    return d;
}

bool PinyinDictionary::readSyllables(qsizetype& at)
{
    uint32_t count = 0;
    if (!take(bytes_, at, count))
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

bool PinyinDictionary::readCharacters(qsizetype& at)
{
    uint32_t count = 0;
    if (!take(bytes_, at, count))
        return false;
    characters_.resize(count);
    for (auto& [c, syllable] : characters_) {
        uint32_t codePoint = 0;
        if (!take(bytes_, at, codePoint) || !take(bytes_, at, syllable) || syllable >= syllables_.size())
            return false;
        c = char32_t(codePoint);
    }
    return true;
}

// The words are indexed straight from the file's bytes: this runs at the start of every
// command that meets a Chinese name, so it allocates nothing per word.
bool PinyinDictionary::indexWords(qsizetype& at)
{
    uint32_t count = 0;
    if (!take(bytes_, at, count))
        return false;
    size_t capacity = 1;
    while (capacity < size_t(count) * 3 / 2) // two thirds full at most
        capacity <<= 1;
    slots_.assign(capacity, 0);
    const char* const data = bytes_.constData();
    const qsizetype size = bytes_.size();
    char16_t units[0x7f];
    for (uint32_t i = 0; i < count; ++i) {
        const qsizetype record = at;
        if (at >= size)
            return false;
        const uint8_t head = uint8_t(data[at++]);
        const int length = head & 0x7f;
        if (at + 2 * qsizetype(length) + 1 > size)
            return false;
        std::memcpy(units, data + at, 2 * size_t(length));
        at += 2 * qsizetype(length) + 1; // the units, then the cost
        if (head & 0x80) {
            // One syllable id per code point: a surrogate pair is one.
            qsizetype codePoints = length;
            for (int u = 0; u < length; ++u)
                codePoints -= QChar::isHighSurrogate(units[u]) ? 1 : 0;
            at += 2 * codePoints;
        }
        if (at > size)
            return false;
        size_t slot = hashUnits(units, length) & (capacity - 1);
        while (slots_[slot] != 0)
            slot = (slot + 1) & (capacity - 1);
        slots_[slot] = uint32_t(record);
    }
    return true;
}

std::optional<uint16_t> PinyinDictionary::characterReading(char32_t c) const
{
    auto it = std::lower_bound(characters_.begin(), characters_.end(), c,
                               [](const std::pair<char32_t, uint16_t>& e, char32_t v) { return e.first < v; });
    if (it == characters_.end() || it->first != c)
        return std::nullopt;
    return it->second;
}

std::optional<uint32_t> PinyinDictionary::find(QStringView text) const
{
    if (slots_.empty() || text.isEmpty() || text.size() > 0x7f)
        return std::nullopt;
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hashUnits(units, text.size()) & mask;; slot = (slot + 1) & mask) {
        const uint32_t record = slots_[slot];
        if (record == 0)
            return std::nullopt;
        const uint8_t length = uint8_t(bytes_[record]) & 0x7f;
        if (length == text.size() && std::memcmp(bytes_.constData() + record + 1, units, 2 * size_t(length)) == 0)
            return record;
    }
}

std::optional<PinyinDictionary::Word> PinyinDictionary::word(QStringView text) const
{
    const std::optional<uint32_t> record = find(text);
    if (!record)
        return std::nullopt;
    const uint8_t head = uint8_t(bytes_[*record]);
    qsizetype at = *record + 1 + 2 * (head & 0x7f);
    Word w;
    w.cost = uint8_t(bytes_[at++]);
    if (head & 0x80) {
        for (char32_t c : text.toUcs4()) {
            (void)c;
            uint16_t id = 0;
            take(bytes_, at, id);
            w.syllables.push_back(id);
        }
        return w;
    }
    for (char32_t c : text.toUcs4()) {
        const std::optional<uint16_t> id = characterReading(c);
        if (!id)
            return std::nullopt;
        w.syllables.push_back(*id);
    }
    return w;
}

} // namespace vintari

#pragma once

#include "failure/failure.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vintari {

// The word dictionary behind pinyin: Han words with their readings and frequencies, and the
// reading of every Han character it knows when the character stands alone. Loaded once per
// process from pinyin.dat (<own directory>/../share/vintari), read-only afterwards, so any
// thread may use it. The file carries its own index: loading maps it and checks its header,
// and every lookup stays inside the file whatever it holds.
class PinyinDictionary {
public:
    // The process's dictionary, loaded on first use; nothing when the data file is missing,
    // damaged or of an older format (pinyin then comes from ICU alone).
    static const PinyinDictionary* instance();
    // Why `instance` has none, once something asked for it.
    static std::optional<Failure> instanceFailure();
    // Loads a data file, or says why it is not one this program reads.
    static Result<PinyinDictionary> load(const QString& path);
    // Where the program looks for its data file.
    static QString defaultPath();

    struct Word {
        int cost = 0; // -ln(probability) × 8: lower is more common
        std::vector<uint16_t> syllables;
    };

    // Syllable ids of a known character alone; nothing for a character it does not know.
    std::optional<uint16_t> characterReading(char32_t c) const;
    // A word of one or more Han characters, as UTF-16.
    std::optional<Word> word(QStringView text) const;
    // A syllable's plain spelling: ASCII letters, "v" standing for ü.
    const QString& syllable(uint16_t id) const { return syllables_[id]; }
    // The id of a plain spelling; nothing for one the dictionary does not have.
    std::optional<uint16_t> syllableId(QStringView spelling) const;

    // The cost of a character the dictionary has no word for.
    static constexpr int unknownCost = 255;

private:
    std::optional<uint32_t> find(QStringView text) const;
    uint32_t u32At(qsizetype at) const;
    bool readSyllables(qsizetype at, uint32_t count);
    void indexCommonReadings();

    // The file mapped read-only (its pages come in a few at a time as they are first read);
    // `bytes_` refers to the mapping, which lives as long as any copy of the dictionary.
    std::shared_ptr<QFile> file_;
    QByteArray bytes_;
    std::vector<QString> syllables_;
    // The readings of the common Han block (U+3400 to U+9FFF) by code point, for the lookup
    // every character of every name makes; 0xffff for a character the file does not have.
    std::vector<uint16_t> commonReadings_;
    // The sections in the file: characters (6 bytes each, by code point), slots (offsets of
    // word records, 0 for none) and the word records from `words_` on.
    qsizetype characters_ = 0, characterCount_ = 0, slots_ = 0, slotCount_ = 0, words_ = 0;
};

} // namespace vintari

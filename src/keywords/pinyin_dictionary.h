#pragma once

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
// thread may use it.
class PinyinDictionary {
public:
    // The process's dictionary, loaded on first use; nothing when the data file is missing.
    static const PinyinDictionary* instance();
    // Loads a data file; nothing when it cannot be read or is not one.
    static std::optional<PinyinDictionary> load(const QString& path);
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

    // The cost of a character the dictionary has no word for.
    static constexpr int unknownCost = 255;

private:
    std::optional<uint32_t> find(QStringView text) const;
    // The sections of the file, each read from `at` on; false when the file is damaged.
    bool readSyllables(qsizetype& at);
    bool readCharacters(qsizetype& at);
    bool indexWords(qsizetype& at);

    // The file mapped read-only (its pages come in a few at a time as they are first read);
    // `bytes_` refers to the mapping, which lives as long as any copy of the dictionary.
    std::shared_ptr<QFile> file_;
    QByteArray bytes_;
    std::vector<QString> syllables_;
    std::vector<std::pair<char32_t, uint16_t>> characters_; // by code point
    std::vector<uint32_t> slots_; // open addressing: offsets of word records, 0 = empty
};

} // namespace vintari

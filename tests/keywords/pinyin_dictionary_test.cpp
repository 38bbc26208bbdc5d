#include "keywords/pinyin_dictionary.h"
#include "support/temp_home.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

using namespace vintari;

namespace {

QByteArray shipped() { return test::readFile(PinyinDictionary::defaultPath()); }

uint32_t u32(const QByteArray& bytes, qsizetype at)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.constData() + at, 4);
    return v;
}

void setU32(QByteArray& bytes, qsizetype at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

// The body's checksum made right again, so a crafted file passes it and reaches the other checks.
QByteArray sealed(QByteArray bytes)
{
    setU32(bytes, 40, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + 44), uInt(bytes.size() - 44))));
    return bytes;
}

Result<PinyinDictionary> loadBytes(const QByteArray& bytes)
{
    const QString path = test::TempHome::base() + "/pinyin.dat";
    test::writeFile(path, bytes);
    return PinyinDictionary::load(path);
}

TEST(PinyinDictionary, TheShippedFileReadsWordsAndCharacters)
{
    const Result<PinyinDictionary> dict = PinyinDictionary::load(PinyinDictionary::defaultPath());
    ASSERT_TRUE(dict) << describe(dict.error()).toStdString();
    const std::optional<PinyinDictionary::Word> bank = dict->word(u"银行");
    ASSERT_TRUE(bank);
    ASSERT_EQ(bank->syllables.size(), 2u);
    EXPECT_EQ(dict->syllable(bank->syllables[0]), "yin");
    EXPECT_EQ(dict->syllable(bank->syllables[1]), "hang") << "the word's own reading";
    EXPECT_EQ(dict->syllable(*dict->characterReading(U'行')), "xing") << "the character alone";
    EXPECT_FALSE(dict->word(u"行银"));
    EXPECT_FALSE(dict->characterReading(U'a'));
}

// A character beyond the Basic Multilingual Plane is one character of the word, read by its
// own code point. The fixture was made by the dictionary's generator from the JSON beside it.
TEST(PinyinDictionary, AWordWithASupplementaryCharacterReadsByItsCharacters)
{
    const Result<PinyinDictionary> dict = PinyinDictionary::load(QStringLiteral(VINTARI_SOURCE_DIR "/tests/keywords/data/supplementary_words.dat"));
    ASSERT_TRUE(dict) << describe(dict.error()).toStdString();
    const std::optional<PinyinDictionary::Word> word = dict->word(u"𠮷野家");
    ASSERT_TRUE(word);
    ASSERT_EQ(word->syllables.size(), 3u);
    EXPECT_EQ(dict->syllable(word->syllables[0]), "ji");
    EXPECT_EQ(dict->syllable(word->syllables[1]), "ye");
    EXPECT_EQ(dict->syllable(word->syllables[2]), "jia");
}

// A damaged or older file is refused with the reason, never read past its end; a damaged index
// only loses words.
TEST(PinyinDictionary, DamagedAndOlderFilesAreRefusedOrReadSafely)
{
    test::TempHome::reset();
    const QByteArray good = shipped();
    ASSERT_TRUE(good.startsWith("VPY3"));
    QByteArray older = good;
    older[3] = '2';
    QByteArray wrongSize = good;
    setU32(wrongSize, 4, u32(good, 4) + 1);
    QByteArray slotsOutside = good;
    setU32(slotsOutside, 28, uint32_t(good.size()));
    QByteArray notPowerOfTwo = good;
    setU32(notPowerOfTwo, 24, u32(good, 24) - 1);
    QByteArray syllableCount = good;
    setU32(syllableCount, 8, 0xFFFFFFFFu);
    QByteArray bodyByte = good;
    bodyByte[good.size() / 2] = char(bodyByte[good.size() / 2] ^ 0x20);
    const std::pair<const char*, QByteArray> refused[] = {
        {"empty", QByteArray()},       {"text", "hello, world"},        {"older format", older},
        {"cut short", good.left(good.size() / 2)}, {"wrong size", sealed(wrongSize)},
        {"slots outside", sealed(slotsOutside)}, {"slot count", sealed(notPowerOfTwo)},
        {"syllable count past the end", sealed(syllableCount)}, {"one byte of the body changed", bodyByte},
    };
    for (const auto& [what, bytes] : refused) {
        const Result<PinyinDictionary> dict = loadBytes(bytes);
        ASSERT_FALSE(dict) << what;
        const Failure::Kind kind = dict.error().kind;
        EXPECT_TRUE(kind == Failure::Kind::NotADictionary || kind == Failure::Kind::OldDictionary
                    || kind == Failure::Kind::DamagedDictionary) << what;
        EXPECT_FALSE(describe(dict.error()).isEmpty());
    }

    // Every slot pointing past the end, or at one record: lookups end, inside the file.
    QByteArray wild = good;
    const qsizetype slotsAt = u32(good, 28), slotCount = u32(good, 24);
    for (qsizetype i = 0; i < slotCount; ++i)
        setU32(wild, slotsAt + 4 * i, i % 2 ? uint32_t(good.size() - 1) : uint32_t(u32(good, 36)));
    const Result<PinyinDictionary> dict = loadBytes(sealed(wild));
    ASSERT_TRUE(dict);
    EXPECT_FALSE(dict->word(u"银行"));
    EXPECT_TRUE(dict->characterReading(U'行'));
}

} // namespace

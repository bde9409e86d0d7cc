/*
 * Checks the conversion of QString text to and from Big5 and the helpers that measure, cut, split
 * and pad it by encoded bytes. An ASCII character takes one byte and a Chinese one two, so
 * positions and widths here differ from QString indices. The cutting tests centre on a width that
 * ends in the middle of a character.
 */
#include "base/Big5.h"

#include <gtest/gtest.h>

namespace {

TEST(Big5, EncodesAndDecodesTraditionalChinese) {
    const QString text = QStringLiteral("商品驗證登錄(KVR5501) 台北市");
    const QByteArray bytes = Big5::encode(text);
    // 商 is B0 D3 in Big5.
    EXPECT_EQ(bytes.left(2), QByteArray("\xB0\xD3"));
    EXPECT_EQ(Big5::decode(bytes), text);
    EXPECT_EQ(bytes.size(), Big5::byteLength(text));
}

TEST(Big5, CountsBytesNotCharacters) {
    struct Case {
        QString text;
        int bytes;
    };
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral("ABC"), 3},
        {QStringLiteral("中文"), 4},
        {QStringLiteral("a中b"), 4},
        {QStringLiteral("１２"), 4}, // full-width digits are double-byte
    };
    for (const auto& c : cases) EXPECT_EQ(Big5::byteLength(c.text), c.bytes) << c.text.toStdString();
}

TEST(Big5, RefusesCharactersOutsideTheCodePage) {
    EXPECT_TRUE(Big5::canStore(QStringLiteral("臺灣 Taiwan 123")));
    EXPECT_FALSE(Big5::canStore(QStringLiteral("简体")));   // simplified forms are not in Big5
    EXPECT_FALSE(Big5::canStore(QStringLiteral("😀")));     // outside the BMP
    EXPECT_FALSE(Big5::canStore(char32_t(0x4E2A)));         // 个
    EXPECT_TRUE(Big5::canStore(char32_t(0x500B)));          // 個

    // Starts as true so that the check below proves encode() cleared it. The character that cannot
    // be stored becomes a single question mark.
    bool lossless = true;
    EXPECT_EQ(Big5::encode(QStringLiteral("a简b"), &lossless), QByteArray("a?b"));
    EXPECT_FALSE(lossless);
}

TEST(Big5, DecodingBadBytesNeverFails) {
    // A lone lead byte at the end, a byte that starts nothing, and valid text around them.
    const QByteArray bytes("ok\xB0\xD3\xFF" "x\xB0", 7);
    // How many replacement characters appear is left open; what counts is that the valid pair and
    // the x after the bad byte survive.
    const QString text = Big5::decode(bytes);
    EXPECT_TRUE(text.startsWith(QStringLiteral("ok商")));
    EXPECT_TRUE(text.contains(QChar(0xFFFD)));
    EXPECT_TRUE(text.contains(QLatin1Char('x')));
}

TEST(Big5, CutsByBytesWithoutSplittingACharacter) {
    // "AB中文C": A=0, B=1, 中=2..3, 文=4..5, C=6.
    const QString text = QStringLiteral("AB中文C");
    struct Case {
        int start;
        int count;
        QString expected;
    };
    // A character goes to the piece that holds its last byte. Start 2 with count 3 covers bytes 2
    // to 4: 中 ends at 3 and is taken, 文 ends at 5 and is not.
    const Case cases[] = {
        {0, 2, QStringLiteral("AB")},
        {0, 3, QStringLiteral("AB")},      // 中 would straddle byte 3: it moves to the next piece
        {0, 4, QStringLiteral("AB中")},
        {3, 3, QStringLiteral("中文")},     // 中 straddles byte 3 and belongs to this piece
        {2, 3, QStringLiteral("中")},
        {4, 100, QStringLiteral("文C")},
        {0, 0, QString()},
        {7, 3, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Big5::midBytes(text, c.start, c.count), c.expected) << c.start << "," << c.count;
    EXPECT_EQ(Big5::leftBytes(text, 5), QStringLiteral("AB中"));
}

TEST(Big5, ConsecutivePiecesGiveTheTextBack) {
    const QString text = QStringLiteral("經濟部標準檢驗局ABC驗證登錄申請書x");
    for (int width : {1, 2, 3, 25, 69}) {
        QString joined;
        for (int start = 0; start < Big5::byteLength(text); start += width) {
            const QString piece = Big5::midBytes(text, start, width);
            // One byte over is allowed, because a piece may open with a character begun before its
            // start. At width 1 the piece at 0 is empty and the piece at 1 holds all of 經, two
            // bytes.
            EXPECT_LE(Big5::byteLength(piece), width + 1);
            joined += piece;
        }
        EXPECT_EQ(joined, text) << width;
    }
}

TEST(Big5, SplitsIntoLinesThatFit) {
    const QString text = QStringLiteral("AB中文C經濟部");
    // Here no line may exceed the width: AB and 中 together need four bytes, so 中 starts a new
    // line.
    EXPECT_EQ(Big5::splitBytes(text, 3),
              (QStringList{QStringLiteral("AB"), QStringLiteral("中"), QStringLiteral("文C"),
                           QStringLiteral("經"), QStringLiteral("濟"), QStringLiteral("部")}));
    EXPECT_EQ(Big5::splitBytes(text, 25), QStringList{text});
    EXPECT_TRUE(Big5::splitBytes(QString(), 25).isEmpty());
}

TEST(Big5, PadsToAByteLength) {
    // The fill is counted in bytes, so 中 leaves room for three zeros, not four. Text already too
    // long is returned whole, not cut.
    EXPECT_EQ(Big5::padLeftBytes(QStringLiteral("12"), QLatin1Char('0'), 5), QStringLiteral("00012"));
    EXPECT_EQ(Big5::padLeftBytes(QStringLiteral("中"), QLatin1Char('0'), 5), QStringLiteral("000中"));
    EXPECT_EQ(Big5::padLeftBytes(QStringLiteral("123456"), QLatin1Char('0'), 5), QStringLiteral("123456"));
    EXPECT_EQ(Big5::padRightBytes(QStringLiteral("中"), QLatin1Char(' '), 6), QStringLiteral("中    "));
}

} // namespace

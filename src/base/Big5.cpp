/*
 * Converts between QString and code page 950 through iconv, and builds the byte counting, cutting
 * and padding on that conversion. encode and decode return pure ASCII early and otherwise loop
 * over iconv, growing the output and replacing what cannot be converted. The cutting functions
 * find their positions with indexAtByte, which adds up charBytes, so lengths and cuts follow what
 * encode would write.
 */
#include "base/Big5.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <iconv.h>
#include <stdexcept>

namespace Big5 {
namespace {

// One converter per direction and thread; iconv_open is too slow to repeat per call.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        // Throwing from the constructor means the destructor does not run, so iconv_close never
        // gets the invalid handle.
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    iconv_t handle() {
        // Null buffers put the converter back into its initial state, so nothing of an earlier
        // conversion carries over into the next.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return m_cd;
    }

private:
    iconv_t m_cd;
};

Converter& toBig5() {
    thread_local Converter c("CP950", "UTF-8");
    return c;
}

Converter& fromBig5() {
    thread_local Converter c("UTF-8", "CP950");
    return c;
}

// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
int utf8SequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 1;
}

bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

} // namespace

QByteArray encode(const QString& text, bool* lossless) {
    if (lossless) *lossless = true;
    if (isAscii(text)) return text.toLatin1();

    QByteArray in = text.toUtf8();
    QByteArray out;
    out.resize(in.size() * 2 + 4);
    iconv_t cd = toBig5().handle();
    char* src = in.data();
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    while (srcLeft > 0) {
        // On an error iconv has already moved src and dst past what it converted, so the loop
        // resumes there instead of starting over.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            // resize may move the buffer, so dst is rebuilt from its offset.
            const auto used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = static_cast<size_t>(out.size() - used);
            continue;
        }
        // EILSEQ or EINVAL: the character has no Big5 code; write a question mark for it.
        if (lossless) *lossless = false;
        // src stands at the start of the refused character. Skipping its whole UTF-8 sequence
        // gives one question mark per character: a four-byte emoji becomes a single '?'.
        const int skip = std::min<int>(utf8SequenceLength(static_cast<unsigned char>(*src)),
                                       static_cast<int>(srcLeft));
        src += skip;
        srcLeft -= static_cast<size_t>(skip);
        if (dstLeft < 1) {
            const auto used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = static_cast<size_t>(out.size() - used);
        }
        *dst++ = '?';
        --dstLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(dst - out.data());
    return out;
}

QString decode(const QByteArray& bytes) {
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return QString::fromLatin1(bytes);

    QByteArray in = bytes;
    QByteArray out;
    out.resize(in.size() * 2 + 4);
    iconv_t cd = fromBig5().handle();
    char* src = in.data();
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    static const char replacement[] = "\xEF\xBF\xBD";
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        // The output grows for either of two reasons: iconv ran out of room, or the three bytes of
        // U+FFFD would not fit.
        if (errno == E2BIG || dstLeft < 3) {
            const auto used = dst - out.data();
            out.resize(out.size() * 2 + 8);
            dst = out.data() + used;
            dstLeft = static_cast<size_t>(out.size() - used);
            if (errno == E2BIG) continue;
        }
        // A byte that starts no Big5 character, or a lead byte cut off at the end.
        for (char r : std::string_view(replacement, 3)) *dst++ = r;
        dstLeft -= 3;
        // Only one byte is skipped, since the next one may start a good character.
        ++src;
        --srcLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(dst - out.data());
    return QString::fromUtf8(out);
}

int charBytes(char32_t codePoint) {
    if (codePoint < 0x80) return 1;
    const QString s = QString::fromUcs4(&codePoint, 1);
    // A character the code page lacks counts as one byte, the '?' that encode writes for it.
    return static_cast<int>(encode(s).size());
}

int byteLength(const QString& text) {
    if (isAscii(text)) return static_cast<int>(text.size());
    return static_cast<int>(encode(text).size());
}

bool canStore(const QString& text) {
    if (isAscii(text)) return true;
    bool lossless = true;
    encode(text, &lossless);
    return lossless;
}

bool canStore(char32_t codePoint) {
    if (codePoint < 0x80) return true;
    return canStore(QString::fromUcs4(&codePoint, 1));
}

namespace {

// The QChar index of the largest character boundary whose byte offset is at most `byte`.
qsizetype indexAtByte(const QString& text, int byte) {
    if (byte <= 0) return 0;
    int offset = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A surrogate pair is measured and stepped over as one character, so a cut cannot fall
        // between its halves.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                          text.at(i + 1).isLowSurrogate();
        const char32_t cp =
            pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        const int width = cp < 0x80 ? 1 : charBytes(cp);
        // For "A" followed by two Chinese characters the widths are 1, 2 and 2: byte 2 gives index
        // 1, because 1 + 2 is past it, and byte 3 gives index 2.
        if (offset + width > byte) break;
        offset += width;
        i += pair ? 2 : 1;
    }
    return i;
}

} // namespace

QString leftBytes(const QString& text, int count) {
    return text.left(indexAtByte(text, count));
}

QString midBytes(const QString& text, int start, int count) {
    const qsizetype from = indexAtByte(text, start);
    if (count < 0) return text.mid(from);
    // Both ends are rounded down by the same rule, which makes adjacent pieces join. In a text of
    // widths 1, 2 and 2, start 2 and count 1 give indexes 1 and 2: one character of two bytes.
    const qsizetype to = indexAtByte(text, start + count);
    return text.mid(from, to - from);
}

QStringList splitBytes(const QString& text, int width) {
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        // A width below 2 is raised to 2, so that a Chinese character fits on a line.
        qsizetype n = indexAtByte(rest, std::max(width, 2));
        if (n == 0) n = 1; // a character wider than the line still has to go somewhere
        lines << rest.left(n);
        rest = rest.mid(n);
    }
    return lines;
}

QString padLeftBytes(const QString& text, QChar fill, int length) {
    const int missing = length - byteLength(text);
    // A text that is already long enough comes back whole; padding never cuts.
    if (missing <= 0) return text;
    const int fillWidth = charBytes(fill.unicode());
    return QString(missing / fillWidth, fill) + text;
}

QString padRightBytes(const QString& text, QChar fill, int length) {
    const int missing = length - byteLength(text);
    if (missing <= 0) return text;
    const int fillWidth = charBytes(fill.unicode());
    return text + QString(missing / fillWidth, fill);
}

} // namespace Big5

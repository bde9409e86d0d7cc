#pragma once
// Code page 950 (Big5) at the edges of the program: files are written and read in it, and every
// length limit, cut and type-size rule counts its bytes. Inside the program all text is QString.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Big5 {

// Text to code page 950. A character the code page cannot hold becomes '?' and, when given,
// *lossless is set to false.
QByteArray encode(const QString& text, bool* lossless = nullptr);

// Code page 950 to text. A byte sequence that is not Big5 becomes U+FFFD (one per bad byte);
// decoding never fails.
QString decode(const QByteArray& bytes);

// Length of the encoded text in bytes: ASCII counts one, a Chinese character two.
int byteLength(const QString& text);

// Byte length of one character (a QChar, or a surrogate pair given as its code point).
int charBytes(char32_t codePoint);

// Whether every character of the text exists in code page 950.
bool canStore(const QString& text);
bool canStore(char32_t codePoint);

// Pieces cut by byte counts. A cut never splits a double-byte character: a character whose two
// bytes straddle a cut belongs whole to the piece after the cut. So consecutive pieces put
// together always give the text back, nothing lost and nothing doubled.
//
// The first `count` bytes; never longer than asked.
QString leftBytes(const QString& text, int count);
// Bytes [start, start + count), 0-based, cut as above. A piece that begins with a straddling
// character is one byte longer than asked.
QString midBytes(const QString& text, int start, int count = -1);
// The text in consecutive lines of at most `width` bytes each (width >= 2), each cut as late as
// possible without splitting a character.
QStringList splitBytes(const QString& text, int width);

// Pads on the left (or right) with the fill character until the text is `length` bytes long.
QString padLeftBytes(const QString& text, QChar fill, int length);
QString padRightBytes(const QString& text, QChar fill, int length);

} // namespace Big5

#include "files/IniFile.h"

#include "base/Big5.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A Big5 lead byte followed by a valid trail byte is one character. Trail bytes reach down into
// ASCII (0x40 to 0x7E), where "]" and the letters live, so the scanner must not look at them
// alone: the second byte of 功 (A5 5C) or of a character ending in 0x5D is no bracket.
bool isLeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
bool isTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
}

void trim(const char*& begin, const char*& end) {
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
}

bool isAscii(const char* begin, const char* end) {
    for (const char* p = begin; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    return true;
}

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// A name in the form under which names are compared. ASCII names compare as Windows compares
// them, without regard to case; other letters that have case (the full-width Latin, Greek and
// Cyrillic letters of code page 950) fold by Unicode's simple case folding, which is what Windows
// does with them too. Blanks around a name never count, as the reader drops them in the file.
// Short ASCII names, nearly all of them, are folded on the stack.
class FoldedName {
public:
    explicit FoldedName(QStringView name) {
        while (!name.isEmpty() && (name.front() == u' ' || name.front() == u'\t'))
            name = name.mid(1);
        while (!name.isEmpty() && (name.back() == u' ' || name.back() == u'\t'))
            name.chop(1);
        const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) {
            m_bytes.resize(name.size());
            char* out = m_bytes.data();
            for (QChar c : name)
                *out++ = asciiUpper(char(c.unicode()));
        } else {
            QString folded = name.toString().toCaseFolded();
            for (QChar& c : folded)
                if (c.unicode() < 0x80) c = QChar(asciiUpper(char(c.unicode())));
            const QByteArray utf8 = folded.toUtf8();
            m_bytes.append(utf8.constData(), utf8.size());
        }
        hashIt();
    }

    // A name as it stands in the file, blanks already trimmed.
    FoldedName(const char* begin, const char* end) {
        if (!isAscii(begin, end)) {
            *this = FoldedName(Big5::decode(QByteArray(begin, end - begin)));
            return;
        }
        m_bytes.resize(end - begin);
        std::transform(begin, end, m_bytes.data(), asciiUpper);
        hashIt();
    }

    QByteArrayView bytes() const { return QByteArrayView(m_bytes.constData(), m_bytes.size()); }
    // 31 bits, as a line keeps it.
    quint32 hash() const { return m_hash; }

    // Whether the name in the file between begin and end folds to this name.
    bool matches(const char* begin, const char* end) const {
        if (!isAscii(begin, end)) return FoldedName(begin, end).bytes() == bytes();
        if (end - begin != m_bytes.size()) return false;
        const char* mine = m_bytes.constData();
        for (const char* p = begin; p < end; ++p, ++mine)
            if (asciiUpper(*p) != *mine) return false;
        return true;
    }

private:
    void hashIt() {
        const size_t h = qHashBits(m_bytes.constData(), size_t(m_bytes.size()), QHashSeed::globalSeed());
        m_hash = (quint32(h) ^ quint32(quint64(h) >> 32)) & 0x7FFFFFFFu;
    }

    QVarLengthArray<char, 64> m_bytes;
    quint32 m_hash = 0;
};

// Values and names are single lines in the file; a line break inside one would end it there
// and turn the rest into a line of its own, maybe a section or a key of someone else.
QString oneLine(const QString& text) {
    if (!text.contains(u'\r') && !text.contains(u'\n')) return text;
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

QString trimmedName(const QString& name) {
    qsizetype b = 0, e = name.size();
    while (b < e && (name.at(b) == u' ' || name.at(b) == u'\t'))
        ++b;
    while (e > b && (name.at(e - 1) == u' ' || name.at(e - 1) == u'\t'))
        --e;
    return name.mid(b, e - b);
}

// The key name of a key line, without the blanks around it.
std::pair<const char*, const char*> keyOf(const QByteArray& text, int equals) {
    const char* begin = text.constData();
    const char* end = begin + equals;
    trim(begin, end);
    return {begin, end};
}

// The value of a key line as the Windows reader returns it.
QByteArray valueOf(const QByteArray& text, int equals) {
    const char* begin = text.constData() + equals + 1;
    const char* end = text.constData() + text.size();
    trim(begin, end);
    // A quotation mark is below 0x40, so it is never the second byte of a Big5 character.
    if (end - begin >= 2 && (*begin == '"' || *begin == '\'') && end[-1] == *begin) {
        ++begin;
        --end;
    }
    return QByteArray::fromRawData(begin, end - begin);
}

template <class Line> bool isKey(const Line& line, const FoldedName& name) {
    if (!line.first || line.hash != name.hash()) return false;
    const auto [begin, end] = keyOf(line.text, line.equals);
    return name.matches(begin, end);
}

// Where the first key line of that name is when it is near the cursor, or -1.
template <class Section> qsizetype findNear(const Section& section, const FoldedName& name) {
    // Near enough to cover the keys of one row of the longest list in any order.
    constexpr qsizetype reach = 12;
    const qsizetype size = section.lines.size();
    const qsizetype cursor = section.cursor;
    for (qsizetype i = cursor + 1; i < size && i <= cursor + reach; ++i)
        if (isKey(section.lines.at(i), name)) return i;
    for (qsizetype i = std::min(cursor, size - 1); i >= 0 && i >= cursor - reach; --i)
        if (isKey(section.lines.at(i), name)) return i;
    return -1;
}

// Where the first key line of that name is, or -1, in a settled section.
template <class Section> qsizetype findKey(const Section& section, const FoldedName& name) {
    if (const qsizetype near = findNear(section, name); near >= 0) return near;
    if (section.index.isEmpty()) return -1;
    const qsizetype mask = section.index.size() - 1;
    for (qsizetype i = name.hash() & mask;; i = (i + 1) & mask) {
        const auto& entry = section.index.at(i);
        if (entry.line == 0) return -1;
        if (entry.hash == name.hash() && isKey(section.lines.at(entry.line - 1), name)) return entry.line - 1;
    }
}

// The line with its value replaced by the value of another line.
template <class Line> void takeValue(Line& line, const Line& from) {
    const auto [begin, end] = keyOf(line.text, line.equals);
    QByteArray text(begin, end - begin);
    line.equals = qint32(text.size());
    text += '=';
    text.append(QByteArrayView(from.text).sliced(from.equals + 1));
    line.text = std::move(text);
}

QString withFileName(const QString& fileName, const QString& reason) {
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), reason);
}

// A rename is durable only once the folder that holds the name is on disk too.
void syncFolderOf(const QString& fileName) {
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(fileName);
#endif
}

} // namespace

IniFile::IniFile(const QString& fileName, qint64 sizeLimit) : m_fileName(fileName), m_sizeLimit(sizeLimit) {
    reload();
}

IniFile IniFile::fromBytes(const QByteArray& bytes) {
    IniFile file;
    file.parse(bytes);
    return file;
}

bool IniFile::reload() {
    m_errorString.clear();
    m_read = FileReader::Result();
    parse(QByteArray());
    if (m_fileName.isEmpty()) return true;
    m_read = FileReader::read(m_fileName, m_sizeLimit);
    const QByteArray bytes = std::exchange(m_read.bytes, QByteArray());
    if (m_read.failure == FileReader::Failure::Missing) return true;
    if (!m_read.ok()) {
        m_errorString = FileReader::message(m_fileName, m_read, m_sizeLimit);
        return false;
    }
    parse(bytes);
    return true;
}

QString IniFile::failureMessage() const {
    return FileReader::message(m_fileName, m_read, m_sizeLimit);
}

void IniFile::parse(const QByteArray& bytes) {
    m_preamble.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    // Unchanged lines point into m_source, so it must own its bytes: a caller's raw-data array
    // may go away while this object lives on.
    m_source = bytes;
    if (!m_source.data_ptr().isMutable()) m_source = QByteArray(bytes.constData(), bytes.size());

    const char* p = m_source.constData();
    const char* const end = p + m_source.size();
    qsizetype current = -1; // the section being read; -1 before the first one
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n')
            ++lineEnd;

        Line line{QByteArray::fromRawData(p, lineEnd - p), -1};
        bool isHeader = false;
        const char* s = p;
        while (s < lineEnd && isBlank(*s))
            ++s;
        if (s < lineEnd && *s == '[') {
            // The name runs to the last "]"; a line with none opens no section and stays as it
            // is, a damaged line that neither names a section nor holds a key.
            const char* close = nullptr;
            for (const char* c = s + 1; c < lineEnd; ++c) {
                const auto b = static_cast<unsigned char>(*c);
                if (isLeadByte(b) && c + 1 < lineEnd && isTrailByte(static_cast<unsigned char>(c[1]))) {
                    ++c;
                    continue;
                }
                if (b == ']') close = c;
            }
            if (close) {
                const char* nameBegin = s + 1;
                const char* nameEnd = close;
                trim(nameBegin, nameEnd);
                Slot& slot = m_sectionIndex[FoldedName(nameBegin, nameEnd).bytes().toByteArray()];
                if (slot.index < 0) {
                    // A section that appears again later continues the first: the file holds each
                    // name once, so its keys are read, written and erased as one section.
                    slot.index = m_sections.size();
                    Section section;
                    section.name = Big5::decode(QByteArray(nameBegin, nameEnd - nameBegin));
                    section.header = line.text;
                    m_sections.append(std::move(section));
                }
                current = slot.index;
                isHeader = true;
            }
        } else if (s < lineEnd && *s != ';' && current >= 0) {
            // "=" is below 0x40, so it is never the second byte of a Big5 character.
            const auto* equals = static_cast<const char*>(std::memchr(s, '=', lineEnd - s));
            if (equals) {
                line.equals = int(equals - p);
                const char* keyBegin = s;
                const char* keyEnd = equals;
                trim(keyBegin, keyEnd);
                line.hash = FoldedName(keyBegin, keyEnd).hash();
            }
        }
        if (!isHeader) {
            if (current >= 0)
                m_sections[current].lines.append(std::move(line));
            else
                m_preamble.append(std::move(line));
        }

        if (lineEnd < end && *lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n')
            p = lineEnd + 2;
        else
            p = lineEnd + 1;
    }
    finishParse();
}

void IniFile::finishParse() {
    // New keys go after a section's last key, before the blank lines and comments that usually
    // lead over to the next section; keeping those apart makes each append cost the same.
    for (Section& section : m_sections) {
        qsizetype last = section.lines.size() - 1;
        while (last >= 0 && section.lines.at(last).equals < 0)
            --last;
        section.tail = section.lines.mid(last + 1);
        section.lines.resize(last + 1);
        buildIndex(section);
    }
}

void IniFile::buildIndex(Section& section) {
    qsizetype keys = 0;
    for (const Line& line : section.lines)
        if (line.equals >= 0) ++keys;
    qsizetype size = 16;
    while (size < keys * 2)
        size *= 2;
    section.index = QList<IndexEntry>(size);
    section.indexed = 0;
    IndexEntry* const index = section.index.data();
    const qsizetype mask = size - 1;

    Line* const lines = section.lines.data();
    const qsizetype count = section.lines.size();
    for (qsizetype i = 0; i < count; ++i) {
        // The entries a long list lands on are spread all over a large table; asking for them a
        // few keys ahead lets the memory work while this key is placed.
        constexpr qsizetype ahead = 16;
#if defined(__GNUC__)
        if (i + ahead < count) __builtin_prefetch(index + (lines[i + ahead].hash & mask), 1);
#endif
        Line& line = lines[i];
        if (line.equals < 0) continue;
        qsizetype at = line.hash & mask;
        bool repeated = false;
        for (; index[at].line != 0; at = (at + 1) & mask) {
            if (index[at].hash != line.hash) continue;
            const auto [begin, end] = keyOf(line.text, line.equals);
            const Line& earlier = lines[index[at].line - 1];
            const auto [earlierBegin, earlierEnd] = keyOf(earlier.text, earlier.equals);
            if (FoldedName(begin, end).matches(earlierBegin, earlierEnd)) {
                repeated = true; // the first one counts, as Windows reads it
                break;
            }
        }
        if (repeated) continue;
        index[at] = {line.hash, quint32(i + 1)};
        line.first = 1;
        ++section.indexed;
    }
    section.settled = count;
}

void IniFile::settle(Section& section) {
    const qsizetype count = section.lines.size();
    if (section.settled == count) return;
    // Room for every new key at once, so the table grows at most once.
    const qsizetype needed = (section.indexed + count - section.settled) * 2;
    if (needed > section.index.size()) {
        qsizetype size = std::max<qsizetype>(16, section.index.size());
        while (size < needed)
            size *= 2;
        const QList<IndexEntry> old = std::move(section.index);
        section.index = QList<IndexEntry>(size);
        const qsizetype mask = size - 1;
        for (const IndexEntry& entry : old) {
            if (entry.line == 0) continue;
            qsizetype at = entry.hash & mask;
            while (section.index.at(at).line != 0)
                at = (at + 1) & mask;
            section.index[at] = entry;
        }
    }
    IndexEntry* const index = section.index.data();
    const qsizetype mask = section.index.size() - 1;
    Line* const lines = section.lines.data();

    qsizetype kept = section.settled;
    for (qsizetype i = section.settled; i < count; ++i) {
        constexpr qsizetype ahead = 16;
#if defined(__GNUC__)
        if (i + ahead < count) __builtin_prefetch(index + (lines[i + ahead].hash & mask), 1);
#endif
        Line& line = lines[i];
        qsizetype at = line.hash & mask;
        qsizetype earlier = -1;
        for (; index[at].line != 0; at = (at + 1) & mask) {
            if (index[at].hash != line.hash) continue;
            const auto [begin, end] = keyOf(line.text, line.equals);
            const Line& other = lines[index[at].line - 1];
            const auto [otherBegin, otherEnd] = keyOf(other.text, other.equals);
            if (FoldedName(begin, end).matches(otherBegin, otherEnd)) {
                earlier = index[at].line - 1;
                break;
            }
        }
        if (earlier >= 0) {
            // Written again after all: the value goes where the key already stands.
            takeValue(lines[earlier], line);
            continue;
        }
        if (kept != i) lines[kept] = std::move(line);
        index[at] = {lines[kept].hash, quint32(kept + 1)};
        ++section.indexed;
        ++kept;
    }
    section.lines.resize(kept);
    section.settled = kept;
    section.cursor = std::min(section.cursor, kept - 1);
}

IniFile::Section* IniFile::findSection(const QString& name) const {
    const auto it = m_sectionIndex.constFind(FoldedName(name).bytes().toByteArray());
    if (it == m_sectionIndex.cend()) return nullptr;
    Section& section = m_sections[it->index];
    settle(section);
    return &section;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    Section* s = findSection(section);
    if (!s) return defaultValue;
    const qsizetype at = findKey(*s, FoldedName(key));
    if (at < 0) return defaultValue;
    s->cursor = at;
    const Line& line = s->lines.at(at);
    return Big5::decode(valueOf(line.text, line.equals));
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    Slot& sectionSlot = m_sectionIndex[FoldedName(section).bytes().toByteArray()];
    if (sectionSlot.index < 0) {
        sectionSlot.index = m_sections.size();
        Section fresh;
        fresh.name = trimmedName(oneLine(section));
        m_sections.append(std::move(fresh));
    }
    Section& s = m_sections[sectionSlot.index];
    const QByteArray valueBytes = Big5::encode(oneLine(value));

    const FoldedName name(key);
    bool exact = true;
    QByteArray text = Big5::encode(trimmedName(oneLine(key)), &exact);
    // A name the code page cannot hold (one read from a damaged file, say) would not be known
    // again from the bytes it is written as, so it is looked up now, everywhere.
    if (!exact) settle(s);
    const bool settled = s.settled == s.lines.size();
    const qsizetype at = !settled ? -1 : exact ? findNear(s, name) : findKey(s, name);
    if (at >= 0) {
        // In place, under the key's own spelling in the file.
        s.cursor = at;
        Line& line = s.lines[at];
        const auto [keyBegin, keyEnd] = keyOf(line.text, line.equals);
        QByteArray inPlace(keyBegin, keyEnd - keyBegin);
        line.equals = int(inPlace.size());
        inPlace += '=';
        inPlace += valueBytes;
        line.text = std::move(inPlace);
        return;
    }
    // Anywhere else the key goes to the end for now. When the section is next looked at, the
    // new lines are indexed in write order, and one whose key stands earlier gives that line its
    // value and goes away, so the last write wins. For the same reason nothing is written in
    // place while new lines wait.
    const int equals = int(text.size());
    text += '=';
    text += valueBytes;
    s.cursor = s.lines.size();
    s.lines.append(Line{std::move(text), equals, name.hash(), 1});
    // Writing one key over and over without a read must not pile up lines.
    if (s.lines.size() - s.settled > std::max<qsizetype>(4096, s.settled)) settle(s);
}

void IniFile::eraseSection(const QString& section) {
    const auto it = m_sectionIndex.find(FoldedName(section).bytes().toByteArray());
    if (it == m_sectionIndex.end()) return;
    Section& s = m_sections[it->index];
    s.erased = true;
    s.header.clear();
    s.lines.clear();
    s.tail.clear();
    s.index.clear();
    s.indexed = 0;
    s.settled = 0;
    s.cursor = -1;
    m_sectionIndex.erase(it);
}

bool IniFile::sectionExists(const QString& section) const {
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    Section* s = findSection(section);
    return s && findKey(*s, FoldedName(key)) >= 0;
}

QStringList IniFile::readSections() const {
    QStringList names;
    for (const Section& s : m_sections)
        if (!s.erased) names.append(s.name);
    return names;
}

QStringList IniFile::readSection(const QString& section) const {
    QStringList keys;
    for (const auto& [key, value] : readSectionValues(section))
        keys.append(key);
    return keys;
}

QList<std::pair<QString, QString>> IniFile::readSectionValues(const QString& section) const {
    QList<std::pair<QString, QString>> values;
    Section* s = findSection(section);
    if (!s) return values;
    for (const Line& line : s->lines) {
        // Only the first of equal keys counts, as for readString().
        if (!line.first) continue;
        const auto [keyBegin, keyEnd] = keyOf(line.text, line.equals);
        values.append({Big5::decode(QByteArray(keyBegin, keyEnd - keyBegin)),
                       Big5::decode(valueOf(line.text, line.equals))});
    }
    return values;
}

QByteArray IniFile::toBytes() const {
    for (Section& s : m_sections)
        settle(s);
    qsizetype size = 0;
    auto measure = [&size](const QList<Line>& lines) {
        for (const Line& line : lines)
            size += line.text.size() + 2;
    };
    measure(m_preamble);
    for (const Section& s : m_sections) {
        if (s.erased) continue;
        size += s.header.size() + 4 + s.name.size() * 2;
        measure(s.lines);
        measure(s.tail);
    }

    QByteArray out;
    out.reserve(size);
    auto append = [&out](const QList<Line>& lines) {
        for (const Line& line : lines) {
            out += line.text;
            out += "\r\n";
        }
    };
    append(m_preamble);
    for (const Section& s : m_sections) {
        if (s.erased) continue;
        if (s.header.isEmpty()) {
            out += '[';
            out += Big5::encode(s.name);
            out += ']';
        } else {
            out += s.header;
        }
        out += "\r\n";
        append(s.lines);
        append(s.tail);
    }
    return out;
}

bool IniFile::write(QIODevice& device, QString* error) const {
    const QByteArray bytes = toBytes();
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 chunk = std::min<qint64>(bytes.size() - done, 64 * 1024);
        const qint64 written = device.write(bytes.constData() + done, chunk);
        if (written <= 0) {
            if (error) *error = device.errorString();
            return false;
        }
        done += written;
    }
    // A buffered file only finds out at the flush that the disk is full.
    if (auto* file = qobject_cast<QFileDevice*>(&device); file && !file->flush()) {
        if (error) *error = file->errorString();
        return false;
    }
    return true;
}

bool IniFile::flush() {
    if (m_fileName.isEmpty()) {
        m_errorString = QStringLiteral("No file name");
        return false;
    }
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_errorString = withFileName(m_fileName, file.errorString());
        return false;
    }
    QString error;
    if (!write(file, &error)) {
        file.cancelWriting();
        m_errorString = withFileName(m_fileName, error);
        return false;
    }
    if (!file.commit()) {
        m_errorString = withFileName(m_fileName, file.errorString());
        return false;
    }
    syncFolderOf(m_fileName);
    m_errorString.clear();
    return true;
}

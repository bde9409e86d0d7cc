/*
 * Reads a named file into memory within a byte limit, refuses anything but a regular file, and
 * works out what that limit should be. On Unix read goes through system calls that examine the
 * name and then the open file; elsewhere it goes through Qt's file classes. Failures come back as
 * a Result, which message turns into text for the user. The default limit is computed from the
 * record tables as the size of the largest file the writer's layout allows, unless the registry
 * store, itself read through read, gives another.
 */
#include "files/FileReader.h"

#include "apply/CodeTables.h"
#include "apply/RecordTables.h"
#include "base/Big5.h"
#include "base/Platform.h"
#include "controls/EditMask.h"
#include "files/ApplicationFile.h"
#include "files/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FileReader {

using namespace Qt::Literals::StringLiterals;

namespace {

Result failed(Failure failure, const QString& reason) {
    Result r;
    r.failure = failure;
    r.reason = reason;
    return r;
}

// Carries a size and no reason, since message builds this text from the two numbers.
Result tooLarge(qint64 size) {
    Result r;
    r.failure = Failure::TooLarge;
    r.size = size;
    return r;
}

#ifdef Q_OS_UNIX

Result fromErrno(int error) {
    switch (error) {
    case ENOENT:
        // stat and open follow links, so a link whose goal is gone ends up here too.
        return failed(Failure::Missing, u"檔案不存在"_s);
    case EACCES:
    case EPERM:
        return failed(Failure::Unreadable, u"沒有讀取的權限"_s);
    case ELOOP:
        return failed(Failure::Unreadable, u"符號連結繞成了迴圈"_s);
    case ENOTDIR:
        return failed(Failure::Unreadable, u"路徑中有一段不是資料夾"_s);
    case ENAMETOOLONG:
        return failed(Failure::Unreadable, u"檔名太長"_s);
    case EISDIR:
        return failed(Failure::NotRegular, u"這是資料夾，不是檔案"_s);
    default:
        // strerror gives its text in the encoding of the locale, hence fromLocal8Bit.
        return failed(Failure::Unreadable, QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Anything but a regular file, refused before it is read.
std::optional<Result> notRegular(mode_t mode) {
    // An empty optional means the file may be read; a value is the refusal to return as it is.
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISDIR(mode)) return failed(Failure::NotRegular, u"這是資料夾，不是檔案"_s);
    if (S_ISFIFO(mode)) return failed(Failure::NotRegular, u"這是具名管道，不是一般檔案"_s);
    if (S_ISCHR(mode) || S_ISBLK(mode)) return failed(Failure::NotRegular, u"這是裝置，不是一般檔案"_s);
    if (S_ISSOCK(mode)) return failed(Failure::NotRegular, u"這是通訊端，不是一般檔案"_s);
    return failed(Failure::NotRegular, u"這不是一般檔案"_s);
}

// Owns an open descriptor and closes it when the scope ends, so each early return in readPosix
// releases it. It cannot be copied, since two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        // A failed open leaves -1 here, and there is nothing to close.
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

Result readPosix(const QString& fileName, qint64 sizeLimit) {
    const QByteArray name = QFile::encodeName(fileName);
    struct stat info {};
    // Looked at before it is opened: opening a pipe for reading waits for its writer, and opening
    // a device may do something of its own.
    if (::stat(name.constData(), &info) != 0) return fromErrno(errno);
    if (auto refused = notRegular(info.st_mode)) return *refused;
    // A file of exactly the limit passes.
    if (info.st_size > sizeLimit) return tooLarge(info.st_size);

    // Without waiting, and looked at again once open, in case the name was given to something
    // else in between.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return fromErrno(errno);
    // fstat asks about the file that is open and not about the name, so this answer holds for the
    // bytes read below.
    if (::fstat(fd.get(), &info) != 0) return fromErrno(errno);
    if (auto refused = notRegular(info.st_mode)) return *refused;
    if (info.st_size > sizeLimit) return tooLarge(info.st_size);

    // A file still growing is read only as far as one byte past the limit.
    Result result;
    // The spare byte lets the end be seen without enlarging the buffer: for 100 bytes the buffer
    // has 101, the first read can deliver 100, and the next one returns 0.
    result.bytes.resize(qsizetype(info.st_size) + 1);
    qint64 done = 0;
    for (;;) {
        // A full buffer means the file has grown since fstat. With a limit of 1000 and a size of
        // 500, the buffer goes from 501 to 1001 bytes; if that fills too, the file is too large.
        if (done == result.bytes.size()) {
            if (done > sizeLimit) return tooLarge(done);
            result.bytes.resize(qsizetype(std::min<qint64>(sizeLimit + 1, done + 64 * 1024)));
            // With no room left, read would be asked for zero bytes, and its answer 0 would pass
            // for the end of the file.
            if (done == result.bytes.size()) return tooLarge(done);
        }
        const ssize_t got = ::read(fd.get(), result.bytes.data() + done, size_t(result.bytes.size() - done));
        if (got < 0) {
            // A signal interrupted the call before any data arrived; the read is repeated from the
            // same place.
            if (errno == EINTR) continue;
            return fromErrno(errno);
        }
        if (got == 0) break;
        // read may deliver less than was asked for, so the loop goes on until it returns 0.
        done += got;
    }
    if (done > sizeLimit) return tooLarge(done);
    // Cuts off the unused rest of the buffer, which would otherwise count as part of the file.
    result.bytes.resize(qsizetype(done));
    return result;
}

#else

// Judges the file by its name only, before opening it; the size is tested once more on what was
// actually read.
Result readPortable(const QString& fileName, qint64 sizeLimit) {
    const QFileInfo info(fileName);
    if (!info.exists()) return failed(Failure::Missing, u"檔案不存在"_s);
    if (info.isDir()) return failed(Failure::NotRegular, u"這是資料夾，不是檔案"_s);
    if (!info.isFile()) return failed(Failure::NotRegular, u"這不是一般檔案"_s);
    if (info.size() > sizeLimit) return tooLarge(info.size());
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return failed(Failure::Unreadable, file.error() == QFileDevice::PermissionsError
                                               ? u"沒有讀取的權限"_s
                                               : file.errorString());
    Result result;
    // One byte more than allowed is enough to tell a file at the limit from one beyond it.
    result.bytes = file.read(sizeLimit + 1);
    if (file.error() != QFileDevice::NoError) return failed(Failure::Unreadable, file.errorString());
    // The size reported here is the number of bytes read, the limit plus one, and not the full
    // size of the file.
    if (result.bytes.size() > sizeLimit) return tooLarge(result.bytes.size());
    return result;
}

#endif

// ---- the largest application ------------------------------------------------------------------

// A field without a byte limit lets the user type as much as the platform's edit does.
constexpr qint64 kFreeTextBytes = 32767 * 2;

qint64 bytes(QStringView text) {
    // Measured in Big5 because the limit is compared with bytes in the file, where a Chinese
    // character takes two.
    return Big5::byteLength(text.toString());
}

qint64 longest(std::span<const CodeTables::CodeEntry> table) {
    qint64 most = 0;
    for (const CodeTables::CodeEntry& entry : table)
        most = std::max(most, bytes(entry.code));
    return most;
}

// The most bytes the user can give a control, as the file holds them.
qint64 controlBytes(QLatin1StringView name) {
    const Record::ControlDef* def = Record::findControl(name);
    // An unknown control counts as free text: too high an estimate does no harm, while one too low
    // would refuse a genuine file.
    if (!def) return kFreeTextBytes;
    switch (def->controlClass) {
    case Record::ControlClass::LineEdit:
        return def->limit > 0 ? def->limit : kFreeTextBytes;
    case Record::ControlClass::MaskedEdit: {
        // Each position may hold a double-byte character; literals go to the file when saved.
        const EditMask mask(def->mask.toString());
        // Literals count only if the mask saves them. A mask of 10 positions with 8 for input
        // gives 20 bytes with literals and 16 without; a limit of 12 would lower either to 12.
        const qint64 held = mask.saveLiterals() ? mask.size() : mask.inputCount();
        return def->limit > 0 ? std::min<qint64>(def->limit, 2 * held) : 2 * held;
    }
    case Record::ControlClass::Memo:
        // Its limit counts each line break as the four bytes of the "<br>" it is written as.
        return def->limit > 0 ? def->limit : kFreeTextBytes;
    case Record::ControlClass::CodeBox:
        // The value is one of the table's codes, so the longest code is the bound.
        return longest(CodeTables::codeBoxTable(name));
    case Record::ControlClass::Combo:
        return kFreeTextBytes;
    }
    return kFreeTextBytes;
}

qint64 fieldBytes(const Record::FieldDef& field) {
    switch (field.write) {
    case Record::WriteForm::Kind:
    case Record::WriteForm::Mode:
        // One digit is enough: the kind runs from 1 to 7 and the mode is written as 0 to 7.
        return 1;
    default:
        return controlBytes(field.control);
    }
}

qint64 cellBytes(const Record::ColumnDef& column) {
    // The file holds the category's value, so the table's codes are measured and not the entry
    // control.
    if (column.form == Record::CellForm::ProductCategory) return longest(CodeTables::productCategories());
    return controlBytes(column.entry);
}

// The digits of the row numbers 1 to n together.
qint64 rowNumberDigits(qint64 n) {
    qint64 digits = 0;
    // Goes through the numbers by width. For n = 120 that is 9 numbers of one digit, 90 of two and
    // 21 of three: 9 + 180 + 63 = 252.
    for (qint64 from = 1, width = 1; from <= n; from *= 10, ++width)
        digits += (std::min(n, from * 10 - 1) - from + 1) * width;
    return digits;
}

constexpr qint64 kLineEnd = 2;

qint64 keyLine(qint64 keyBytes, qint64 valueBytes) {
    // The 1 is the equals sign: "Ver=1.0" takes 3 + 1 + 3 and the line end, 9 bytes.
    return keyBytes + 1 + valueBytes + kLineEnd;
}

qint64 computeLargest() {
    // Kept in 64 bits because the products below need it: 100000 rows of one free text column are
    // already 6,553,400,000 bytes.
    const qint64 rows = ApplicationFile::kMaxRows;
    qint64 total = 0;
    // Takes every section without asking for variant or kind, because write leaves hidden sections
    // in the file and they can pile up there.
    for (const Record::SectionDef& section : Record::sections()) {
        // The 2 stands for the brackets around the section name.
        total += section.name.size() + 2 + kLineEnd;
        if (section.name == "VERSION"_L1) {
            total += keyLine(3, ApplicationFile::version().size());
        } else if (section.isList) {
            const Record::ListDef* list = Record::findList(section.name);
            total += keyLine(list->countKey.size(), QString::number(rows).size());
            // The stem is the key without its row number, so the digits of the row numbers are
            // added separately, once per column.
            for (const Record::ColumnDef& column : list->columns)
                total += rows * keyLine(column.stem.size(), cellBytes(column)) + rowNumberDigits(rows);
        } else {
            for (const Record::FieldDef& field : Record::fieldsOf(section.name))
                total += keyLine(field.key.size(), fieldBytes(field));
        }
    }
    // TO_ORG goes into the last section of each kind; files saved under several kinds hold it in
    // each of those sections.
    QList<QLatin1StringView> toOrg;
    // Kinds can share a section, and TO_ORG is counted once for each different one.
    for (int kind = 1; kind <= 7; ++kind)
        if (!toOrg.contains(Record::toOrgSection(kind))) toOrg << Record::toOrgSection(kind);
    total += toOrg.size() * keyLine(6, controlBytes("HiComboBox1"_L1));
    return total;
}

} // namespace

Result read(const QString& fileName, qint64 sizeLimit) {
#ifdef Q_OS_UNIX
    // A negative limit is treated as 0, which lets only an empty file through.
    return readPosix(fileName, std::max<qint64>(0, sizeLimit));
#else
    return readPortable(fileName, std::max<qint64>(0, sizeLimit));
#endif
}

// sizeLimit should be the value given to read, as it is quoted in the text about a file that is
// too large.
QString message(const QString& fileName, const Result& result, qint64 sizeLimit) {
    const QString name = QDir::toNativeSeparators(fileName);
    switch (result.failure) {
    case Failure::None:
        return {};
    case Failure::TooLarge:
        return u"檔案「%1」有%2位元組，超過可讀取的上限%3位元組，未讀取!"_s.arg(name)
            .arg(result.size)
            .arg(sizeLimit);
    case Failure::Missing:
    case Failure::NotRegular:
    case Failure::Unreadable:
        break;
    }
    return u"無法開啟檔案「%1」：%2"_s.arg(name, result.reason);
}

qint64 largestApplicationFile() {
    // Computed at the first call and kept, as the tables do not change while the program runs.
    static const qint64 largest = computeLargest();
    return largest;
}

// Reads with a fixed limit of its own. Using sizeLimit() here would never end, since that function
// calls this one.
QString registryStoreValue(const QString& key) {
    // The store holds a handful of short values; anything larger is no store of ours.
    const Result store = read(Platform::registryStorePath(), 64 * 1024);
    return store.ok() ? IniFile::fromBytes(store.bytes).readString(u"General"_s, key) : QString();
}

qint64 sizeLimit() {
    const QString text = ApplicationFile::trimmed(registryStoreValue(u"MAX_FILE_BYTES"_s));
    // A sign, a decimal point or empty text fails this test, so "-5" falls back to the computed
    // limit.
    bool isNumber = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    // toLongLong clears isNumber when the digits do not fit 64 bits, so an overlong number also
    // falls back, as 0 does on the next line.
    const qint64 value = isNumber ? text.toLongLong(&isNumber) : 0;
    return isNumber && value > 0 ? value : largestApplicationFile();
}

} // namespace FileReader

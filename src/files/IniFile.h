#pragma once
// The one engine behind every INI file of the program: the application file, the applicant
// profile and the suite configuration. It reads values the way the Windows profile reader does,
// so files written by the old program and by hand keep their meaning, but it parses the file once
// and keeps it in memory, so a file with a hundred thousand keys costs one pass, not one pass per
// key. Saving rewrites the whole file through a temporary file that replaces the old one only
// once it is complete on disk.
//
// The file's text is code page 950 (Big5). Section and key names match without regard to case
// (ASCII letters as Windows folds them, other cased letters by Unicode case folding) and without
// the blanks around them. A section whose name appears twice is one section. Lines the engine
// does not change (comments, blank lines, lines without "=", a "[" line without "]", the exact
// spelling of untouched keys and values, even bytes that are not Big5) come back out byte for
// byte; only the line ends become CR LF.
//
// Not for use from several threads at once, reads included: a read moves a cursor and indexes
// keys written before it.

#include "files/FileReader.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QIODevice;

class IniFile {
public:
    // An empty file with no name; fill it with parse() or writeString() and save it with write().
    IniFile() = default;
    // Reads the file at once when it exists. A missing file reads as an empty one, as Windows
    // treats it, and flush() creates it. Only a regular file of at most `sizeLimit` bytes is read
    // (FileReader); anything else leaves the content empty and errorString() set, at once.
    explicit IniFile(const QString& fileName, qint64 sizeLimit = FileReader::sizeLimit());

    static IniFile fromBytes(const QByteArray& bytes);

    QString fileName() const { return m_fileName; }

    // Reads the file again, dropping every unsaved change. A missing file gives an empty file;
    // a file that exists but cannot be read, is no regular file or is larger than the limit
    // leaves the content empty and returns false.
    bool reload();

    // How the file was found at the last reload(): None when it was read, Missing when there was
    // none (which reads as empty, so it is no error here), else why it was not read.
    FileReader::Failure failure() const { return m_read.failure; }
    // What the user is told about failure(), a missing file included; empty when it was read.
    QString failureMessage() const;
    // Replaces the content by the given file text. Never fails: any bytes give some content.
    void parse(const QByteArray& bytes);

    // The value as the Windows profile reader returns it: blanks around it dropped, then one pair
    // of enclosing quotation marks (both '"' or both '\'') dropped. The whole value, however long.
    // The first of several equal keys in a section counts. A missing key gives defaultValue; a
    // key that is present with nothing after "=" gives empty text.
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const;

    // Sets the key: in its place when the section holds it, else after the section's last key,
    // else in a new section at the end of the file. The value is written as given (the reader
    // drops blanks and quotes around it again); a line break in it is written as a blank, since
    // it would end the line. A character code page 950 lacks is written as '?'. Names are the
    // program's own: a key name must hold no "=" and start with neither "[" nor ";", a section
    // name must hold no "]".
    void writeString(const QString& section, const QString& key, const QString& value);

    // Removes the section with every key and line in it. Writing to it afterwards makes it anew
    // at the end of the file.
    void eraseSection(const QString& section);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;

    // Section names in file order, as spelled at their first appearance.
    QStringList readSections() const;
    // The section's key names in file order, each once.
    QStringList readSection(const QString& section) const;
    // The section's keys with their values read as readString() reads them, in file order.
    QList<std::pair<QString, QString>> readSectionValues(const QString& section) const;

    // The whole file text as flush() writes it: every line ended by CR LF.
    QByteArray toBytes() const;

    // Writes the file text to an open device; false with *error set when the device does not
    // take all of it.
    bool write(QIODevice& device, QString* error = nullptr) const;

    // Saves the whole file atomically: the text goes to a temporary file in the same folder,
    // which is synced to disk and then renamed over the old file. On failure the old file is
    // left as it was, false is returned and errorString() says why.
    bool flush();

    // Why the last reload() or flush() failed, with the file name. A missing file is no failure.
    QString errorString() const { return m_errorString; }

private:
    struct Line {
        QByteArray text;       // the line without its line end
        qint32 equals = -1;    // offset of the "=" of a key line; -1 for any other line
        quint32 hash : 31 = 0; // of the folded key name
        quint32 first : 1 = 0; // the first key line of its name in the section: the one that counts
    };

    // The key index of a section: open addressing over its lines, eight bytes a key, so that a
    // list of a hundred thousand rows stays compact and a lookup touches little memory.
    struct IndexEntry {
        quint32 hash = 0;
        quint32 line = 0; // index into lines + 1; 0 marks a free entry
    };

    struct Section {
        QString name;
        QByteArray header; // the section line as read; empty for a section made here
        QList<Line> lines; // up to and including the last key line
        QList<Line> tail;  // what follows the last key: blank lines, comments
        QList<IndexEntry> index;
        qsizetype indexed = 0; // entries taken in index
        // Lines from here on are keys written since the index was last brought up to date. A
        // save writes long lists of new keys; indexing them in one pass when they are next looked
        // up costs far less than one jump into a large index for each.
        qsizetype settled = 0;
        // The line last read or written. Files are read and written mostly in their own order,
        // so the next key is usually close by, and finding it there spares a jump into the index.
        qsizetype cursor = -1;
        bool erased = false;
    };

    // A hash value that tells a fresh entry from one already set, with one lookup.
    struct Slot {
        qsizetype index = -1;
    };

    static void buildIndex(Section& section);
    static void settle(Section& section);
    Section* findSection(const QString& name) const;
    void finishParse();

    QString m_fileName;
    QString m_errorString;
    qint64 m_sizeLimit = 0;
    FileReader::Result m_read; // how the last reload went; its bytes are moved into m_source
    // Lines the engine has not changed point into this buffer instead of holding copies.
    QByteArray m_source;
    QList<Line> m_preamble; // lines before the first section, which belong to none
    // Reading settles keys written before it and moves the cursor, hence mutable: reads are no
    // more safe than writes from several threads at once.
    mutable QList<Section> m_sections;
    QHash<QByteArray, Slot> m_sectionIndex; // folded name -> index into m_sections
};

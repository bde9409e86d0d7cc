/*
 * Pins down how an INI file in Big5 is parsed, changed in memory and saved, down to the single
 * byte where that matters. Many tests parse a literal, read or change it by section and key, and
 * compare the values or the bytes it gives back, often parsing those bytes again to show that
 * nothing is lost. Changes stay in memory until flush writes them to the object's path, and a
 * failed flush must keep both the old file and the unsaved content. Tests that lower the process's
 * file size limit or a folder's permissions restore them before they check anything, since a
 * failed check may end the test.
 */
#include "files/IniFile.h"

#include "base/Big5.h"
#include "support/FailingDevice.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

IniFile iniOf(const QByteArray& text) {
    return IniFile::fromBytes(text);
}

QByteArray big5(const QString& text) {
    return Big5::encode(text);
}

// A file that can't be opened gives the same empty bytes as an empty file, so compare the result
// with content that is not empty.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, not the test that called it, though the test still
// counts as failed. The macro also needs the helper to return void.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(IniFile, ReadsValuesAsTheWindowsProfileReaderDoes) {
    struct Case {
        QByteArray line;
        QString expected;
    };
    // This default can't be mistaken for a value, so a key that is absent is told from one that is
    // present but empty.
    const QString missing = QStringLiteral("<default>");
    const Case cases[] = {
        {"K=1.0", QStringLiteral("1.0")},
        {"K= 1.0", QStringLiteral("1.0")},            // a blank after "=" is dropped
        {"K=\t1.0 \t", QStringLiteral("1.0")},        // tabs count as blanks
        {"  K  =  1.0  ", QStringLiteral("1.0")},     // blanks around the key name too
        {"K=\"1.0\"", QStringLiteral("1.0")},         // one pair of double quotes
        {"K='1.0'", QStringLiteral("1.0")},           // or of single quotes
        {"K= \"1.0\" ", QStringLiteral("1.0")},       // blanks go first, then the quotes
        {"K=\" 1.0\"", QStringLiteral(" 1.0")},       // a blank inside the quotes stays
        {"K=\"\"1.0\"\"", QStringLiteral("\"1.0\"")}, // only one pair
        {"K=\"1.0'", QStringLiteral("\"1.0'")},       // quotes that do not pair stay
        {"K=\"1.0", QStringLiteral("\"1.0")},
        {"K=\"", QStringLiteral("\"")},
        {"K=\"\"", QString()},
        {"K=", QString()},                          // present but empty: not the default
        {"K=a=b", QStringLiteral("a=b")},           // the first "=" splits
        {"K=1 ; more", QStringLiteral("1 ; more")}, // no comments after a value
        {"k=lower", QStringLiteral("lower")},       // key names match without regard to case
        {"K=" + big5(QStringLiteral("許功蓋")), QStringLiteral("許功蓋")},
        {"=x", missing}, // a key with no name is none of ours
        {";K=commented", missing},
        {"K", missing}, // no "=": not a key
        {"KEY=other", missing},
    };
    for (const Case& c : cases) {
        // Each line is parsed on its own as the whole content of one section, so no case can be
        // helped by a key from another.
        const IniFile ini = iniOf("[S]\r\n" + c.line + "\r\n");
        EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("K"), missing), c.expected)
            << c.line.toStdString();
    }
}

TEST(IniFile, ReturnsLongValuesWhole) {
    // Windows cut values at 2047 bytes; a long filing reason must come back whole.
    const QString reason = QString(2500, QChar(0x4E2D)); // 中, two bytes each: 5000 bytes
    IniFile ini;
    ini.writeString(QStringLiteral("APPROVE_CASE"), QStringLiteral("APPRVRSP"), reason);
    const IniFile again = iniOf(ini.toBytes());
    EXPECT_EQ(again.readString(QStringLiteral("APPROVE_CASE"), QStringLiteral("APPRVRSP")), reason);

    // The file ends its lines with LF alone here, and the value is a full MiB on one line.
    const QByteArray megabyte(1 << 20, 'x');
    const IniFile big = iniOf("[S]\nK=" + megabyte + "\n");
    EXPECT_EQ(big.readString(QStringLiteral("S"), QStringLiteral("K")).size(), megabyte.size());
}

TEST(IniFile, ComparesNamesWithoutRegardToCase) {
    IniFile ini =
        iniOf("[Apply_Data]\r\nCompanyId=12345678\r\n" + big5(QStringLiteral("[ＡＢ]")) + "\r\nx=1\r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("APPLY_DATA"), QStringLiteral("COMPANYID")),
              QStringLiteral("12345678"));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("apply_data")));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("APPLY_data"), QStringLiteral("companyid")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("APPLY_DATA"), QStringLiteral("COMPANY")));
    // Full-width letters have case too, and Windows folds them as well.
    EXPECT_EQ(ini.readString(QStringLiteral("ａｂ"), QStringLiteral("X")), QStringLiteral("1"));

    // Writing under another spelling changes the value in place and keeps the file's spelling.
    ini.writeString(QStringLiteral("APPLY_DATA"), QStringLiteral("COMPANYID"), QStringLiteral("87654321"));
    EXPECT_TRUE(ini.toBytes().startsWith("[Apply_Data]\r\nCompanyId=87654321\r\n"));
    EXPECT_EQ(ini.readSections(), (QStringList{QStringLiteral("Apply_Data"), QStringLiteral("ＡＢ")}));
}

// Parsing has to go by characters and not by bytes, both when it folds case and when it looks for
// the end of a section line.
TEST(IniFile, TellsBig5CharactersFromTheAsciiLettersInsideThem) {
    // The second byte of a Big5 character can be an ASCII letter or "]". A4 41 and A4 61 are two
    // different characters, not one name in two cases, and A5 5D closes no section.
    const QByteArray a441("\xA4\x41"), a461("\xA4\x61"), a55d("\xA5\x5D");
    // Makes sure the two byte pairs really decode to different characters, without which the rest
    // would prove nothing.
    ASSERT_NE(Big5::decode(a441), Big5::decode(a461));
    // The third header has no closing bracket, as its last byte is half of a character. It opens
    // no section, so its key falls to the section before, where an earlier K already counts.
    const IniFile ini =
        iniOf("[" + a441 + "]\nK=upper\n[" + a461 + "]\nK=lower\n[X" + a55d + "\nK=in lower\n");
    EXPECT_EQ(ini.readSections().size(), 2);
    EXPECT_EQ(ini.readString(Big5::decode(a441), QStringLiteral("K")), QStringLiteral("upper"));
    EXPECT_EQ(ini.readString(Big5::decode(a461), QStringLiteral("K")), QStringLiteral("lower"));
    // Looks for the name a reader of single bytes would have made: X and the lone lead byte before
    // the false bracket.
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("X") + Big5::decode(a55d.left(1))));
}

// A second key of the same name is kept in the file but is hidden from reading and from the list
// of keys.
TEST(IniFile, KeepsEachKeyOnceTheFirstOneCounting) {
    IniFile ini = iniOf("[S]\r\nK=first\r\nA=1\r\nk=second\r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("first"));
    EXPECT_EQ(ini.readSection(QStringLiteral("S")), (QStringList{QStringLiteral("K"), QStringLiteral("A")}));

    ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("new"));
    // The write goes to the line that is read. Were the hidden second line changed instead, the
    // new value would be lost on the next read.
    EXPECT_EQ(ini.toBytes(), QByteArray("[S]\r\nK=new\r\nA=1\r\nk=second\r\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("new"));
}

TEST(IniFile, TreatsARepeatedSectionAsOne) {
    // A file holds each section once; a second header continues the first, so erasing the
    // section leaves none of it behind to be read later.
    IniFile ini = iniOf("[A]\nx=1\n[B]\ny=2\n[a]\nx=ignored\nz=3\n");
    // The first header's spelling names the joined section, so "[a]" does not show up beside "A".
    EXPECT_EQ(ini.readSections(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("z")), QStringLiteral("3"));
    ini.eraseSection(QStringLiteral("A"));
    // Both pieces of the section are gone although another section stood between them.
    EXPECT_EQ(ini.toBytes(), QByteArray("[B]\r\ny=2\r\n"));
}

TEST(IniFile, KeepsLinesItDoesNotUnderstand) {
    // Any line end is read; every line comes back as it was, with CR LF after it. A section line
    // without "]" opens no section: its keys stay with the section before it.
    const QByteArray text = "; leading comment\rstray=before any section\n"
                            "[A] trailing text\r\n"
                            "  k = v  \n"
                            "no equals sign\r"
                            "[BROKEN\n"
                            "after=broken\n"
                            "\n"
                            "; about B\n"
                            "[B]\n"
                            "bad\xFF\xB0=\xB0\n"
                            "last=no line end";
    IniFile ini = iniOf(text);
    // The order of the replacements matters: CR LF must first become LF, or the next step would
    // turn its CR into a second line end. Only then are all line ends made CR LF, and one is added
    // for the last line, which had none.
    QByteArray expected = text;
    expected.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n").append("\r\n");
    EXPECT_EQ(ini.toBytes(), expected);

    // Text behind the closing bracket does not spoil a header, so "[A] trailing text" opens A. The
    // key before the first header belongs to no section.
    EXPECT_EQ(ini.readSections(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("BROKEN")));
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("after")), QStringLiteral("broken"));
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_EQ(ini.readString(QStringLiteral("B"), QStringLiteral("last")), QStringLiteral("no line end"));
    // Only lines with an equals sign that are not comments are listed, in the order of the file.
    EXPECT_EQ(ini.readSectionValues(QStringLiteral("A")),
              (QList<std::pair<QString, QString>>{{QStringLiteral("k"), QStringLiteral("v")},
                                                  {QStringLiteral("after"), QStringLiteral("broken")}}));
}

// Starts from a file with blank and comment lines, because these decide where a new key may go.
TEST(IniFile, WritesInPlaceAfterTheLastKeyOrInANewSection) {
    IniFile ini = iniOf("[A]\r\nx=1\r\ny=2\r\n\r\n; about B\r\n[B]\r\n; empty\r\n");
    // The blanks are written as given; reading strips them again, as the last check of this test
    // shows.
    ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral(" 10 "));
    // The new key goes right behind y=2 and not to the end of the section, where it would stand
    // below the comment that introduces B.
    ini.writeString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3"));
    // B has no key yet, so its first one goes directly under the header, above the comment.
    ini.writeString(QStringLiteral("B"), QStringLiteral("w"), QStringLiteral("4"));
    ini.writeString(QStringLiteral("C"), QStringLiteral("v"), QStringLiteral("中文"));
    // A line end inside a value would start a new line in the file, so CR and LF are each replaced
    // by a blank.
    ini.writeString(QStringLiteral("C"), QStringLiteral("line"), QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(ini.toBytes(), "[A]\r\nx= 10 \r\ny=2\r\nz=3\r\n\r\n; about B\r\n"
                             "[B]\r\nw=4\r\n; empty\r\n"
                             "[C]\r\nv=" +
                                 big5(QStringLiteral("中文")) + "\r\nline=one  two\r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("10"));
}

// Reads and writes jump between the start and the end of a long section, so a search that begins
// at the place last used must still find keys standing before it. Missing one would add the key a
// second time.
TEST(IniFile, WritesAKeyOnceWhereverTheCursorIs) {
    QByteArray text = "[S]\r\nA=1\r\n";
    for (int i = 0; i < 40; ++i)
        text += "F" + QByteArray::number(i) + "=f\r\n";
    IniFile ini = iniOf(text + "Z=26\r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("Z")), QStringLiteral("26")); // far from A
    // The read before this went to the end of the section, while this key is its first one, in
    // another case.
    ini.writeString(QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("new"));
    ini.writeString(QStringLiteral("S"), QStringLiteral("N1"), QStringLiteral("x"));
    ini.writeString(QStringLiteral("S"), QStringLiteral("N2"), QStringLiteral("y"));
    for (int i = 0; i < 40; ++i)
        ini.writeString(QStringLiteral("S"), QStringLiteral("G%1").arg(i), QStringLiteral("g"));
    // N1 now lies 41 keys back, behind N2 and the forty G keys; the write must find it and not
    // append a new one.
    ini.writeString(QStringLiteral("S"), QStringLiteral("n1"), QStringLiteral("z"));
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("N1")), QStringLiteral("z"));
    const QByteArray saved = ini.toBytes();
    EXPECT_TRUE(saved.startsWith("[S]\r\nA=new\r\nF0=f\r\n"));
    EXPECT_EQ(saved.count("N1="), 1);
    EXPECT_TRUE(saved.contains("Z=26\r\nN1=z\r\nN2=y\r\nG0=g\r\n"));
    // A, forty F keys, Z, the two N keys and forty G keys make 84.
    EXPECT_EQ(ini.readSection(QStringLiteral("S")).size(), 1 + 40 + 1 + 2 + 40);

    // A long list written without a read in between, then a key of it written again.
    IniFile list;
    const QString premises = QStringLiteral("FACTORY_DATA");
    for (int i = 1; i <= 10000; ++i)
        list.writeString(premises, QStringLiteral("FACTORY_N%1").arg(i), QStringLiteral("a%1").arg(i));
    // The key written first is asked for when 9999 others have followed it.
    list.writeString(premises, QStringLiteral("factory_n1"), QStringLiteral("again"));
    EXPECT_EQ(list.readString(premises, QStringLiteral("FACTORY_N1")), QStringLiteral("again"));
    EXPECT_EQ(list.readString(premises, QStringLiteral("FACTORY_N9999")), QStringLiteral("a9999"));
    EXPECT_EQ(list.readSection(premises).size(), 10000);
}

// Random writes, reads and erasures against the plainest model of a profile file: ordered
// sections of ordered keys, names compared without case.
TEST(IniFile, BehavesLikeAListOfListsUnderRandomChanges) {
    // Does everything by a plain search from the front, which is slow but easy to believe.
    struct Model {
        QList<std::pair<QString, QList<std::pair<QString, QString>>>> sections;
        // Returns a pointer into the list, or null if there is no such section. Adding or removing
        // sections makes it invalid, so it is fetched anew in each step.
        auto* section(const QString& name) {
            for (auto& s : sections)
                if (s.first.compare(name, Qt::CaseInsensitive) == 0) return &s;
            return static_cast<std::pair<QString, QList<std::pair<QString, QString>>>*>(nullptr);
        }
    };
    // The fixed seed repeats the same sequence in every run, so the step number printed by a
    // failure can be reached again.
    QRandomGenerator random(42);
    const QStringList sectionNames{QStringLiteral("FACTORY_DATA"), QStringLiteral("Cert_Data"),
                                   QStringLiteral("S")};
    // About one key in three is in lower case, so the same key keeps turning up in both spellings.
    auto keyName = [&random]() {
        // Few enough keys that writes often land near the last one, many enough that they do not always.
        const int n = int(random.bounded(40));
        QString key = QStringLiteral("FACTORY_N%1").arg(n);
        return random.bounded(3) == 0 ? key.toLower() : key;
    };
    IniFile ini = iniOf("[S]\r\nFACTORY_N1=parsed\r\nfactory_n1=shadowed\r\n; note\r\n");
    Model model;
    // The model gets only the first of the two equal keys, since the second must not be seen by
    // any read.
    model.sections.append({QStringLiteral("S"), {{QStringLiteral("FACTORY_N1"), QStringLiteral("parsed")}}});

    for (int step = 0; step < 20000; ++step) {
        const QString section = sectionNames.at(int(random.bounded(qsizetype(3))));
        const QString key = keyName();
        // Of 100 steps about 75 write, 23 read and 2 erase, so sections grow to a good size before
        // they vanish and are made again.
        const int op = int(random.bounded(100));
        if (op < 75) {
            // The step number makes each written value different, so a stale value can't pass for
            // the current one.
            const QString value = QString::number(step);
            ini.writeString(section, key, value);
            auto* s = model.section(section);
            if (!s) {
                model.sections.append({section, {}});
                s = &model.sections.last();
            }
            auto it = std::find_if(s->second.begin(), s->second.end(), [&](const auto& kv) {
                return kv.first.compare(key, Qt::CaseInsensitive) == 0;
            });
            // A new key goes to the end, while a known one keeps its place and the spelling it was
            // first written with.
            if (it == s->second.end())
                s->second.append({key, value});
            else
                it->second = value;
        } else if (op < 98) {
            const auto* s = model.section(section);
            // Stays "-" if the section or the key is missing, which is also the default given to
            // the read below.
            QString expected = QStringLiteral("-");
            if (s)
                for (const auto& [k, v] : s->second)
                    if (k.compare(key, Qt::CaseInsensitive) == 0) {
                        expected = v;
                        break;
                    }
            ASSERT_EQ(ini.readString(section, key, QStringLiteral("-")), expected) << step;
        } else {
            ini.eraseSection(section);
            model.sections.removeIf(
                [&](const auto& s) { return s.first.compare(section, Qt::CaseInsensitive) == 0; });
        }
        // Parsing the saved text throws away whatever the object remembered beside its content.
        // With 20000 steps this happens 21 times, the first at step 0.
        if (step % 997 == 0) ini = iniOf(ini.toBytes()); // and again from the saved text
    }
    // The reads above compare single values; this also compares the order and the spelling of all
    // names that are left.
    QList<std::pair<QString, QList<std::pair<QString, QString>>>> actual;
    for (const QString& name : ini.readSections())
        actual.append({name, ini.readSectionValues(name)});
    EXPECT_EQ(actual, model.sections);
}

TEST(IniFile, ErasesASectionWithItsKeys) {
    IniFile ini =
        iniOf("[VERSION]\r\nVer=1.0\r\n[APPLY_KIND]\r\nKIND=1\r\n; note\r\n[CERT_DATA]\r\nCERT_COUNT=0\r\n");
    // The comment inside the section goes with it, and a name that isn't there changes nothing.
    ini.eraseSection(QStringLiteral("apply_kind"));
    ini.eraseSection(QStringLiteral("NOT_THERE"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("APPLY_KIND")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("APPLY_KIND"), QStringLiteral("KIND")));
    EXPECT_EQ(ini.readString(QStringLiteral("APPLY_KIND"), QStringLiteral("KIND"), QStringLiteral("0")),
              QStringLiteral("0"));

    // Written anew, it comes at the end of the file.
    ini.writeString(QStringLiteral("APPLY_KIND"), QStringLiteral("KIND"), QStringLiteral("5"));
    EXPECT_EQ(
        ini.toBytes(),
        QByteArray("[VERSION]\r\nVer=1.0\r\n[CERT_DATA]\r\nCERT_COUNT=0\r\n[APPLY_KIND]\r\nKIND=5\r\n"));
}

TEST(IniFile, SavesBig5WithCrLfAndReadsItBack) {
    // Goes through a real file, with the writing object gone before the bytes are looked at.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TWRPT000.KVR"));
    {
        IniFile ini(path); // missing: empty, and saving creates it
        EXPECT_TRUE(ini.readSections().isEmpty());
        ini.writeString(QStringLiteral("VERSION"), QStringLiteral("Ver"), QStringLiteral("1.0"));
        ini.writeString(QStringLiteral("APPLY_DATA"), QStringLiteral("NAMECHINESE"),
                        QStringLiteral("台灣許功蓋股份有限公司"));
        ASSERT_TRUE(ini.flush()) << ini.errorString().toStdString();
    }
    const QByteArray onDisk = readAll(path);
    // The eleven characters take two bytes each. Three of them end in 5C, the backslash, which
    // must be written as it is and not escaped.
    EXPECT_EQ(
        onDisk,
        "[VERSION]\r\nVer=1.0\r\n[APPLY_DATA]\r\nNAMECHINESE=" +
            QByteArray(
                "\xA5\x78\xC6\x57\xB3\x5C\xA5\x5C\xBB\x5C\xAA\xD1\xA5\xF7\xA6\xB3\xAD\xAD\xA4\xBD\xA5\x71") +
            "\r\n");
    const IniFile again(path);
    EXPECT_EQ(again.readString(QStringLiteral("APPLY_DATA"), QStringLiteral("NAMECHINESE")),
              QStringLiteral("台灣許功蓋股份有限公司"));
    EXPECT_TRUE(again.errorString().isEmpty());
}

// A save that breaks off must not touch the file it was to replace.
TEST(IniFile, FailedSaveLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KVR5501.ini"));
    const QByteArray old = "[DATA_COUNT]\r\nTotal=1\r\n";
    writeAll(path, old);

    IniFile ini(path);
    // Far more than the limit set below, so the save can't finish.
    ini.writeString(QStringLiteral("APPLY_DATA1"), QStringLiteral("Company"),
                    QString(100000, QLatin1Char('x')));

    // A disk that fills up half-way: the process may write no file beyond 4 KiB.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing beyond the limit sends SIGXFSZ, which would end the whole test program. When it is
    // ignored, the write just fails with an error, as on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the process can raise it again
    // without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Nothing but the save runs under the limit, and the result is checked later, because the
    // test's own output could be cut off as well.
    const bool saved1 = ini.flush();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved1);
    EXPECT_TRUE(ini.errorString().contains(QDir::toNativeSeparators(path)))
        << ini.errorString().toStdString();
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("KVR5501.ini")}); // no temporary left

    // The content is still there to be saved once there is room again.
    EXPECT_TRUE(ini.flush());
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("APPLY_DATA1"), QStringLiteral("Company")).size(),
              100000);
}

TEST(IniFile, FailedSaveReportsTheFileName) {
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("plain")), "not a folder");
    // A folder that cannot be made: its parent is a plain file. Holds even for root.
    const QString impossible = dir.filePath(QStringLiteral("plain/QORNCFG.ini"));
    IniFile ini(impossible);
    ini.writeString(QStringLiteral("APServer"), QStringLiteral("apserver1"), QStringLiteral("host"));
    // The program may try to make the missing folder, but a plain file stands in its place and
    // must come out unchanged.
    EXPECT_FALSE(ini.flush());
    EXPECT_TRUE(ini.errorString().startsWith(QDir::toNativeSeparators(impossible)))
        << ini.errorString().toStdString();
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("plain"))), QByteArray("not a folder"));

    // An object made without a path has nowhere to save to and says so by returning false.
    EXPECT_FALSE(IniFile().flush());
}

TEST(IniFile, FailedSaveIntoAReadOnlyFolder) {
    // Permission bits do not hold root back, so the save would succeed and the test would fail.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.KVR"));
    writeAll(path, "[VERSION]\r\nVer=1.0\r\n");
    IniFile ini(path);
    ini.writeString(QStringLiteral("VERSION"), QStringLiteral("Ver"), QStringLiteral("2.0"));
    // The file itself stays writable; what is taken away is the right to create or rename anything
    // in its folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool saved = ini.flush();
    // Given back before the checks, so that the temporary folder can be removed whatever they say.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_EQ(readAll(path), QByteArray("[VERSION]\r\nVer=1.0\r\n"));
}

TEST(IniFile, WriterReportsADeviceThatStopsTakingBytes) {
    IniFile ini;
    for (int i = 1; i <= 1000; ++i)
        ini.writeString(QStringLiteral("SERIAL_DATA"), QStringLiteral("SERIAL_S%1").arg(i),
                        QStringLiteral("MODEL-%1").arg(i));
    const QByteArray whole = ini.toBytes();

    // Room for nothing, for a part, and for all but the last byte; even that one byte must not be
    // lost silently.
    for (const qint64 capacity : {qint64(0), qint64(100), whole.size() - 1}) {
        FailingDevice device(capacity);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        QString error;
        EXPECT_FALSE(ini.write(device, &error)) << capacity;
        EXPECT_FALSE(error.isEmpty());
    }
    // With exactly enough room it succeeds, so the failures above come from the lack of space
    // alone.
    FailingDevice roomy(whole.size());
    ASSERT_TRUE(roomy.open(QIODevice::WriteOnly));
    EXPECT_TRUE(ini.write(roomy));
    EXPECT_EQ(roomy.data(), whole);

    // On Linux every write to this device fails as if the disk were full. QFile buffers what it is
    // given, so the error may come only when the buffer is emptied, and it has to be reported all
    // the same. Where the device can't be opened, this part is left out.
    QFile full(QStringLiteral("/dev/full"));
    if (full.open(QIODevice::WriteOnly)) {
        QString error;
        EXPECT_FALSE(ini.write(full, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(IniFile, ReloadDropsChangesAndReportsAnUnreadableFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KVR5501.ini"));
    writeAll(path, "[DATA_COUNT]\r\nTotal=1\r\n");
    IniFile ini(path);
    ini.writeString(QStringLiteral("DATA_COUNT"), QStringLiteral("Total"), QStringLiteral("2"));
    writeAll(path, "[DATA_COUNT]\r\nTotal=7\r\n"); // another copy of the program saved meanwhile
    // The unsaved 2 is given up for what is on the disk now.
    EXPECT_TRUE(ini.reload());
    EXPECT_EQ(ini.readString(QStringLiteral("DATA_COUNT"), QStringLiteral("Total")), QStringLiteral("7"));

    // A folder exists under this path but can't be read as a file: the object is empty and carries
    // an error text.
    IniFile folder(dir.path());
    EXPECT_FALSE(folder.errorString().isEmpty());
    EXPECT_TRUE(folder.readSections().isEmpty());
}

TEST(IniFile, SurvivesGarbage) {
    QRandomGenerator random(20240601);
    QList<QByteArray> inputs;
    for (int n = 0; n < 50; ++n) {
        // From 1 to 3999 bytes, filled in by the loop below.
        QByteArray bytes(int(random.bounded(1, 4000)), Qt::Uninitialized);
        // Mostly the characters that mean something in the file, so the parser sees structure.
        static const char alphabet[] = "[]=;\"' \t\r\nAbK\xA4\x5D\xB0\xFF";
        // About a quarter of the bytes are arbitrary and the rest come from the alphabet; the 1 is
        // taken off its size to leave out the closing zero of the literal.
        for (char& c : bytes)
            c = random.bounded(4) == 0 ? char(random.bounded(256))
                                       : alphabet[random.bounded(int(sizeof alphabet) - 1)];
        inputs.append(bytes);
    }
    // The length is given because the text would otherwise end at its first zero byte.
    inputs.append(QByteArray("\0\0[\0]\0=\0\r\n\0", 12));
    inputs.append(QByteArray("[S]\r\nK=\xB0")); // a Big5 character cut in half at the end
    // These last ones are about size: a million empty lines, one very long header, and many
    // sections that keep coming back.
    inputs.append(QByteArray(1000000, '\n'));
    inputs.append(QByteArray(200000, '[') + "]");
    QByteArray manySections;
    // The 100000 headers carry only 5000 names, so each section is continued 19 times and ends up
    // with 20 keys.
    for (int i = 0; i < 100000; ++i)
        manySections += "[S" + QByteArray::number(i % 5000) + "]\nK" + QByteArray::number(i) + "=v\n";
    inputs.append(manySections);

    for (const QByteArray& bytes : inputs) {
        // The result of the reads does not matter here; they only have to get through whatever was
        // parsed.
        IniFile ini = iniOf(bytes);
        for (const QString& section : ini.readSections())
            ini.readSectionValues(section);
        // What was read survives a save unchanged.
        const QByteArray saved = ini.toBytes();
        // The first save may differ from the input, whose line ends become CR LF. From then on
        // parsing and saving must give the same bytes.
        const IniFile again = iniOf(saved);
        EXPECT_EQ(again.readSections(), ini.readSections());
        EXPECT_EQ(again.toBytes(), saved);
        // Even among garbage a written value must be found again, also when the input already had
        // an S or a K.
        ini.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("ok"));
        EXPECT_EQ(iniOf(ini.toBytes()).readString(QStringLiteral("S"), QStringLiteral("K")),
                  QStringLiteral("ok"));
    }
    const IniFile many = iniOf(manySections);
    EXPECT_EQ(many.readSections().size(), 5000);
    // 99999 leaves 4999 when divided by 5000, so the very last key belongs to S4999, in the last
    // of the pieces joined to it.
    EXPECT_EQ(many.readString(QStringLiteral("S4999"), QStringLiteral("K99999")), QStringLiteral("v"));
}

} // namespace

// Arbitrary bytes into the INI engine: parse them, read everything back, change a little, write
// the file out and parse that again. Beyond not crashing or hanging, what was read must survive a
// save unchanged, since every save of an application rewrites the whole file.
//
// Built by scripts/fuzz.sh; the unit tests include this file to replay the inputs kept under
// tests/data/fuzz-regressions/ini/, with KVR_FUZZ_ENTRY and KVR_FUZZ_CHECK defined their way.

#include "files/IniFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzTarget.h"

namespace {

using Content = QList<std::pair<QString, QList<std::pair<QString, QString>>>>;

Content contentOf(const IniFile& ini) {
    Content content;
    for (const QString& section : ini.readSections())
        content.append({section, ini.readSectionValues(section)});
    return content;
}

void checkReadable(const IniFile& ini) {
    for (const auto& [section, values] : contentOf(ini)) {
        KVR_FUZZ_CHECK(ini.sectionExists(section));
        KVR_FUZZ_CHECK(ini.readSection(section).size() == values.size());
        for (const auto& [key, value] : values) {
            KVR_FUZZ_CHECK(ini.valueExists(section, key));
            KVR_FUZZ_CHECK(ini.readString(section, key, QStringLiteral("\x01missing")) == value);
        }
    }
}

// Saving and reading again gives what was there, and a second save changes no byte.
void checkRoundTrip(const IniFile& ini) {
    const QByteArray saved = ini.toBytes();
    const IniFile again = IniFile::fromBytes(saved);
    KVR_FUZZ_CHECK(contentOf(again) == contentOf(ini));
    KVR_FUZZ_CHECK(again.toBytes() == saved);
}

bool sameName(const QString& a, const QString& b) {
    auto fold = [](QString name) {
        while (name.startsWith(u' ') || name.startsWith(u'\t'))
            name.remove(0, 1);
        while (name.endsWith(u' ') || name.endsWith(u'\t'))
            name.chop(1);
        return name.toCaseFolded();
    };
    return fold(a) == fold(b);
}

// The tail of the input read as a script of writes, reads and erasures, applied to the file and
// to the plainest model of it: ordered sections of ordered keys.
void runScript(IniFile& ini, const QByteArray& script) {
    Content model = contentOf(ini);
    auto findSection = [&model](const QString& name) -> qsizetype {
        for (qsizetype i = 0; i < model.size(); ++i)
            if (sameName(model[i].first, name)) return i;
        return -1;
    };
    static const char* const sectionNames[] = {"S", "fuzz"};
    for (qsizetype step = 0; step < script.size(); ++step) {
        const auto b = static_cast<unsigned char>(script[step]);
        const QString section = QString::fromLatin1(sectionNames[(b >> 2) & 1]);
        const QString key = QStringLiteral("%1%2").arg((b & 0x80) ? u'k' : u'K').arg((b >> 3) & 15);
        const qsizetype at = findSection(section);
        switch (b & 3) {
        case 0:
        case 1: {
            const QString value = QStringLiteral("w%1").arg(step);
            ini.writeString(section, key, value);
            if (at < 0) {
                model.append({section, {{key, value}}});
                break;
            }
            auto& values = model[at].second;
            const auto it = std::find_if(values.begin(), values.end(),
                                         [&](const auto& kv) { return sameName(kv.first, key); });
            if (it == values.end())
                values.append({key, value});
            else
                it->second = value;
            break;
        }
        case 2: {
            QString expected = QStringLiteral("\x01missing");
            if (at >= 0)
                for (const auto& [k, v] : model[at].second)
                    if (sameName(k, key)) {
                        expected = v;
                        break;
                    }
            KVR_FUZZ_CHECK(ini.readString(section, key, QStringLiteral("\x01missing")) == expected);
            break;
        }
        default:
            if ((b & 0x70) != 0x70) break; // erasing is rarer than the rest
            ini.eraseSection(section);
            if (at >= 0) model.removeAt(at);
        }
    }
    KVR_FUZZ_CHECK(contentOf(ini) == model);
}

} // namespace

KVR_FUZZ_ENTRY(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile ini = IniFile::fromBytes(bytes);
    checkReadable(ini);
    checkRoundTrip(ini);

    const QStringList sections = ini.readSections();
    const QString value = QStringLiteral("v%1").arg(size);
    if (!sections.isEmpty()) {
        // In place, under whatever name the file gave the first key.
        const QStringList keys = ini.readSection(sections.first());
        const QString key = keys.isEmpty() ? QStringLiteral("FUZZ_KEY") : keys.first();
        ini.writeString(sections.first(), key, value);
        KVR_FUZZ_CHECK(ini.readString(sections.first(), key) == value);
        ini.eraseSection(sections.last());
        KVR_FUZZ_CHECK(!ini.sectionExists(sections.last()));
    }
    ini.writeString(QStringLiteral("FUZZ"), QStringLiteral("COUNT"), value);
    ini.writeString(QStringLiteral("FUZZ"), QStringLiteral("TEXT"), QStringLiteral("中文 \"quoted\""));
    KVR_FUZZ_CHECK(ini.readString(QStringLiteral("fuzz"), QStringLiteral("count")) == value);
    checkReadable(ini);
    checkRoundTrip(ini);

    runScript(ini, bytes.right(256));
    checkReadable(ini);
    checkRoundTrip(ini);
    return 0;
}

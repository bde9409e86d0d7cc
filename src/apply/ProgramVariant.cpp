/*
 * Keeps the running variant and its certificate prefix as two process-wide strings, KVR5501 and CI
 * until a setter replaces them, and derives the placeholder and its length from the prefix at each
 * call. The two are set separately, so a new id leaves the prefix as it was.
 */
#include "apply/ProgramVariant.h"

namespace Program {
namespace {
QString& programId() {
    static QString id = QStringLiteral("KVR5501");
    return id;
}
QString& certPrefix() {
    static QString prefix = QStringLiteral("CI");
    return prefix;
}
} // namespace

QString variantFromFileName(const QString& fileName) {
    // A missing separator gives -1, so a name without folders is searched from position 0.
    const qsizetype cut = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    return fileName.mid(cut + 1).contains(QStringLiteral("KVR5502"), Qt::CaseSensitive) ? QStringLiteral("KVR5502")
                                                                                          : QStringLiteral("KVR5501");
}

QString ProgramId() { return programId(); }
QString CertPrefix() { return certPrefix(); }
bool isVoluntary() { return programId() == QLatin1String("KVR5502"); }

void setProgramId(const QString& id) { programId() = id; }
void setCertPrefix(const QString& prefix) { certPrefix() = prefix; }

QString certificatePlaceholder() { return certPrefix() + QString(12, QLatin1Char(' ')); }
int certificateMaxLength() { return static_cast<int>(certPrefix().size()) + 12; }

} // namespace Program

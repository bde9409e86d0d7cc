/*
 * Picks one of two variant names by searching the last component of a path, whichever slash style
 * separates it.
 */
#include "app/Variant.h"

QString variantFromFileName(const QString& fileName) {
    // Without a separator both searches give -1, so the name starts at 0 and the whole text is
    // kept.
    const qsizetype cut =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const QString name = fileName.mid(cut + 1);
    return name.contains(QStringLiteral("KVR5502"), Qt::CaseSensitive) ? QStringLiteral("KVR5502")
                                                                         : QStringLiteral("KVR5501");
}

#include "base/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

QString mingFaceName() { return QStringLiteral("AR PL UMing TW"); }
QString kaiFaceName() { return QStringLiteral("AR PL UKai TW"); }

void installFontSubstitutions() {
    const QStringList ming{mingFaceName(), QStringLiteral("AR PL UMing HK"), QStringLiteral("Noto Sans CJK TC")};
    const QStringList kai{kaiFaceName(), QStringLiteral("AR PL UKai HK"), mingFaceName()};
    for (const QString& name : {QStringLiteral("細明體"), QStringLiteral("新細明體"), QStringLiteral("MingLiU"),
                                QStringLiteral("PMingLiU"), QStringLiteral("System")})
        QFont::insertSubstitutions(name, ming);
    for (const QString& name : {QStringLiteral("標楷體"), QStringLiteral("DFKai-SB")})
        QFont::insertSubstitutions(name, kai);
}

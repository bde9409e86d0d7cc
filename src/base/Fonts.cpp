#include "base/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QList>
#include <QStringList>

QString mingFaceName() { return QStringLiteral("AR PL UMing TW"); }
QString kaiFaceName() { return QStringLiteral("AR PL UKai TW"); }
// The Ming face draws l like 1 and 0 like O, a real risk in e-mail addresses and certificate
// numbers. DejaVu Sans Mono has a tailed l, a flagged 1 on a foot, a serifed I and a dotted 0, is
// hinted for the screen, and its ascent holds the Ming glyphs, so mixed lines sit centred in their
// fields. Its letters are 0.6 em wide, a little more than the Ming face's own half-width ones.
QString latinFaceName() { return QStringLiteral("DejaVu Sans Mono"); }

namespace {

struct Stand {
    QStringList names; // the names forms and controls ask for
    QStringList faces; // the installed faces standing in for them, in order
};

const QList<Stand>& stands() {
    static const QList<Stand> table{
        {{QStringLiteral("細明體"), QStringLiteral("新細明體"), QStringLiteral("MingLiU"), QStringLiteral("PMingLiU"),
          QStringLiteral("System")},
         {latinFaceName(), mingFaceName(), QStringLiteral("AR PL UMing HK"), QStringLiteral("Noto Sans CJK TC")}},
        {{QStringLiteral("標楷體"), QStringLiteral("DFKai-SB")},
         {kaiFaceName(), QStringLiteral("AR PL UKai HK"), mingFaceName()}},
    };
    return table;
}

} // namespace

void installFontSubstitutions() {
    for (const Stand& stand : stands())
        for (const QString& name : stand.names) QFont::insertSubstitutions(name, stand.faces);
}

QFont designFont(const QString& family, int points) {
    QFont font(family);
    for (const Stand& stand : stands())
        if (stand.names.contains(family)) font.setFamilies(stand.faces);
    font.setPointSize(points);
    return font;
}

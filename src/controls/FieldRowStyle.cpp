#include "controls/FieldRowStyle.h"

#include "base/Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

int FieldRowStyle::extraLineHeight(const QFont& font) {
    // A font asks for Ming type by a Ming name, or by the faces that stand in for one, the Ming
    // face among them; a font asking for the Latin face alone keeps its own line.
    const QStringList asked = font.families();
    if (!asked.isEmpty() && asked.first() == latinFaceName() && !asked.contains(mingFaceName())) return 0;
    if (QFontInfo(font).family() != latinFaceName()) return 0;
    QFont ming = font;
    ming.setFamilies({mingFaceName()});
    return std::max(0, QFontMetrics(font).height() - QFontMetrics(ming).height());
}

QSize FieldRowStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                      const QWidget* widget) const {
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if ((type == CT_LineEdit || type == CT_ComboBox || type == CT_RadioButton || type == CT_CheckBox) && widget)
        size.rheight() -= extraLineHeight(widget->font());
    return size;
}

#include "controls/FieldRowStyle.h"

#include "base/Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

int FieldRowStyle::extraLineHeight(const QFont& font) {
    if (QFontInfo(font).family() != latinFaceName() || font.family() == latinFaceName()) return 0;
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

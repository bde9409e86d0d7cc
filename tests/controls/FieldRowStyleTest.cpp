// The row height of fields asking for Ming type: the Ming face's line, whatever face stands in
// front of it for Latin letters.

#include "base/Fonts.h"
#include "controls/FieldRowStyle.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

TEST(FieldRowStyle, AMingFieldIsTallerByWhatTheLatinFaceAddsToTheMingLine) {
    for (const char* name : {"細明體", "新細明體", "System"}) {
        for (int points : {9, 10, 12, 14, 16, 20}) {
            const QFont font = designFont(QString::fromUtf8(name), points);
            QFont ming = font;
            ming.setFamilies({mingFaceName()});
            const int expected = std::max(0, QFontMetrics(font).height() - QFontMetrics(ming).height());
            EXPECT_EQ(FieldRowStyle::extraLineHeight(font), expected) << name << " " << points;
        }
    }
    QFont latin = designFont(QStringLiteral("細明體"), 14);
    latin.setFamilies({latinFaceName()});
    EXPECT_EQ(FieldRowStyle::extraLineHeight(latin), 0) << "the Latin face alone keeps its own line";
}

} // namespace

#include "base/Fonts.h"

#include "support/FaceRuns.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <array>
#include <cmath>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The glyph of `c` in `family` at the form's size, drawn on its baseline at a common origin, so
// that two glyphs of one face can be laid over each other.
QImage glyph(const QString& family, QChar c) {
    QFont font(family);
    font.setPixelSize(19);
    font.setStyleStrategy(QFont::NoFontMerging);
    QImage image(40, 40, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(8, 30), QString(c));
    return image;
}

// A glyph's shape with its place and size taken out: the share of ink in each cell of a grid of
// 3 columns and 5 rows laid over its inked box.
std::array<double, 15> shape(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
    std::array<double, 15> cells{};
    std::array<int, 15> pixels{};
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const int cell = (y - box.top()) * 5 / box.height() * 3 + (x - box.left()) * 3 / box.width();
            cells[cell] += 1.0 - qGray(image.pixel(x, y)) / 255.0;
            ++pixels[cell];
        }
    for (int i = 0; i < 15; ++i)
        cells[i] /= std::max(1, pixels[i]);
    return cells;
}

// How unlike two glyphs look: the largest difference of ink between their shapes' cells.
double unlikeness(const QImage& a, const QImage& b) {
    const auto sa = shape(a), sb = shape(b);
    double most = 0;
    for (int i = 0; i < 15; ++i)
        most = std::max(most, std::abs(sa[i] - sb[i]));
    return most;
}

const std::pair<QChar, QChar> kLookAlikes[] = {{u'l', u'1'}, {u'l', u'I'}, {u'1', u'I'}, {u'0', u'O'}};

// Below this two glyphs are told apart only by a close look.
constexpr double kDistinct = 0.35;

} // namespace

TEST(Fonts, LookAlikeLettersAndDigitsDifferInTheLatinFace) {
    ASSERT_TRUE(QFontDatabase::hasFamily(latinFaceName())) << "install fonts-dejavu-core";
    bool mingConfuses = false;
    for (const auto& [a, b] : kLookAlikes) {
        EXPECT_GE(unlikeness(glyph(latinFaceName(), a), glyph(latinFaceName(), b)), kDistinct)
            << QString(a).toStdString() << " and " << QString(b).toStdString();
        mingConfuses |= unlikeness(glyph(mingFaceName(), a), glyph(mingFaceName(), b)) < kDistinct;
    }
    // The measure tells the faces apart: the Ming face's own Latin letters are the ones users mix up.
    EXPECT_TRUE(mingConfuses);
}

TEST(Fonts, EveryMingNameDrawsLatinInTheLatinFaceAndChineseInTheMingFace) {
    const QString mixed = u"臺灣檢驗科技 user1@examp1e.com.tw CI-0O1Il"_s;
    for (const QString& name : {u"細明體"_s, u"新細明體"_s, u"MingLiU"_s, u"PMingLiU"_s, u"System"_s}) {
        for (const int points : {10, 12, 14}) {
            // Asked for by its name, or as the forms' type that names its faces: the same type.
            const QFont byName(name, points);
            const QFont design = designFont(name, points);
            for (const QFont& font : {byName, design}) {
                EXPECT_EQ(facesDrawing(font, mixed, u"臺灣檢驗科技"_s), faces(mingFaceName())) << name.toStdString();
                EXPECT_EQ(facesDrawing(font, mixed, u"user1@examp1e.com.tw CI-0O1Il"_s), faces(latinFaceName()))
                    << name.toStdString();
            }
            const QFontMetrics a(byName), b(design);
            EXPECT_EQ(a.height(), b.height()) << name.toStdString() << points;
            EXPECT_EQ(a.horizontalAdvance(mixed), b.horizontalAdvance(mixed)) << name.toStdString() << points;
        }
    }
    // The Kai type of the printed forms keeps its own face for both.
    for (const QFont& kai : {QFont(u"標楷體"_s, 12), designFont(u"標楷體"_s, 12)}) {
        EXPECT_EQ(facesDrawing(kai, mixed, u"臺灣檢驗科技"_s), faces(kaiFaceName()));
        EXPECT_EQ(facesDrawing(kai, mixed, u"examp1e"_s), faces(kaiFaceName()));
    }
    // A name with no faces standing in for it stays as asked.
    EXPECT_EQ(designFont(latinFaceName(), 12).families(), QStringList{latinFaceName()});
}

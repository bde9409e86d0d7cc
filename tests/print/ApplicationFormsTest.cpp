// The institution and authority application forms on paper: rows at their places, the mode
// frame and fee table, the print-time type sizes, and long values that stay in their room.

#include "base/Big5.h"
#include "print/ApplicationSlots.h"
#include "print/Fills.h"
#include "print/Forms.h"
#include "print/Institutions.h"
#include "print/ReportLayout.h"
#include "support/PageRuns.h"
#include "support/QStringPrinting.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace Report;
namespace S = ApplicationSlots;

constexpr double kTolerance = 0.5; // mm

// Texts of the paper form, at their table position (x < 0: centred on the page).
struct RowCase {
    const char* name;
    std::function<const FormDescription&()> form;
    QString text;
    double x;
    double y;
    double size;
};

const RowCase kRows[] = {
    {"InstitutionTitle", Forms::Tkvr5501_r12, u"商品驗證登錄申請書"_s, -1, 13.5, 18},
    {"InstitutionSubtitle", Forms::Tkvr5501_r12,
     u"Application for the Registration of Product Certification"_s, 54, 20.4, 10},
    {"InstitutionApplicantHeading", Forms::Tkvr5501_r12, u"一、申請人"_s, 10, 32.3, 12},
    {"InstitutionFax", Forms::Tkvr5501_r12, u"傳真號碼："_s, 147, 65.1, 11},
    {"InstitutionPremisesLabel", Forms::Tkvr5501_r12, u"廠    址："_s, 17, 90.8, 11},
    {"InstitutionModeSevenEnglish", Forms::Tkvr5501_r12, u"ModuleⅡ+Ⅳ+Ⅴ+Ⅶ:"_s, 151, 175.2, 8},
    {"InstitutionNewApplication", Forms::Tkvr5501_r12,
     u" (一)新申請案：(申請人代碼：                          )"_s, 24, 179.1, 12},
    {"InstitutionOther", Forms::Tkvr5501_r12, u"5.其他"_s, 40, 220.9, 11},
    {"InstitutionFeeHeading", Forms::Tkvr5501_r12, u"六、應繳費用"_s, 10, 238.1, 12},
    {"InstitutionClerk", Forms::Tkvr5501_r12, u"科（課）長："_s, 93, 271.5, 11},
    {"AuthorityName", Forms::Tkvr5501_r02, Institutions::kAuthorityChinese, -1, 0.3, 18},
    {"AuthorityEnglishName", Forms::Tkvr5501_r02, Institutions::kAuthorityEnglish, -1, 7.7, 8},
    {"AuthorityTitle", Forms::Tkvr5501_r02, u"商品驗證登錄申請書"_s, -1, 16.1, 18},
    {"AuthoritySubtitle", Forms::Tkvr5501_r02,
     u"Application form for the Registration of Product Certification"_s, -1, 22.5, 10},
    {"AuthorityDate", Forms::Tkvr5501_r02, u"申請日期："_s, 17, 26.2, 8},
    {"AuthorityApplicantHeading", Forms::Tkvr5501_r02, u"一、申請人"_s, 10, 33.6, 12},
    {"AuthorityApplicantEnglish", Forms::Tkvr5501_r02, u"Name of Company/Business/Factory"_s, 20, 46.0, 8},
    {"AuthorityContactTelephone", Forms::Tkvr5501_r02, u"電話號碼："_s, 102, 66.4, 11},
    {"AuthorityPremisesHeading", Forms::Tkvr5501_r02, u"二、生產廠場"_s, 10, 75.4, 12},
    {"AuthorityQmsLabel", Forms::Tkvr5501_r02, u"品管證書核發驗證機構："_s, 17, 100.3, 11},
    {"AuthorityProductHeading", Forms::Tkvr5501_r02, u"三、商品名稱"_s, 10, 108.2, 12},
    {"AuthorityLaboratory", Forms::Tkvr5501_r02, u"(六)認可試驗室/國外驗證機構編號："_s, 17, 155.0, 11},
    {"AuthorityModeHeading", Forms::Tkvr5501_r02, u"驗證登錄申請模式"_s, 149, 123.0, 10},
    {"AuthorityModeEnglish", Forms::Tkvr5501_r02, u"registration"_s, 149, 130.0, 8},
    {"AuthorityModeOne", Forms::Tkvr5501_r02, u"模式一"_s, 156, 133.5, 10},
    {"AuthorityKindHeading", Forms::Tkvr5501_r02, u"四、申請類別"_s, 10, 171.5, 12},
    {"AuthorityNewApplication", Forms::Tkvr5501_r02,
     u" (一)新申請案：(申請人代碼：                          )"_s, 24, 179.9, 12},
    {"AuthorityTransfer", Forms::Tkvr5501_r02, u"5.移轉案(原證書名義人代碼:"_s, 40, 218.4, 11},
    {"AuthorityOther", Forms::Tkvr5501_r02, u"6.其他"_s, 128, 218.4, 11},
    {"AuthorityDeclaration", Forms::Tkvr5501_r02,
     u"五、申請人願遵守商品驗證相關規範並配合提供驗證評估所須之任何資訊"_s, 10, 226.5, 11},
    {"AuthorityFeeHeading", Forms::Tkvr5501_r02, u"六、應繳費用"_s, 10, 236.0, 12},
    {"AuthorityAmount", Forms::Tkvr5501_r02, u"金  額"_s, 16, 249.2, 11},
    {"AuthorityClerk", Forms::Tkvr5501_r02, u"科(課)長:"_s, 93, 268.3, 11},
};

class FormRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(FormRow, StandsAtItsTablePositionWithinTheMargins) {
    const RowCase& c = GetParam();
    const Page page = printed(c.form());
    // The authority's Chinese and English names are both "QORN": each is looked for on its own line.
    const TextRun* run = findRunAt(page, c.text, c.y, kTolerance);
    ASSERT_NE(run, nullptr) << c.text.toStdString();
    if (c.x < 0) {
        EXPECT_NEAR(run->box.center().x(), kPaperWidth / 2, kTolerance);
    } else {
        EXPECT_NEAR(run->box.left(), c.x + kMargin, kTolerance);
    }
    EXPECT_DOUBLE_EQ(run->size, c.size);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormRow, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowCase>& info) {
                             return std::string(info.param.name);
                         });

bool hasRect(const Page& page, double x1, double y1, double x2, double y2) {
    return std::any_of(page.rects.begin(), page.rects.end(), [&](const RectRun& r) {
        return std::abs(r.rect.left() - x1 - kMargin) < 0.01 &&
               std::abs(r.rect.top() - y1 - kMargin) < 0.01 &&
               std::abs(r.rect.right() - x2 - kMargin) < 0.01 &&
               std::abs(r.rect.bottom() - y2 - kMargin) < 0.01;
    });
}

bool hasVerticalRule(const Page& page, double x, double y1, double y2) {
    return std::any_of(page.lines.begin(), page.lines.end(), [&](const LineRun& l) {
        return std::abs(l.line.x1() - x - kMargin) < 0.01 && std::abs(l.line.x2() - x - kMargin) < 0.01 &&
               std::abs(l.line.y1() - y1 - kMargin) < 0.01 && std::abs(l.line.y2() - y2 - kMargin) < 0.01;
    });
}

TEST(ApplicationForms, ModeFrameAndFeeTableAreDrawnWhereTheFormsHaveThem) {
    const Page institution = printed(Forms::Tkvr5501_r12());
    EXPECT_TRUE(hasRect(institution, 142, 121.7, 182, 180.4));
    EXPECT_TRUE(hasRect(institution, 9, 245.3, 183, 270.7));
    for (double x : {35.0, 62.0, 110.0, 156.0})
        EXPECT_TRUE(hasVerticalRule(institution, x, 245.3, 270.7)) << x;

    const Page authority = printed(Forms::Tkvr5501_r02());
    EXPECT_TRUE(hasRect(authority, 146, 123.0, 187, 184.3));
    EXPECT_TRUE(hasRect(authority, 9, 242.1, 183, 267.5));
    for (double x : {35.0, 62.0, 108.0, 156.0})
        EXPECT_TRUE(hasVerticalRule(authority, x, 242.1, 267.5)) << x;
    EXPECT_EQ(findRun(authority, u"The following table will be filled by the authority"_s), nullptr);
}

// The seven boxes of the mode frame, in the order of the mode choice, hold the tick of the
// chosen mode beside its name.
TEST(ApplicationForms, TheTickOfTheChosenModeStandsInItsBoxBesideItsName) {
    const QStringList modes = {u"模式一"_s,     u"模式二加三"_s, u"模式二加四"_s,    u"模式二加五"_s,
                               u"模式二加六"_s, u"模式二加七"_s, u"模式二加四五七"_s};
    for (const auto& [form, fill] : {std::pair{&Forms::Tkvr5501_r12, &Fills::institutionForm},
                                     std::pair{&Forms::Tkvr5501_r02, &Fills::authorityForm}})
        for (int mode = 0; mode < S::kCommodityModes; ++mode) {
            ApplyDocument doc;
            doc.kind = 1;
            doc.mode = mode;
            const Page page = printed(form(), fill(doc));
            const TextRun* name = findRun(page, modes[mode]);
            ASSERT_NE(name, nullptr);
            const QList<const TextRun*> ticks = findRuns(page, kTick);
            ASSERT_EQ(ticks.size(), 2) << mode; // the mode's and the new application's
            const bool beside = std::any_of(ticks.begin(), ticks.end(), [&](const TextRun* tick) {
                return std::abs(tick->box.top() - name->box.top()) < kTolerance &&
                       tick->box.right() < name->box.left() && name->box.left() - tick->box.right() < 4;
            });
            EXPECT_TRUE(beside) << form().name.toStdString() << " " << mode;
        }
}

TEST(ApplicationForms, UnfilledSlotsPrintTheBlankPlaceholderInTheirDesignSize) {
    for (const FormDescription* form : {&Forms::Tkvr5501_r12(), &Forms::Tkvr5501_r02()}) {
        const Page page = printed(*form);
        for (const QString& slot : {S::kPremisesAddress, S::kChineseName, S::kMainType, S::kSeries}) {
            SCOPED_TRACE(form->name.toStdString() + " " + slot.toStdString());
            const Item* item = form->findItem(slot);
            ASSERT_NE(item, nullptr);
            expectTextsAt(page, {{kBlank, item->x, item->y, item->size}}, kTolerance);
        }
    }
}

// The size a slot's text prints in, found by its text.
double printedSize(const FormDescription& form, const FormContent& content, const QString& text) {
    const Page page = printed(form, content);
    const TextRun* run = findRun(page, text);
    EXPECT_NE(run, nullptr) << text.toStdString();
    return run ? run->size : 0;
}

QString chinese(int bytes) {
    return QString(bytes / 2, u'廠');
}

TEST(ApplicationForms, PremisesAddressPrintsIn8PointFrom68Bytes) {
    for (const FormDescription* form : {&Forms::Tkvr5501_r12(), &Forms::Tkvr5501_r02()})
        for (const auto& [bytes, size] : {std::pair{66, 11.0}, std::pair{67, 11.0}, std::pair{68, 8.0}}) {
            const QString address = chinese(bytes - bytes % 2) + (bytes % 2 ? u"1"_s : QString());
            ASSERT_EQ(Big5::byteLength(address), bytes);
            FormContent content;
            content.setText(S::kPremisesAddress, address);
            EXPECT_DOUBLE_EQ(printedSize(*form, content, address), size)
                << form->name.toStdString() << " " << bytes;
        }
}

TEST(AuthorityForm, ProductTextsLongerThan30BytesPrintIn8Point) {
    struct Case {
        QString slot;
        double design;
    };
    const Case cases[] = {{S::kChineseName, 11}, {S::kEnglishName, 11}, {S::kMainType, 10}, {S::kSeries, 11}};
    for (const Case& c : cases)
        for (int bytes : {30, 31}) {
            const QString value = QString(bytes, u'1');
            FormContent content;
            content.setText(c.slot, value);
            EXPECT_DOUBLE_EQ(printedSize(Forms::Tkvr5501_r02(), content, value), bytes > 30 ? 8 : c.design)
                << c.slot.toStdString() << " " << bytes;
        }
    // The institution's form keeps them in their design size.
    FormContent content;
    content.setText(S::kChineseName, chinese(40));
    EXPECT_DOUBLE_EQ(printedSize(Forms::Tkvr5501_r12(), content, chinese(40)), 11);
}

TEST(AuthorityForm, ApplicantEmailLongerThan25BytesPrintsIn9Point) {
    for (const auto& [bytes, size] : {std::pair{25, 10.0}, std::pair{26, 9.0}}) {
        // Narrow letters, so that the address fits its room in either size.
        const QString email = QString(bytes - 12, u'i') + u"@example.com"_s;
        ASSERT_EQ(Big5::byteLength(email), bytes);
        ApplyDocument doc;
        doc.fields.insert(u"APPLY_DATA.EMAIL"_s, email);
        EXPECT_DOUBLE_EQ(printedSize(Forms::Tkvr5501_r02(), Fills::authorityForm(doc), email), size) << bytes;
    }
}

// Long values of the lengths applications have, each on its own form's line: none runs into the
// next label, box or frame of its line, and nothing prints past the margin.
ApplyDocument longApplication(int kind) {
    ApplyDocument doc;
    doc.kind = kind;
    doc.mode = 6;
    doc.toOrg = Institutions::chineseName(3);
    const auto set = [&doc](const char* field, const QString& value) {
        doc.fields.insert(QString::fromLatin1(field), value);
    };
    set("APPLY_KIND.FACTURE_CODE", u"1AB23"_s);
    set("APPLY_KIND.APPLY_NO", u"CI1234567890A"_s);
    set("APPLY_DATA.NAMECHINESE", chinese(56));
    set("APPLY_DATA.ADDRESSCHINESE", chinese(60) + u"122號"_s);
    set("APPLY_DATA.COMPANYID", u"1234567890"_s);
    set("APPLY_DATA.NAMEOFMANAGER", u"歐陽大明"_s);
    set("APPLY_DATA.NAMEOFCONTACT", u"司馬小華"_s);
    set("APPLY_DATA.TELOFCONTACT", u"(02)2345-6789#1234"_s);
    set("APPLY_DATA.FAXOFCONTACT", u"(02)2345-6780"_s);
    set("APPLY_DATA.EMAIL", u"manager.wang@dada-electric.com.tw"_s);
    set("APPLY_DATA.ContEMAIL", u"contact.person@dada-electric.com.tw"_s);
    set("PRODUCET_DATA.CNAME", chinese(60));
    set("PRODUCET_DATA.ENAME", u"Household refrigerators, refrigerator-freezers and freezers"_s);
    set("PRODUCET_DATA.TYPE", QString(150, u'T'));
    set("DESIGNED_DATA.ADDRESSCHINESE", chinese(60));
    doc.lists.insert(u"FACTORY_DATA"_s, {{u"12345675"_s, u"TW"_s, chinese(80), chinese(120), u"TWBSMI-0001"_s,
                                          u"QM-2024-00012345678"_s, u"1150630"_s, u""_s, u""_s}});
    doc.lists.insert(u"CCC_CODE"_s,
                     {{u"8418.10.10.00.1-A"_s}, {u"8418.10.20.00.2-B"_s}, {u"8418.21.00.00.3-C"_s}});
    doc.lists.insert(u"SERIAL_DATA"_s, {{u"DR-4500XZ-TW-SERIES-ALPHA-0001"_s}});
    doc.lists.insert(u"REPORT_DATA"_s, {{QString(30, u'L'), QString(30, u'R')}});
    return doc;
}

struct FilledForm {
    const char* name;
    std::function<const FormDescription&()> form;
    std::function<FormContent(const ApplyDocument&)> fill;
    int kind;
};

const FilledForm kFilled[] = {
    {"InstitutionNew", Forms::Tkvr5501_r12, Fills::institutionForm, 1},
    {"InstitutionAuthorisation", Forms::Tkvr5501_r12, Fills::institutionForm, 4},
    {"InstitutionFiling", Forms::Tkvr5501_r12, Fills::institutionForm, 7},
    {"AuthorityAuthorisation", Forms::Tkvr5501_r02, Fills::authorityForm, 4},
    {"AuthorityFiling", Forms::Tkvr5501_r02, Fills::authorityForm, 7},
};

class LongValues : public ::testing::TestWithParam<FilledForm> {};

// Where a run prints ink: its box inside its clip.
QRectF inked(const TextRun& run) {
    return run.clip.isNull() ? run.box : run.box.intersected(run.clip);
}

TEST_P(LongValues, StayInTheirRoomAndOnThePage) {
    const FormContent content = GetParam().fill(longApplication(GetParam().kind));
    QStringList values;
    for (const SlotContent& value : content.values)
        values << value.text.split(u"\r\n"_s);
    const Page page = printed(GetParam().form(), content);
    for (const TextRun& run : page.texts)
        EXPECT_LE(inked(run).right(), kPaperWidth - kMargin + 0.01) << run.text.toStdString();
    for (const TextRun& value : page.texts) {
        if (!values.contains(value.text) || value.text == kBlank || value.text.trimmed().isEmpty()) continue;
        const QRectF v = inked(value);
        for (const TextRun& other : page.texts) {
            if (&other == &value || other.box.left() <= value.box.left()) continue;
            // Another item on the value's line: it shares most of the value's height.
            const QRectF both = v.intersected(inked(other));
            EXPECT_FALSE(both.width() > 0.1 && both.height() > v.height() / 2)
                << value.text.toStdString() << " runs into " << other.text.toStdString();
        }
        for (const RectRun& r : page.rects) {
            const bool onLine = r.rect.top() < v.center().y() && r.rect.bottom() > v.center().y();
            EXPECT_FALSE(onLine && r.rect.left() > v.left() && r.rect.left() < v.right())
                << value.text.toStdString() << " runs into a frame at " << r.rect.left();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, LongValues, ::testing::ValuesIn(kFilled),
                         [](const ::testing::TestParamInfo<FilledForm>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

// The premises certificate in the main window: its expiry on leaving and on request, the issuer's
// country following the issuer, the English names it makes required and the issuer-country rule;
// and the calendar check of stored dates.

#include "support/MainWindowFixture.h"

#include "apply/RocDate.h"
#include "controls/LineEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/RadioGroup.h"
#include "controls/THCodeBox.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Checks the main window from outside: each test sets fields through a fixture, triggers a check
// by a key, a focus change or a direct call, then compares the recorded messages, the focus, the
// colours or the return value. The expiry and issuer tables run each case in a new window, so no
// message or focus carries over, while the tests of the English names and stored dates reuse one
// window for all steps. Events are settled before the focus is compared.
const QString kExpired = u"ISO證書已過期，請重新填寫!"_s;
const QString kExpiresSoon = u"ISO證書有效期限最好為一個月以上，以免ISO證書過期無法進行印證"_s;
const QString kFormat = u"「有效期限」日期格式不正確!"_s;
const QString kIssuerRefused =
    u"品管證書核發機構所核發之品管證書非本局認可範圍，請逕與品管證書核發機構聯繫或逕洽本局"_s;
const QColor kAqua(0, 255, 255);

// Gives the date in the seven-digit form the field takes: three digits of ROC year (Gregorian year
// minus 1911), two of month, two of day. 1 March 2025 becomes 1140301. A negative count gives a
// past date.
QString daysFromToday(int days) {
    return RocDate::RocDateCompact(QDate::currentDate().addDays(days));
}

// The sheet has to come to the front first, because a hidden widget cannot take the focus. A
// failed ASSERT here returns only from this helper; the calling test runs on with the failure
// recorded.
void enter(TfmBase1& w, QWidget* field) {
    w.showSheet(field);
    MainWindowFixture::focus(field);
    ASSERT_TRUE(field->hasFocus()) << field->objectName().toStdString();
}

QWidget* focused() {
    return QApplication::focusWidget();
}

// ---- premises certificate expiry ----------------------------------------------------------------

struct ExpiryCase {
    const char* what;
    QString text;
    QString message; // ErrorMsg; empty: none
    // Separate from the message, since an expired or soon expiring certificate is reported and
    // still lets the user go; only a malformed date holds them.
    bool refused;    // the user stays in the field
};

// The relative dates are worked out once, when the table is initialised. They pin both edges of
// the warning: today counts as expiring rather than expired, and 30 days still warns where 31 is
// silent. 11401 lacks the day, and 1140230 would be 30 February 2025.
const ExpiryCase kExpiryCases[] = {
    {"empty", u""_s, u""_s, false},
    {"yesterday", daysFromToday(-1), kExpired, false},
    {"a year ago", daysFromToday(-365), kExpired, false},
    {"today", daysFromToday(0), kExpiresSoon, false},
    {"in 30 days", daysFromToday(30), kExpiresSoon, false},
    {"in 31 days", daysFromToday(31), u""_s, false},
    {"short", u"11401"_s, kFormat, true},
    {"no such day", u"1140230"_s, kFormat, true},
};

TEST(FieldChecksPremisesExpiry, LeavingTheFieldWarnsAboutExpiredAndExpiringCertificates) {
    for (const ExpiryCase& c : kExpiryCases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.text.toStdString());
        MainWindowFixture w;
        enter(w.window(), w->MaskEdit5);
        w->MaskEdit5->setText(c.text);
        QTest::keyClick(w->MaskEdit5, Qt::Key_Tab);
        MainWindowFixture::settle();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w.messages().empty());
        } else {
            // Asserted rather than expected, because the lines below read the last message and
            // need one to exist.
            ASSERT_EQ(w.messages().messages().size(), 1);
            EXPECT_EQ(w.messages().last().kind, MessageKind::Error);
            EXPECT_EQ(w.messages().last().text, c.message);
            EXPECT_TRUE(w.messages().last().beeped);
        }
        // Comparing the two booleans tests both directions: a refused date must keep the focus,
        // and any other must let it go.
        EXPECT_EQ(focused() == w->MaskEdit5, c.refused);
    }
}

TEST(FieldChecksPremisesExpiry, TheCheckOnRequestBringsTheUserToTheFieldOnlyForABadDate) {
    for (const ExpiryCase& c : kExpiryCases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.text.toStdString());
        MainWindowFixture w;
        w->MaskEdit5->setText(c.text);
        // The focus is put in another field before the check is called, so that a move to the date
        // field can only come from the check itself.
        enter(w.window(), w->Edit1);
        EXPECT_EQ(w->checkPremisesExpiry(), c.refused);
        MainWindowFixture::settle();
        EXPECT_EQ(w.messages().texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // The cast gives both branches a common type; MaskedEdit and LineEdit pointers do not
        // convert to each other.
        EXPECT_EQ(focused(), c.refused ? static_cast<QWidget*>(w->MaskEdit5) : w->Edit1);
        if (c.refused) {
            EXPECT_TRUE(w->MaskEdit5->isVisible()); // 生產廠場 and the tab holding it in front
        }
    }

    // A letter stops it with the conversion error, as a refusal.
    MainWindowFixture w;
    // Year 114 and month 01 read as numbers and the day pair 0X does not, so the conversion error
    // names just that pair and the format message must not appear beside it.
    w->MaskEdit5->setText(u"114010X"_s);
    EXPECT_TRUE(w->checkPremisesExpiry());
    EXPECT_EQ(w.messages().texts(), QStringList{u"'0X' is not a valid integer value"_s});
}

// ---- issuer country -----------------------------------------------------------------------------

struct IssuerCase {
    // Index set on RadioGroup2, which decides whether the country rule applies.
    int mode;
    QString issuer;
    QString premisesCountry;
    bool refused;
};

// The pair JP-JQA and TW is refused in modes 2 and 3 but passes in 4 and 6. In mode 2 an equal
// country, an empty one, US1 and a Taiwanese issuer pass too.
const IssuerCase kIssuerCases[] = {
    {2, u"JP-JQA"_s, u"TW"_s, true},  {3, u"JP-JQA"_s, u"TW"_s, true},  {6, u"JP-JQA"_s, u"TW"_s, false},
    {2, u"JP-JQA"_s, u"JP"_s, false}, {4, u"JP-JQA"_s, u"TW"_s, false}, {2, u"JP-JQA"_s, u"US1"_s, false},
    {2, u"JP-JQA"_s, u""_s, false},   {2, u"TW-SGS"_s, u"JP"_s, false}, {0, u"JP-JQA"_s, u"KR"_s, false},
    {3, u"JP-JQA"_s, u"KR"_s, true},
};

TEST(FieldChecksIssuerCountry, AForeignIssuerOfAnotherCountryIsRefusedInModesTwoAndThree) {
    for (const IssuerCase& c : kIssuerCases) {
        // Either box can complete a refused pair, so each case runs in both orders and must end
        // with the same messages.
        for (bool issuerLast : {true, false}) {
            SCOPED_TRACE(std::to_string(c.mode) + " " + c.issuer.toStdString() + " " +
                         c.premisesCountry.toStdString() + (issuerLast ? " issuer last" : " country last"));
            MainWindowFixture w;
            w->RadioGroup2->setItemIndex(c.mode);
            if (issuerLast) {
                w->HCodeBox3->setCodeText(c.premisesCountry);
                w->HCodeBox2->setCodeText(c.issuer);
            } else {
                w->HCodeBox2->setCodeText(c.issuer);
                // Drops whatever the issuer alone raised against the country a new window starts
                // with, leaving only the effect of the country change. The other order has no such
                // clearing, so there the country step itself must stay silent.
                w.messages().clear();
                w->HCodeBox3->setCodeText(c.premisesCountry);
            }
            MainWindowFixture::settle();
            // The country is the first two characters of the issuer code: JP-JQA gives JP.
            EXPECT_EQ(w->IssuerCountry(), c.issuer.left(2));
            EXPECT_EQ(w.messages().texts(), c.refused ? QStringList{kIssuerRefused} : QStringList{});
            if (c.refused) {
                EXPECT_TRUE(w.messages().last().beeped);
                // Asked directly, the rule reports the refusal by returning true. This comes after
                // the message list is compared, so anything the call adds cannot disturb that
                // comparison.
                EXPECT_TRUE(w->checkIssuerCountry());
            }
            // A warning only: the choice stays.
            EXPECT_EQ(w->HCodeBox2->CodeText(), c.issuer);
            EXPECT_EQ(w->HCodeBox3->CodeText(), c.premisesCountry);
        }
    }
}

TEST(FieldChecksIssuerCountry, TypingAnIssuerWarnsOnceItsCountryIsComplete) {
    MainWindowFixture w;
    w->RadioGroup2->setItemIndex(2);
    w->HCodeBox3->setCodeText(u"TW"_s);
    enter(w.window(), w->HCodeBox2->CodeEdit());
    // Six keys are typed, yet exactly one warning may result: the four characters after JP leave
    // the country unchanged, and a check that warned on every key would fail here.
    MainWindowFixture::type(w->HCodeBox2->CodeEdit(), u"JP-JQA"_s);
    EXPECT_EQ(w->HCodeBox_Orgcountry->CodeText(), u"JP"_s);
    EXPECT_EQ(w.messages().texts(), QStringList{kIssuerRefused});
    EXPECT_EQ(w->HCodeBox2->CodeText(), u"JP-JQA"_s);
}

TEST(FieldChecksIssuerCountry, TheEnglishNamesAreRequiredUnlessTheIssuerIsTaiwanese) {
    MainWindowFixture w;
    // Taken from the palette instead of a fixed white, so the test holds under any colour scheme.
    const QColor normal = QApplication::palette().color(QPalette::Base);
    const QList<LineEdit*> english{w->Edit_companyeng, w->EDIT12, w->Edit_factoryename, w->Edit_facaddename};
    // False while no issuer has been set in the new window; each step below sets one and expects
    // true, even for an empty code.
    EXPECT_FALSE(w->issuerCountryChanged());
    EXPECT_EQ(w->EDIT12->color(), kAqua); // as a new window draws it
    EXPECT_NE(w->Edit_companyeng->color(), kAqua);

    // The steps share one window, so the colours have to switch back as well as on. An empty
    // issuer and the lone T do not count as Taiwanese: only a code starting with the full TW lifts
    // the requirement.
    const struct {
        QString issuer;
        bool required;
    } steps[] = {
        {u"TW-SGS"_s, false}, {u""_s, true}, {u"TW-QORN"_s, false}, {u"JP-JQA"_s, true}, {u"T"_s, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.issuer.toStdString());
        w->HCodeBox2->setCodeText(step.issuer);
        EXPECT_TRUE(w->issuerCountryChanged());
        for (LineEdit* edit : english)
            EXPECT_EQ(edit->color(), step.required ? kAqua : normal) << edit->objectName().toStdString();
    }
    EXPECT_TRUE(w.messages().empty()); // mode 0: no issuer-country rule
}

// ---- stored dates -------------------------------------------------------------------------------

TEST(FieldChecksRocDateNormalize, ADayThatCannotBeIsShownInTheCalendarBoxWithoutABeep) {
    // Valid dates gain slashes and keep their leading zero, and an empty one stays empty without a
    // box. 30 February and month 13 come back as bare separators, with the stored text quoted in
    // the box.
    const struct {
        QString stored;
        QString shown;
        bool box;
    } cases[] = {
        {u"0990101"_s, u"099/01/01"_s, false}, {u"1140307"_s, u"114/03/07"_s, false}, {u""_s, u""_s, false},
        {u"0990230"_s, u"//"_s, true},         {u"0991301"_s, u"//"_s, true},
    };
    MainWindowFixture w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // The window is shared by all cases, so an earlier box would otherwise be counted against
        // this one.
        w.messages().clear();
        EXPECT_EQ(w->RocDateNormalize(c.stored), c.shown);
        if (!c.box) {
            EXPECT_TRUE(w.messages().empty());
            continue;
        }
        ASSERT_EQ(w.messages().messages().size(), 1);
        EXPECT_EQ(w.messages().last().kind, MessageKind::Error);
        EXPECT_EQ(w.messages().last().text, u"您所輸入的日期格式有問題["_s + c.stored +
                                                u"],或者在整個歷史中沒有這一天的存在,請檢查..."_s);
        EXPECT_FALSE(w.messages().last().beeped);
        EXPECT_EQ(w.messages().beeps(), 0);
    }

    // A part that is no number ends the reading that asked, with the conversion error.
    w.messages().clear();
    // The day pair 0A makes the call throw and shows nothing, unlike checkPremisesExpiry, which
    // turns the same kind of error into a message and a refusal. Callers of RocDateNormalize have
    // to expect the exception.
    EXPECT_THROW(w->RocDateNormalize(u"099010A"_s), RocDate::NumberConversionError);
    EXPECT_TRUE(w.messages().empty());
}

} // namespace

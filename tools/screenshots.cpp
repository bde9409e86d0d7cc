// Grabs every tab of the main window, in both variants, to PNG files: a quick way to look at the
// whole window after a change to its layout. Runs on any Qt platform, offscreen included.
//
//   kvr-shots OUTDIR
//
// It then types a whole new application key by key and pictures the way (Walkthrough.cpp).

#include "Walkthrough.h"
#include "app/TfmBase1.h"
#include "apply/CodeTables.h"
#include "window/Application.h"
#include "base/Fonts.h"
#include "controls/MaskedEdit.h"
#include "controls/THCodeBox.h"
#include "controls/THComboBox.h"
#include "controls/THEdit.h"
#include "controls/TStyleSet.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

void grab(QWidget& window, const QString& path) {
    QTest::qWait(50);
    window.grab().save(path);
}

void shootVariant(const QString& startedAs, const QString& outDir) {
    TfmBase1 w(startedAs);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) qWarning("the window was never shown");
    const QString prefix = outDir + QLatin1Char('/') + startedAs;
    for (int i = 0; i < w.PageControl1->count(); ++i) {
        // Hidden tabs belong to other kinds; show each once to look at it.
        w.PageControl1->setTabVisible(i, true);
        QWidget* page = w.PageControl1->widget(i);
        w.PageControl1->setCurrentIndex(i);
        if (page == w.TabSheet2) {
            for (int j = 0; j < w.PageControl2->count(); ++j) {
                w.PageControl2->setCurrentIndex(j);
                if (w.PageControl2->widget(j) == w.TabSheet6) {
                    for (int k = 0; k < w.PageControl3->count(); ++k) {
                        if (!w.PageControl3->isTabVisible(k)) continue;
                        w.PageControl3->setCurrentIndex(k);
                        grab(w, QStringLiteral("%1-tab%2-%3-%4.png").arg(prefix).arg(i + 1).arg(j + 1).arg(k + 1));
                    }
                } else {
                    grab(w, QStringLiteral("%1-tab%2-%3.png").arg(prefix).arg(i + 1).arg(j + 1));
                }
            }
        } else {
            grab(w, QStringLiteral("%1-tab%2.png").arg(prefix).arg(i + 1));
        }
    }
}

// The in-house controls on their own, typed into as a user would.
void shootControls(const QString& outDir) {
    QWidget w;
    w.setWindowTitle(QStringLiteral("控制項"));
    auto* form = new QFormLayout(&w);
    TStyleSet styles;
    styles.applySuiteScheme();

    auto* country = new THCodeBox(&w);
    const auto countries = CodeTables::countries();
    country->setValues(CodeTables::codes(countries));
    country->setItems(CodeTables::names(countries));
    country->StyleLink()->setControlType(ctMustKeyin);
    country->StyleLink()->setStyleSet(&styles);
    country->setMinimumWidth(260);
    auto* date = new MaskedEdit(&w);
    date->setEditMask(QStringLiteral("!999/99/9a;0;_"));
    auto* institution = new THiComboBox(&w);
    institution->setEditable(true);
    institution->addItems(CodeTables::institutionNames());
    auto* name = new THEdit(&w);
    name->setMaxLength(20);
    auto* code = new THEdit(&w);
    code->setMaxLength(5);
    code->setAddChar(QLatin1Char('0'));
    code->StyleLink()->setControlType(ctCode);
    code->StyleLink()->setStyleSet(&styles);
    form->addRow(QStringLiteral("國別代碼"), country);
    form->addRow(QStringLiteral("有效期限"), date);
    form->addRow(QStringLiteral("受理機構"), institution);
    form->addRow(QStringLiteral("負責人"), name);
    form->addRow(QStringLiteral("代碼"), code);
    w.resize(480, 220);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) qWarning("the window was never shown");

    QTest::keyClicks(country->CodeEdit(), QStringLiteral("tw"));
    QTest::keyClicks(date, QStringLiteral("0950131"));
    institution->setCurrentIndex(3);
    name->setFocus();
    name->setText(QStringLiteral("王大明"));
    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("12"));
    name->setFocus(); // leaving the code field pads it
    grab(w, outDir + QStringLiteral("/controls.png"));
}

} // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    installFontSubstitutions();
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(outDir);
    shootControls(outDir);
    {
        // The designed size, as on a small screen: nothing may be cut off there either.
        TfmBase1 w(QStringLiteral("KVR5501"));
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) qWarning("the window was never shown");
        w.resize(800, 668);
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        grab(w, outDir + QStringLiteral("/KVR5501-800x668-premises.png"));
        w.PageControl2->setCurrentWidget(w.TabSheet6);
        w.PageControl3->setCurrentWidget(w.TabSheet10);
        grab(w, outDir + QStringLiteral("/KVR5501-800x668-certificates.png"));
    }
    shootVariant(QStringLiteral("KVR5501"), outDir);
    shootVariant(QStringLiteral("KVR5502"), outDir);
    return runWalkthrough(outDir) == 0 ? 0 : 1;
}

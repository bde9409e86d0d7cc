// Grabs every tab of the main window, in both variants, to PNG files: a quick way to look at the
// whole window after a change to its layout. Runs on any Qt platform, offscreen included.
//
//   kvr-shots OUTDIR

#include "app/TfmBase1.h"
#include "base/Application.h"
#include "base/Fonts.h"

#include <QDir>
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
    QTest::qWaitForWindowExposed(&w);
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

} // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    installFontSubstitutions();
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(outDir);
    shootVariant(QStringLiteral("KVR5501"), outDir);
    shootVariant(QStringLiteral("KVR5502"), outDir);
    return 0;
}

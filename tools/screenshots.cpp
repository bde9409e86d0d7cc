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
#include "base/MessageProvider.h"
#include "controls/MaskedEdit.h"
#include "controls/THCodeBox.h"
#include "controls/THComboBox.h"
#include "controls/THEdit.h"
#include "controls/TStyleSet.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFormLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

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

// The window as the screen shows it with other top-level windows over it (an open list, a tooltip,
// a box), each where it stands; the picture grows where they reach past the window.
void grabOver(QWidget& window, const QList<QWidget*>& over, const QString& path) {
    QTest::qWait(50);
    const QImage base = window.grab().toImage();
    QRect all(QPoint(0, 0), base.size());
    QList<std::pair<QPoint, QImage>> layers;
    for (QWidget* top : over) {
        if (!top || !top->isVisible()) continue;
        const QPoint at = window.mapFromGlobal(top->mapToGlobal(QPoint(0, 0)));
        layers.append({at, top->grab().toImage()});
        all = all.united(QRect(at, layers.last().second.size()));
    }
    QImage picture(all.size(), QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter p(&picture);
    p.drawImage(-all.topLeft(), base);
    for (const auto& [at, image] : layers) p.drawImage(at - all.topLeft(), image);
    p.end();
    picture.save(path);
}

// The open list of a combo box over the window.
void grabOpenList(QWidget& window, QComboBox* combo, const QString& path) {
    combo->showPopup();
    QTest::qWait(50);
    grabOver(window, {combo->view()->window()}, path);
    combo->hidePopup();
    QTest::qWait(20);
}

// The tooltip a control shows under the mouse, over the window.
void grabToolTip(QWidget& window, QWidget* control, const QPoint& at, const QString& path) {
    QHelpEvent help(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &help);
    QTest::qWait(50);
    QWidget* tip = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
    grabOver(window, {tip}, path);
    QToolTip::hideText();
    QTest::qWait(20);
}

// A box as the window shows it, centred over the window.
void grabBox(QWidget& window, MessageKind kind, const QString& text, QMessageBox::StandardButtons buttons,
             const QString& path) {
    MessageRequest request;
    request.kind = kind;
    request.text = text;
    request.buttons = buttons;
    QMessageBox box(&window);
    prepareMessageBox(box, request);
    box.show();
    QTest::qWait(50);
    box.move(window.mapToGlobal(window.rect().center()) - box.rect().center());
    grabOver(window, {&box}, path);
}

// Answers every box at once with OK (or Yes), and tells which: these pictures expect none.
class AnswerAtOnce final : public MessageProvider {
public:
    int show(QWidget*, const MessageRequest& request) override {
        qWarning("unexpected box: %s", qPrintable(request.text));
        return request.buttons & QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::Yes;
    }
    void beep() override {}
};

void addPremises(TfmBase1& w, const QStringList& values) {
    w.Edit42->setText(values[0]);
    w.HCodeBox3->setCodeText(values[1]);
    w.Edit8->setText(values[2]);
    w.Edit9->setText(values[3]);
    w.HCodeBox2->setCodeText(values[4]);
    w.Edit10->setText(values[5]);
    w.MaskEdit5->setText(values[6]);
    w.Edit_factoryename->setText(values[7]);
    w.Edit_facaddename->setText(values[8]);
    w.SpeedButton30->click();
}

// What a user must be able to read: the open drop-downs, lists of long values with a cut cell's
// tooltip, a cut name's tooltip, an error and a confirmation box.
void shootLegibility(const QString& startedAs, const QString& outDir) {
    auto previous = MessageProvider::install(std::make_unique<AnswerAtOnce>());
    TfmBase1 w(startedAs);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) qWarning("the window was never shown");
    QApplication::setActiveWindow(&w);
    const QString prefix = outDir + QLatin1Char('/') + startedAs + QStringLiteral("-legible-");

    if (w.HiComboBox1->isVisible()) grabOpenList(w, w.HiComboBox1, prefix + QStringLiteral("institution-list.png"));

    w.PageControl1->setCurrentWidget(w.TabSheet2);
    w.PageControl2->setCurrentWidget(w.TabSheet5);
    grabOpenList(w, w.HCodeBox2->ComboBox(), prefix + QStringLiteral("issuer-list.png"));
    grabOpenList(w, w.HCodeBox3->ComboBox(), prefix + QStringLiteral("country-list.png"));

    addPremises(w, {QStringLiteral("12345675"), QStringLiteral("TW"), QStringLiteral("臺灣測試電子股份有限公司新竹科學園區第二廠"),
                    QStringLiteral("新竹市東區力行六路18號3樓之1"), QStringLiteral("TW-TUVAP"), QStringLiteral("QMS-TW-2026-001017"),
                    QStringLiteral("1151231"), QStringLiteral("Taiwan Test Electronics Co., Ltd. Hsinchu Plant 2"),
                    QStringLiteral("3F-1, No. 18, Lixing 6th Rd., East Dist., Hsinchu City 300")});
    addPremises(w, {QStringLiteral("22099131"), QStringLiteral("JP"), QStringLiteral("板橋工廠"), QStringLiteral("新北市板橋區文化路二段100號"),
                    QString(), QString(), QString(), QStringLiteral("Banqiao Plant"), QString()});
    // The closed country box of the first row, its name cut, with its tooltip.
    w.AdvSG1->setRow(1);
    w.setData(w.AdvSG1);
    QComboBox* country = w.HCodeBox3->ComboBox();
    grabToolTip(w, country, country->rect().center(), prefix + QStringLiteral("cut-name-tooltip.png"));
    const QRect cell = w.AdvSG1->CellRect(3, 1).translated(-w.AdvSG1->viewport()->pos());
    grabToolTip(w, w.AdvSG1->viewport(), cell.center(), prefix + QStringLiteral("premises-long.png"));

    w.PageControl2->setCurrentWidget(w.TabSheet6);
    w.PageControl3->setCurrentWidget(w.TabSheet10);
    grabOpenList(w, w.HCodeBox1->ComboBox(), prefix + QStringLiteral("certificate-kind-list.png"));

    // The change list holds values before and after longer than their columns.
    w.PageControl1->setTabVisible(w.PageControl1->indexOf(w.TabSheet3), true);
    w.PageControl1->setCurrentWidget(w.TabSheet3);
    for (const auto& [item, before, after] :
         {std::tuple{QStringLiteral("01"), QStringLiteral("臺灣測試電子股份有限公司"),
                     QStringLiteral("臺灣測試電子科技股份有限公司新竹分公司")},
          std::tuple{QStringLiteral("03"), QStringLiteral("臺北市中正區重慶南路一段1號"),
                     QStringLiteral("新竹市東區力行六路18號3樓之1")}}) {
        w.HCodeBox4->setCodeText(item);
        w.Edit19->setText(before);
        w.Edit20->setText(after);
        w.SpeedButton49->click();
    }
    grabOpenList(w, w.HCodeBox4->ComboBox(), prefix + QStringLiteral("change-item-list.png"));
    const QRect after = w.AdvSG6->CellRect(3, 1).translated(-w.AdvSG6->viewport()->pos());
    grabToolTip(w, w.AdvSG6->viewport(), after.center(), prefix + QStringLiteral("changes-long.png"));

    w.PageControl1->setCurrentWidget(w.TabSheet1);
    grabBox(w, MessageKind::Error, QStringLiteral("代碼不存在，請重新輸入！"), QMessageBox::Ok,
            prefix + QStringLiteral("error-box.png"));
    grabBox(w, MessageKind::Confirmation, QStringLiteral("資料尚未儲存,確定結束？"), QMessageBox::Yes | QMessageBox::No,
            prefix + QStringLiteral("confirm-box.png"));
    MessageProvider::install(std::move(previous));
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
    shootLegibility(QStringLiteral("KVR5501"), outDir);
    shootLegibility(QStringLiteral("KVR5502"), outDir);
    return runWalkthrough(outDir) == 0 ? 0 : 1;
}

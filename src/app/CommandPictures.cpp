#include "app/CommandPictures.h"

#include "controls/ToolbarButtonStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QToolButton>
#include <array>

namespace {

// The drawings are made on a grid of 16 by 16 units, at each size the toolbar may ask for.
constexpr int kGrid = 16;

void drawPaper(QPainter& p, const QRectF& sheet) {
    p.setPen(QPen(QColor(90, 90, 90), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
}

void drawPrinter(QPainter& p) {
    drawPaper(p, QRectF(4.5, 1.5, 7, 5));
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1.2, 1.2);
    drawPaper(p, QRectF(4.5, 10, 7, 4.5));
    p.setPen(QPen(QColor(120, 120, 120), 0.8));
    p.drawLine(QPointF(6, 12), QPointF(10, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(QRectF(12, 7.3, 1.6, 1.6));
}

void draw(QPainter& p, Command command) {
    switch (command) {
    case Command::Clear: {
        // An eraser over a line it has half wiped out.
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.drawLine(QPointF(1.5, 14.5), QPointF(6, 14.5));
        p.save();
        p.translate(8.5, 8);
        p.rotate(-40);
        p.setPen(QPen(QColor(70, 70, 90), 0.8));
        p.setBrush(QColor(236, 120, 150));
        p.drawRect(QRectF(-6, -3, 6, 6));
        p.setBrush(QColor(80, 110, 200));
        p.drawRect(QRectF(0, -3, 6, 6));
        p.restore();
        break;
    }
    case Command::Save: {
        // A diskette.
        const QPolygonF body{{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}};
        p.setPen(QPen(QColor(20, 30, 80), 0.8));
        p.setBrush(QColor(45, 70, 160));
        p.drawPolygon(body);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(205, 210, 220));
        p.drawRect(QRectF(4, 1.5, 7.5, 4.5));
        p.setBrush(QColor(45, 70, 160));
        p.drawRect(QRectF(8.5, 2.2, 1.8, 3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 8.5, 9, 6));
        p.setPen(QPen(QColor(150, 160, 190), 0.7));
        p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
        p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
        break;
    }
    case Command::Read: {
        // An open folder.
        p.setPen(QPen(QColor(150, 100, 20), 0.8));
        p.setBrush(QColor(224, 170, 60));
        const QPolygonF back{{1.5, 3}, {6, 3}, {7.5, 4.5}, {13.5, 4.5}, {13.5, 13.5}, {1.5, 13.5}};
        p.drawPolygon(back);
        p.setBrush(QColor(250, 205, 90));
        const QPolygonF front{{4, 7}, {15.5, 7}, {13.5, 13.5}, {1.5, 13.5}};
        p.drawPolygon(front);
        break;
    }
    case Command::PrintApplication:
        drawPrinter(p);
        break;
    case Command::PrintAttachments: {
        // The printer, with a clip holding the sheets it prints.
        drawPrinter(p);
        p.setPen(QPen(QColor(30, 60, 150), 1.1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(9.2, 0.6, 3, 6.2), 1.5, 1.5);
        p.drawLine(QPointF(10.7, 2.2), QPointF(10.7, 5.6));
        break;
    }
    case Command::TechnicalDocument: {
        // An arrow down into a tray.
        p.setPen(QPen(QColor(80, 80, 80), 1.2));
        p.setBrush(Qt::NoBrush);
        const QPolygonF tray{{1.5, 9.5}, {1.5, 14.5}, {14.5, 14.5}, {14.5, 9.5}};
        p.drawPolyline(tray);
        p.setPen(QPen(QColor(25, 120, 45), 0.8));
        p.setBrush(QColor(50, 160, 70));
        const QPolygonF arrow{{6, 1}, {10, 1}, {10, 6.5}, {13, 6.5}, {8, 12}, {3, 6.5}, {6, 6.5}};
        p.drawPolygon(arrow);
        break;
    }
    case Command::Close: {
        // Leaving through a door.
        p.setPen(QPen(QColor(90, 60, 40), 0.8));
        p.setBrush(QColor(170, 120, 80));
        p.drawRect(QRectF(1.5, 1.5, 7.5, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 220, 120));
        p.drawEllipse(QRectF(6.6, 7.6, 1.3, 1.3));
        p.setPen(QPen(QColor(190, 30, 30), 0.8));
        p.setBrush(QColor(220, 50, 50));
        const QPolygonF arrow{{6.5, 6.5}, {11, 6.5}, {11, 4}, {15, 8}, {11, 12}, {11, 9.5}, {6.5, 9.5}};
        p.drawPolygon(arrow);
        break;
    }
    }
}

QStringList themeNames(Command command) {
    switch (command) {
    case Command::Clear: return {QStringLiteral("edit-clear")};
    case Command::Save: return {QStringLiteral("document-save")};
    case Command::Read: return {QStringLiteral("document-open")};
    case Command::PrintApplication: return {QStringLiteral("document-print")};
    case Command::PrintAttachments: return {QStringLiteral("mail-attachment"), QStringLiteral("document-print")};
    case Command::TechnicalDocument: return {QStringLiteral("folder-download"), QStringLiteral("go-down")};
    case Command::Close: return {QStringLiteral("application-exit")};
    }
    return {};
}

// Without a desktop theme Qt falls back to hicolor, the theme of applications' own icons, which
// holds no command pictures: looking in it means reading its whole index (thousands of lines, a
// tenth of the start's own work) to find nothing.
bool desktopThemeInUse() {
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
}

constexpr std::array kSizes{16, 24, 32, 48};

QPixmap drawnAt(Command command, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(qreal(size) / kGrid, qreal(size) / kGrid);
    draw(p, command);
    p.end();
    return pixmap;
}

// The size of the drawing an icon holding all the sizes above takes for a request: the least that
// covers it, else the largest.
int drawingSizeFor(const QSize& asked) {
    for (const int size : kSizes)
        if (size * size >= asked.width() * asked.height()) return size;
    return kSizes.back();
}

// The drawing of a command in the sizes above, each drawn when first asked for: the toolbar shows
// one of them, and drawing all four of every command was a good part of the start's own work.
// Scaled for a high-density screen, all four are drawn, so that the icon chooses among them as
// ever.
class DrawnPicture final : public QIconEngine {
public:
    explicit DrawnPicture(Command command) : m_command(command) {}

    QIconEngine* clone() const override { return new DrawnPicture(*this); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const int size : kSizes) sizes << QSize(size, size);
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize actual(drawingSizeFor(size), drawingSizeFor(size));
        if (actual.width() > size.width() || actual.height() > size.height()) actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return drawnFor(size, 1).pixmap(size, 1, mode, state);
    }
    // `size` is in device pixels here; the icon asked applies `scale` to the size it is given.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return drawnFor(size, scale).pixmap(size / scale, scale, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        drawnFor(rect.size(), painter->device()->devicePixelRatio()).paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon& drawnFor(const QSize& asked, qreal scale) {
        if (scale == 1) {
            drawOnce(drawingSizeFor(asked));
        } else {
            for (const int size : kSizes) drawOnce(size);
        }
        return m_drawn;
    }
    void drawOnce(int size) {
        if (!m_drawn.availableSizes().contains(QSize(size, size)))
            m_drawn.addPixmap(drawnAt(m_command, size));
    }

    Command m_command;
    QIcon m_drawn;
};

// The program's own drawing of the command.
QIcon builtInCommandPicture(Command command) { return QIcon(new DrawnPicture(command)); }

} // namespace

QIcon commandPicture(Command command) {
    if (desktopThemeInUse())
        for (const QString& name : themeNames(command))
            if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    return builtInCommandPicture(command);
}

void dressToolbar(QWidget* window, const QList<QToolButton*>& buttons) {
    auto* look = new ToolbarButtonStyle(window);
    for (int i = 0; i < buttons.size(); ++i) {
        QToolButton* button = buttons[i];
        button->setIcon(commandPicture(static_cast<Command>(i)));
        button->setIconSize(QSize(16, 16));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setStyle(look);
    }
}

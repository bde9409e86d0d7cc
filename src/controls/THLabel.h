#pragma once
// The library's label: a platform label whose colour and font can follow a style link.

#include "controls/TStyleSet.h"

#include <QLabel>

class THCustomLabel : public QLabel, public TStyledControl {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor)
public:
    explicit THCustomLabel(QWidget* parent = nullptr);
    explicit THCustomLabel(const QString& text, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    // The background colour; setting one makes the label paint its background.
    QColor color() const;
    void setColor(const QColor& color);

    void setStyleColor(const QColor& color) override { setColor(color); }
    void setStyleFont(const QFont& font) override { setFont(font); }
};

class THCoreLabel : public THCustomLabel, public TStyleLinkHolder {
    Q_OBJECT
    Q_PROPERTY(int ControlType READ controlTypeValue WRITE setControlTypeValue)
public:
    explicit THCoreLabel(QWidget* parent = nullptr);
    explicit THCoreLabel(const QString& text, QWidget* parent = nullptr);

    TStyleLink* styleLink() override { return &m_styleLink; }
};

class THLabel : public THCoreLabel {
    Q_OBJECT
public:
    explicit THLabel(QWidget* parent = nullptr);
    explicit THLabel(const QString& text, QWidget* parent = nullptr);
};

#pragma once
// The suite's ROC date edit: a masked field in one of six date masks that refuses an impossible
// date when the user leaves it. Enter moves the focus on as in the library's edit, AddChar pads
// and OnValid is asked on leaving; Up and Down do nothing here, and AutoSkip jumps on whenever a
// typed character leaves the caret at the end of the positions.
//
// The data-bound date edit builds on this class: it overrides Loaded() and EditMaskChanged() to
// hand the mask to its field, and it reads the value through Text() (the entered digits, with the
// leading blanks of the "!" masks for empty positions).

#include "apply/RocDate.h"
#include "controls/DefaultIme.h"
#include "controls/MaskedEdit.h"

#include <QDate>

class THDBDateEdit : public MaskedEdit {
    Q_OBJECT
    Q_PROPERTY(int MaskMode READ maskModeValue WRITE setMaskModeValue)
    Q_PROPERTY(QString EditMask READ EditMask WRITE setEditMask)
    Q_PROPERTY(bool DateCheck READ DateCheck WRITE setDateCheck)
    Q_PROPERTY(bool ErrorSkip READ ErrorSkip WRITE setErrorSkip)
    Q_PROPERTY(bool AutoSkip READ AutoSkip WRITE setAutoSkip)
    Q_PROPERTY(bool TabOnEnter READ TabOnEnter WRITE setTabOnEnter)
    Q_PROPERTY(QString AddChar READ addCharText WRITE setAddCharText)
    Q_PROPERTY(bool UseDefaultIME READ UseDefaultIME WRITE setUseDefaultIME)
    Q_PROPERTY(QString ImeName READ ImeName WRITE setImeName)
public:
    using TDateMaskMode = RocDate::TDateMaskMode;

    explicit THDBDateEdit(QWidget* parent = nullptr);

    // The edit mask of each mode: "!999/99/99;0;_", "!999/99;0;_", "!99/99;0;_",
    // "!999年99月99日;0;_", "!999年99月;0;_", "99月99日;0;_".
    static QString MaskOf(TDateMaskMode mode);

    // The mode (default dmmYMD). A different one brings its mask with it.
    TDateMaskMode MaskMode() const { return m_maskMode; }
    void setMaskMode(TDateMaskMode mode);

    // Always the mask of MaskMode. Writing any other text puts the mode's mask back instead of
    // keeping the text, and tells EditMaskChanged().
    QString EditMask() const { return MaskedEdit::EditMask(); }
    void setEditMask(const QString& mask);

    // Check the date when the user leaves the field (default on).
    bool DateCheck() const { return m_dateCheck; }
    void setDateCheck(bool on) { m_dateCheck = on; }

    // After a failed check, show the message and let the user leave anyway (default off: the
    // user stays in the field).
    bool ErrorSkip() const { return m_errorSkip; }
    void setErrorSkip(bool on) { m_errorSkip = on; }

    // A typed character that leaves the caret at the end of the positions, with nothing selected
    // and the field not empty, moves the focus on (default off).
    bool AutoSkip() const { return m_autoSkip; }
    void setAutoSkip(bool on) { m_autoSkip = on; }

    // Enter moves the focus to the next control (default on).
    bool TabOnEnter() const { return m_tabOnEnter; }
    void setTabOnEnter(bool on) { m_tabOnEnter = on; }

    // Pads the entered digits on the left to the mask's full number of positions on leaving;
    // null for none.
    QChar AddChar() const { return m_addChar; }
    void setAddChar(QChar ch) { m_addChar = ch; }

    // Take the library's default input method when loading ends (default off).
    bool UseDefaultIME() const { return m_useDefaultIme; }
    void setUseDefaultIME(bool on) { m_useDefaultIme = on; }
    TImeMode ImeMode() const { return m_imeMode; }
    void setImeMode(TImeMode mode) { m_imeMode = mode; }
    QString ImeName() const { return m_imeName; }
    void setImeName(const QString& name) { m_imeName = name; }

    // Whether an entered value of the present mode names a day. Leading blanks are dropped;
    // the empty value is valid; a year and month is taken as the first of the month, a month
    // and day as that day of Today()'s ROC year.
    bool IsValidDate(const QString& text) const;

    // The day the month-and-day modes complete their values with: the clock's today, unless a
    // day was set (an invalid QDate gives the clock back).
    QDate Today() const;
    void setToday(const QDate& day) { m_today = day; }

    // "日期輸入錯誤！"
    static QString DateErrorMessage();

    // End of loading: takes the default input method when asked to. Runs by itself, once, when
    // the control is first polished; calling it earlier does no harm.
    virtual void Loaded();

protected:
    // The mask was written (by MaskMode or EditMask); a bound field takes it over from here.
    virtual void EditMaskChanged() {}

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Padding, then the date check, then the masked edit's own leave (OnValid, OnExit).
    void DoExit() override;

private:
    int maskModeValue() const { return static_cast<int>(m_maskMode); }
    void setMaskModeValue(int mode);
    QString addCharText() const { return m_addChar.isNull() ? QString() : QString(m_addChar); }
    void setAddCharText(const QString& text) { m_addChar = text.isEmpty() ? QChar() : text.at(0); }
    void skipIfFilled();
    void padOnExit();
    bool dateAllowsLeave();

    TDateMaskMode m_maskMode = TDateMaskMode::dmmYMD;
    bool m_dateCheck = true;
    bool m_errorSkip = false;
    bool m_autoSkip = false;
    bool m_tabOnEnter = true;
    QChar m_addChar;
    bool m_useDefaultIme = false;
    bool m_loaded = false;
    TImeMode m_imeMode = imDontCare;
    QString m_imeName;
    QDate m_today;
};

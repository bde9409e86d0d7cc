/*
 * Turns a value typed for one field into a piece of SQL condition led by AND or OR, with numbers
 * parsed and rewritten and text quoted.
 */
#include "data/TSQLScript.h"

#include "controls/THInqueryLink.h"

// Seventeen significant digits are enough to bring a double back exactly; integers are written
// without a fraction or exponent.
QString TSQLScript::NumberLiteral(const TField& field, const QVariant& number) {
    return field.IsInteger() ? QString::number(number.toLongLong()) : QString::number(number.toDouble(), 'g', 17);
}

QString TSQLScript::Condition(const TField& field, const QString& text, bool* notNumber) const {
    if (notNumber) *notNumber = false;
    if (text.isEmpty() || Operation == soIgnore) return {};
    if (!field.IsTextual() && !field.IsNumeric()) return {};
    QString cond = Operation == soAND ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    cond += field.Origin.isEmpty() ? field.FieldName : field.Origin;
    // Indexed by TSQLCommand, so the order here must follow the enum: scBigEqual is 3 and picks "
    // >= ".
    static const char* const kCompare[] = {" LIKE ", " = ", " > ", " >= ", " < ", " <= "};
    if (field.IsNumeric()) {
        // Typed text goes into the statement only as the number it stands for.
        const QVariant number = field.ParseNumber(text);
        if (!number.isValid()) {
            if (notNumber) *notNumber = true;
            return {};
        }
        cond += QLatin1String(Command == scLIKE ? " = " : kCompare[Command]);
        cond += NumberLiteral(field, number);
        return cond;
    }
    cond += QLatin1String(kCompare[Command]);
    // The % is added before quoting so that it ends up inside the literal.
    cond += THInqueryLink::quoted(Command == scLIKE ? text + QLatin1Char('%') : text);
    return cond;
}

QString notANumberMessage(const TField& field, const QString& text) {
    return field.DisplayName() + QStringLiteral(" 的查詢條件「") + text + QStringLiteral("」不是數字，不列入查詢！");
}

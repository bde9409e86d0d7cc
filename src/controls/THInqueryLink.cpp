/*
 * Builds one SQL condition by joining an optional connective, the field name, the operator text
 * and the value, which is quoted according to field type and command.
 */
#include "controls/THInqueryLink.h"

QString THInqueryLink::commandText(Command command) {
    switch (command) {
    case cmLike:
        return QStringLiteral(" LIKE ");
    case cmEqual:
        return QStringLiteral(" = ");
    case cmGreater:
        return QStringLiteral(" > ");
    case cmGreaterEqual:
        return QStringLiteral(" >= ");
    case cmLess:
        return QStringLiteral(" < ");
    case cmLessEqual:
        return QStringLiteral(" <= ");
    case cmIn:
        return QStringLiteral(" IN ");
    }
    // Reached only by a number outside the enum, which then compares as equality.
    return QStringLiteral(" = ");
}

QString THInqueryLink::quoted(const QString& text) {
    QString inner = text;
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString THInqueryLink::ConditionText(const QString& value) const {
    if (value.isEmpty()) return QString();
    QString condition;
    // The default index of -1 also gets a connective.
    if (m_index != 0) condition = m_operation == opOr ? QStringLiteral("OR ") : QStringLiteral("AND ");
    condition += m_fieldName + commandText(m_command);
    // Index 1, field NAME, cmLike and the value it's give AND NAME LIKE 'it''s'; no wildcards are
    // added.
    condition += m_fieldType == ftString && m_command != cmIn ? quoted(value) : value;
    return condition;
}

#pragma once
// The link of a query combo box to the suite's query-condition builder: it turns the box's value
// into one condition of the WHERE text that builder puts together.

#include <QString>

class THInqueryLink {
public:
    enum FieldType { ftString, ftInteger, ftFloat, ftDate };
    enum Operation { opAnd, opOr };
    enum Command { cmLike, cmEqual, cmGreater, cmGreaterEqual, cmLess, cmLessEqual, cmIn };

    QString FieldName() const { return m_fieldName; }
    void setFieldName(const QString& name) { m_fieldName = name; }

    // The type of the field compared; string fields get their value quoted (default string).
    FieldType fieldType() const { return m_fieldType; }
    void setFieldType(FieldType type) { m_fieldType = type; }

    // The condition's place among the builder's; the first (0) takes no AND / OR (default -1).
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    Operation operation() const { return m_operation; }
    void setOperation(Operation operation) { m_operation = operation; }

    Command command() const { return m_command; }
    void setCommand(Command command) { m_command = command; }

    // The condition for the value: empty for an empty value, else
    // [AND |OR ]<field><comparison><value>, a string value (except with IN) written as a quoted
    // literal with every quote doubled.
    QString ConditionText(const QString& value) const;

    // A quoted SQL string literal of the text.
    static QString quoted(const QString& text);
    static QString commandText(Command command);

private:
    QString m_fieldName;
    FieldType m_fieldType = ftString;
    int m_index = -1;
    Operation m_operation = opAnd;
    Command m_command = cmEqual;
};

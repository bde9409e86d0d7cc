#pragma once
// The query-by-example condition of one linked control: how it joins the others and how it
// compares its field with what the user typed into the query-entry row.

#include "data/TCoreDataSet.h"

#include <QString>

enum TSQLOperation { soAND, soOR, soIgnore };
enum TSQLCommand { scLIKE, scEqual, scBig, scBigEqual, scSmall, scSmallEqual };

struct TSQLScript {
    TSQLOperation Operation = soAND;
    TSQLCommand Command = scLIKE;

    // " AND NAME LIKE 'O''Neil%'" for text typed into a text field; a number typed into a numeric
    // field compares as that number ("=" for LIKE). Empty text, soIgnore and fields of other
    // types give none. Text in a numeric field that is no number of its type gives none either,
    // and `notNumber` (when given) is set so that the caller can tell the user.
    QString Condition(const TField& field, const QString& text, bool* notNumber = nullptr) const;

    // A number of the field's type (as ParseNumber gives it) as the statement writes it.
    static QString NumberLiteral(const TField& field, const QVariant& number);
};

// What the user is told of a value that gives no condition because it is no number.
QString notANumberMessage(const TField& field, const QString& text);

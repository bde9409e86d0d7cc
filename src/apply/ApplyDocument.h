#pragma once
// The application as the main window's controls show it at one moment: the kind, the mode, every
// single field by "SECTION.KEY", and every list as its rows (N taken from the grid's header cell).

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct ApplyDocument {
    int kind = 1;  // ApplyKind 1..7 (0: none chosen)
    int mode = 0;  // ApplyMode, -1: none chosen
    bool voluntary = false;
    QHash<QString, QString> fields; // "SECTION.KEY" -> text as shown
    QString toOrg;                  // the accepting institution as shown in its field
    // List section -> rows 1..N, each row the cells of columns 1..n as shown.
    QHash<QString, QList<QStringList>> lists;

    QString field(const QString& section, const QString& key) const {
        return fields.value(section + QLatin1Char('.') + key);
    }
    const QList<QStringList> rows(const QString& section) const { return lists.value(section); }
    int rowCount(const QString& section) const { return static_cast<int>(lists.value(section).size()); }
};

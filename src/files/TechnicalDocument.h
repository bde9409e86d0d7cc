#pragma once
// The technical-document workbook the program carries inside itself: the rules for naming the
// files handed in with an application, and the list of documents by catalogue. The command writes
// it out as "1130.xls" and hands it to the desktop's spreadsheet program.

#include <QByteArray>
#include <QString>

class TechnicalDocument {
public:
    // "1130.xls", whatever the variant.
    static QString fileName();
    // The workbook's bytes as built into the program.
    static QByteArray workbook();
    // `folder` followed by the file name, as the user is shown it.
    static QString pathIn(const QString& folder);

    // Writes the workbook unchanged into `folder`, creating the file or replacing one of that name.
    // The new content is written beside the old file and renamed over it, so a failure leaves what
    // was there whole. Returns an empty text, or "Cannot create file <path>".
    static QString write(const QString& folder);
    // Writes the workbook and, when that worked, asks the desktop to open it; returns what write
    // returned. Nothing is opened after a failure.
    static QString exportTo(const QString& folder);

    // The folder the toolbar command writes into: the executable's, unless another was set.
    static QString targetFolder();
    // Sets the folder the command writes into instead of the executable's; empty goes back to it.
    // Tests use it so that nothing lands in the build folder.
    static void setTargetFolder(const QString& folder);
};

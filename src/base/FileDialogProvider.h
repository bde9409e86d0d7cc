#pragma once
// The open and save dialogs go through one provider, so that tests can see what a person would
// have been asked and choose the file for them.

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString directory;        // the folder the dialog starts in
    QString fileName;         // the name proposed (save)
    QString filter;           // "KVR Files [*.kvr]|*.kvr|All Files [*.*]|*.*": name and patterns by turns
    QString defaultExtension; // ".KVR": given to a typed name that has no extension
    bool confirmOverwrite = false; // ask before replacing an existing file (save)
    bool mustExist = false;        // refuse a typed name of a file that does not exist (open)
};

class FileDialogProvider {
public:
    virtual ~FileDialogProvider() = default;
    // Shows the dialog modally; the chosen file's full path, or empty text when cancelled.
    virtual QString getFileName(QWidget* parent, const FileDialogRequest& request) = 0;

    // The provider in use; the platform's file dialog unless a test installed its own.
    static FileDialogProvider& current();
    // Takes over `provider`; null restores the default. Returns the one it replaced.
    static std::unique_ptr<FileDialogProvider> install(std::unique_ptr<FileDialogProvider> provider);
};

// A filter of names and ';'-separated patterns by turns, as the request holds it, in the form of
// the platform's dialog: "KVR Files [*.kvr] (*.kvr)", "All Files [*.*] (*)". Empty patterns (as
// after a trailing ';') are dropped.
QStringList nameFilters(const QString& filter);

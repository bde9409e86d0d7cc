// The technical-document list the program carries inside itself.

#include "app/TfmBase1.h"
#include "files/TechnicalDocument.h"

void TfmBase1::TechnicalDocumentCommand() {
    const QString error = TechnicalDocument::exportTo(TechnicalDocument::targetFolder());
    if (!error.isEmpty()) ErrorMsg(error);
}

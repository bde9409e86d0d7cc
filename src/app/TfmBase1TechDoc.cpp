// The technical-document list the program carries inside itself.

#include "app/TfmBase1.h"

void TfmBase1::TechnicalDocumentCommand() {}

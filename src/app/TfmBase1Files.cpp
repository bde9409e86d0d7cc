// The application file and the applicant profile.

#include "app/TfmBase1.h"

void TfmBase1::WriteToFile(const QString&) {}
void TfmBase1::ReadFromFile(const QString&) {}
void TfmBase1::WriteRptIni() {}
void TfmBase1::ReadRptIni() {}

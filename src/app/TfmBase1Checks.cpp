// Field checks as the user types and leaves fields.

#include "app/TfmBase1.h"

void TfmBase1::wireChecks() {}
void TfmBase1::checkTel(QChar&, const QString&, int) {}
bool TfmBase1::CertCheck(MaskedEdit*) { return false; }
QString TfmBase1::RocDateNormalize(const QString& text) { return text; }
void TfmBase1::check_verorgnotTW() {}
bool TfmBase1::checkIssuerCountry() { return false; }
bool TfmBase1::checkPremisesExpiry() { return false; }
QString TfmBase1::IssuerCountry() const { return HCodeBox_Orgcountry->CodeText(); }

#pragma once
// The running variant, chosen once from the program's file name while the main window is created.
// Every step that differs between the variants reads these and does not decide the variant again.

#include <QString>

namespace Program {

// "KVR5502" when the file name (the part after the last folder separator) holds that text
// anywhere, exact case, extension included; "KVR5501" otherwise.
QString variantFromFileName(const QString& fileName);

// "KVR5501" or "KVR5502".
QString ProgramId();
// "CI" or "V": the prefix certificate numbers of the variant begin with.
QString CertPrefix();
bool isVoluntary();

// Set by the main window: the variant at creation, the prefix at its show step.
void setProgramId(const QString& programId);
void setCertPrefix(const QString& prefix);

// The certificate-number field's content when nothing else is typed: the prefix followed by
// twelve blanks, and the field's maximum length (14 after "CI", 13 after "V").
QString certificatePlaceholder();
int certificateMaxLength();

} // namespace Program

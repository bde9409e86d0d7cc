#pragma once

#include <QString>

// The variant a program file name selects: "KVR5502" when the name holds that text anywhere
// (exact case, extension included), "KVR5501" otherwise.
QString variantFromFileName(const QString& fileName);

#include "print/ReportLayout.h"

#include "base/Fonts.h"

namespace Report {

QString kaiFamily() { return kaiFaceName(); }
double textWidth(const QString&, double, const QString&) { return 0; }
double lineHeight(double, const QString&) { return 0; }
QList<Page> layoutForm(const FormDescription&, const FormContent&) { return {}; }
QList<Page> layoutPrintout(const Printout&) { return {}; }

} // namespace Report

#include "FormCommand.h"

#include <QTextStream>

namespace KvrTool {

int runForm(const QStringList&, QTextStream&, QTextStream& err) {
    err << "kvr-tool form: not built yet\n";
    return 2;
}

} // namespace KvrTool

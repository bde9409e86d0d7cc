// The entry of kvr-tool (KvrTool.h): a hidden window on the offscreen platform unless told
// otherwise, and no platform chatter on standard error, which carries the tool's own warnings.

#include "KvrTool.h"

#include "window/Application.h"

#include <QTextStream>
#include <cstdio>

namespace {

void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("KVR_TOOL_DEBUG"))
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    Application app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    const int status = KvrTool::run(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}

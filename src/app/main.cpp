#include "app/Variant.h"
#include "base/Application.h"
#include "base/Fonts.h"
#include "base/Platform.h"

#include <QMainWindow>

int main(int argc, char** argv) {
    Application app(argc, argv);
    installFontSubstitutions();

    const QString programId = variantFromFileName(Platform::startedFileName());
    QMainWindow window;
    window.setWindowTitle(programId == QLatin1String("KVR5502") ? QStringLiteral("自願性產品驗證登錄(KVR5502)")
                                                                : QStringLiteral("商品驗證登錄(KVR5501)"));
    window.resize(800, 668);
    window.show();
    return app.exec();
}

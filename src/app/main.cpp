#include "app/TfmBase1.h"
#include "base/Application.h"
#include "base/Fonts.h"
#include "base/Platform.h"

int main(int argc, char** argv) {
    Application app(argc, argv);
    installFontSubstitutions();

    TfmBase1 window(Platform::startedFileName());
    window.show();
    return app.exec();
}

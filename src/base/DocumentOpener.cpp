/*
 * Holds the one DocumentOpener in use, which starts as the desktop's own and can be swapped
 * through install.
 */
#include "base/DocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

class DesktopOpener final : public DocumentOpener {
public:
    void open(const QString& path) override { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

std::unique_ptr<DocumentOpener>& slot() {
    static std::unique_ptr<DocumentOpener> opener = std::make_unique<DesktopOpener>();
    return opener;
}

} // namespace

DocumentOpener& DocumentOpener::current() {
    return *slot();
}

std::unique_ptr<DocumentOpener> DocumentOpener::install(std::unique_ptr<DocumentOpener> opener) {
    auto previous = std::move(slot());
    // current dereferences the slot, so null puts a new DesktopOpener there instead of leaving it
    // empty.
    slot() = opener ? std::move(opener) : std::make_unique<DesktopOpener>();
    return previous;
}

/*
 * Sends printouts to one shared, replaceable provider, by default one that lays out the pages and
 * opens the preview.
 */
#include "print/PreviewProvider.h"

#include "print/ReportPreview.h"

namespace {

class ReportPreviewProvider final : public PreviewProvider {
public:
    QWidget* show(const Report::Printout& printout, const QString& title, QWidget* parent) override {
        return Report::showPreview(Report::layoutPrintout(printout), title, parent);
    }
};

std::unique_ptr<PreviewProvider>& slot() {
    static std::unique_ptr<PreviewProvider> provider = std::make_unique<ReportPreviewProvider>();
    return provider;
}

} // namespace

PreviewProvider& PreviewProvider::current() {
    return *slot();
}

std::unique_ptr<PreviewProvider> PreviewProvider::install(std::unique_ptr<PreviewProvider> provider) {
    // Moved out before the slot is refilled, so the caller owns the old provider; references from
    // current() last only as long as it does.
    auto previous = std::move(slot());
    slot() = provider ? std::move(provider) : std::make_unique<ReportPreviewProvider>();
    return previous;
}

#include "print/forms/DeclarationForm.h"

#include "base/Big5.h"
#include "print/ReportLayout.h"

namespace Forms::Declaration {

void sizeByLength(Report::FormContent& content, const QString& slot, int longerThan, double small,
                  double normal) {
    if (!content.has(slot)) return;
    content.setSize(slot, Big5::byteLength(content.values[slot].text) > longerThan ? small : normal);
}

void fitToRoom(Report::FormContent& content, const Report::FormDescription& form, const QString& slot,
               double room) {
    const Report::Item* item = form.findItem(slot);
    if (!item || !content.has(slot)) return;
    // The slot alone on a page of its own, laid out as the form lays it out, tells where its lines
    // break. A line may reach a tenth of a millimetre into the next row's line box: the Latin
    // face's box rises above its capitals, so two 16 pt lines still clear the row below.
    constexpr double kReach = 0.1;
    Report::FormDescription alone;
    Report::Item at = *item;
    at.y = 0;
    alone.page.items = {at};
    const QList<Report::Page> pages = Report::layoutForm(alone, content);
    if (pages.isEmpty()) return;
    QString kept;
    for (const Report::TextRun& line : pages.first().texts) {
        if (line.box.bottom() - Report::kMargin > room + kReach) {
            content.values[slot].text = kept;
            return;
        }
        kept += line.text;
    }
}

} // namespace Forms::Declaration

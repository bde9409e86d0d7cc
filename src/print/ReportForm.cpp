/*
 * Builds the items and blocks that describe a form, and finds slots and boxes in them by name. The
 * item builders leave y at 0 for texts, slots and boxes; block() then flattens the rows into one
 * list and fills that y in. Lookups walk page, heading, entry and closing in that order.
 */
#include "print/ReportForm.h"

namespace Report {

namespace {

const Item* findIn(const Block& block, const QString& name) {
    for (const Item& item : block.items)
        if ((item.kind == ItemKind::Slot || item.kind == ItemKind::Box) && item.name == name) return &item;
    return nullptr;
}

} // namespace

// The first match wins when blocks share a name. The pointer leads into this form's own item list,
// so it holds only while that list is unchanged.
const Item* FormDescription::findItem(const QString& name) const {
    // Boxes made by handBox() have an empty name, which would otherwise match here.
    if (name.isEmpty()) return nullptr;
    for (const Block* b : {&page, &heading, &entry, &closing})
        if (const Item* item = findIn(*b, name)) return item;
    return nullptr;
}

QStringList FormDescription::slotNames() const {
    QStringList names;
    for (const Block* b : {&page, &heading, &entry, &closing})
        for (const Item& item : b->items)
            if ((item.kind == ItemKind::Slot || item.kind == ItemKind::Box) && !item.name.isEmpty() &&
                !names.contains(item.name))
                names.append(item.name);
    return names;
}

Item text(double x, double size, const QString& text) {
    Item item;
    item.x = x;
    item.size = size;
    item.text = text;
    return item;
}

Item centredText(double size, const QString& text) {
    // The parameter hides the function text(), hence the qualified call.
    Item item = Report::text(0, size, text);
    item.align = Align::PageCentre;
    return item;
}

Item slot(const QString& name, double x, double size, const SlotOptions& options) {
    Item item;
    item.kind = ItemKind::Slot;
    item.x = x;
    item.size = size;
    item.text = options.design;
    item.name = name;
    item.width = options.width;
    item.w = options.w;
    item.h = options.h;
    item.align = options.align;
    item.underline = options.underline;
    return item;
}

Item box(const QString& name, double x, double size) {
    Item item;
    item.kind = ItemKind::Box;
    item.x = x;
    item.size = size;
    // A box that the content never sets falls back to this text and so prints empty.
    item.text = kNoTick;
    item.name = name;
    item.underline = false;
    return item;
}

Item handBox(double x, double size) {
    return box(QString(), x, size);
}

namespace {

Item drawn(ItemKind kind, double x1, double y1, double x2, double y2, double width) {
    Item item;
    item.kind = kind;
    item.x = x1;
    item.y = y1;
    item.x2 = x2;
    item.y2 = y2;
    item.underline = false;
    item.lineWidth = width;
    return item;
}

} // namespace

Item line(double x1, double y1, double x2, double y2, double width) {
    return drawn(ItemKind::Line, x1, y1, x2, y2, width);
}

Item frame(double x1, double y1, double x2, double y2, double width) {
    return drawn(ItemKind::Frame, x1, y1, x2, y2, width);
}

Block block(double height, const QList<Row>& rows, Edges edges) {
    Block b;
    b.height = height;
    b.edges = edges;
    for (const Row& row : rows)
        for (Item item : row.items) {
            // Rules and frames keep their own y: in a row at y 20, a text moves to 20, while
            // line(0, 5, 190, 5) stays at 5.
            if (item.kind != ItemKind::Line && item.kind != ItemKind::Frame) item.y = row.y;
            b.items.append(item);
        }
    return b;
}

} // namespace Report

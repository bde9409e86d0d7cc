#pragma once
// A page form as data: what stands where on an A4 page, in millimetres from the top-left corner of
// the printable area (10 mm margins), with type sizes in points. A form is only a description; the
// text each data slot holds for one printout lives apart from it in a FormContent, which the fills
// compute and the layout reads.
//
// Descriptions are written as one table per form (src/print/forms/), row by row as the paper form
// reads: each Row gives its y once and lists its items from left to right.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Report {

// The paper and its margins; every form uses the same.
inline constexpr double kPaperWidth = 210.0;
inline constexpr double kPaperHeight = 297.0;
inline constexpr double kMargin = 10.0;
inline constexpr double kPrintableWidth = kPaperWidth - 2 * kMargin;   // 190 mm
inline constexpr double kPrintableHeight = kPaperHeight - 2 * kMargin; // 277 mm

// The marks the fills put into slots and boxes.
inline const QString kTick = QStringLiteral("ｖ");    // U+FF56, a ticked box
inline const QString kNoTick = QStringLiteral("　");  // U+3000, an empty box
inline const QString kBlank = QStringLiteral("空白"); // a slot nobody filled
inline const QString kSeeList = QStringLiteral("如附表");

// The slot of a list form's entry block that receives each entry text.
inline const QString kEntrySlot = QStringLiteral("entry");

enum class ItemKind {
    Text,  // a literal text
    Slot,  // a data slot: its design text until a fill sets it
    Box,   // a check box: one ideographic space in a frame; ticked with "ｖ"
    Line,  // a rule from (x, y) to (x2, y2)
    Frame, // a rectangle from (x, y) to (x2, y2)
};

// How wide a slot (or text) is, and what happens to a text that does not fit.
enum class Width {
    OwnText, // as wide as its text, one line (CR LF still breaks it)
    Fixed,   // `w` wide, one line, cut at the right edge
    Box,     // `w` x `h`: words wrap inside, what does not fit is clipped
    Grows,   // `w` wide: words wrap and the slot grows downwards, pushing nothing else
};

enum class Align {
    Left,       // at x
    PageCentre, // centred on the printable width; x is ignored
    Centre,     // centred within [x, x + w]: a slot centred in the gap of its line
};

struct Item {
    ItemKind kind = ItemKind::Text;
    double x = 0;  // mm from the left of the printable area
    double y = 0;  // mm from the top of the block; a text's y is the top of its line box
    double x2 = 0; // Line and Frame: the other corner
    double y2 = 0;
    double size = 11; // type size in pt (a box's size is that of its ideographic space)
    QString text;     // a literal text, or a slot's design text
    QString name;     // slot or box name; a box without a name is filled by hand and never ticked
    Width width = Width::OwnText;
    double w = 0; // Fixed, Box, Grows: width in mm
    double h = 0; // Box: height in mm
    Align align = Align::Left;
    bool underline = true;  // slots: a thin rule of the slot's width under the text
    double lineWidth = 0.2; // Line and Frame: pen width in mm
    // A text whose values are put into columns by spaces and breaks keeps the Kai face (its
    // half-width letters are all as wide as a space) even when it holds Latin letters only, and
    // may ask for the line pitch (in em of its type size) its form was drawn for; 0: the face's.
    bool kaiAlways = false;
    double pitch = 0;
};

// Which edges of a block are drawn as rules.
struct Edges {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

struct Block {
    double height = kPrintableHeight;
    QList<Item> items;
    Edges edges;
};

struct FormContent;

// A slot's state while it prints: its text and type size (0: the design size).
struct SlotContent {
    QString text;
    double size = 0;
    // False for a slot whose size alone was set: it still prints its design text.
    bool hasText = true;
    bool operator==(const SlotContent&) const = default;
};

enum class FormKind {
    SinglePage, // `page` printed once; never flows to a second page
    List,       // `heading` on every page, `entry` once per entry, `closing` after the last
    Flow,       // `heading` on every page; the one Grows slot of `entry` flows over the pages
};

struct FormDescription {
    QString name;  // the form class name, "Tkvr5501_r12"
    QString title; // the printed title, for lists and messages
    FormKind kind = FormKind::SinglePage;
    Block page;    // SinglePage
    Block heading; // List and Flow
    Block entry;   // List: holds the slot kEntrySlot; Flow: the body block
    Block closing; // List
    // List forms: the rule directly under the heading that is the first entry block's top edge.
    bool ruleUnderHeading = false;

    // Print-time rules the form applies itself, from the slot texts present when it prints. Run on
    // a copy of the content just before the form is laid out (sizes by byte length, derived
    // lines). May be null.
    void (*beforePrint)(FormContent& content) = nullptr;
    // List forms: run as each entry prints. `slot` holds the entry's text and the entry slot's
    // size, which carries over from one entry to the next within one printout of the form (it
    // starts at the design size), so a rule may switch the size for the rest of the list. May be
    // null.
    void (*beforeEntry)(SlotContent& slot) = nullptr;

    // The item of a slot or box by name, searched in every block; null when there is none.
    const Item* findItem(const QString& name) const;
    // Every slot and box name of the form, in block and row order.
    QStringList slotNames() const;
};

// What the slots and boxes of one form hold for one printout. A slot that is absent prints its
// design text in its design size; so an empty content is the form as designed.
struct FormContent {
    QHash<QString, SlotContent> values; // by slot or box name
    QStringList entries;                // List forms: one text per entry block

    void setText(const QString& slot, const QString& text) {
        SlotContent& value = values[slot];
        value.text = text;
        value.hasText = true;
    }
    void setSize(const QString& slot, double pt) {
        auto it = values.find(slot);
        if (it == values.end()) it = values.insert(slot, SlotContent{QString(), 0, false});
        it->size = pt;
    }
    void tick(const QString& box, bool ticked) { setText(box, ticked ? kTick : kNoTick); }
    bool has(const QString& slot) const { return values.contains(slot); }
    // The text a slot prints: its own, or the design text when it was never set.
    QString textOr(const QString& slot, const QString& design) const {
        auto it = values.constFind(slot);
        return it == values.constEnd() || !it->hasText ? design : it->text;
    }
};

// Builders that keep a form's table readable as the paper reads: rows of items.
struct Row {
    double y;
    QList<Item> items;
};

// A literal text at x.
Item text(double x, double size, const QString& text);
// A literal text centred on the printable width.
Item centredText(double size, const QString& text);

struct SlotOptions {
    Width width = Width::OwnText;
    double w = 0;
    double h = 0;
    Align align = Align::Left;
    QString design = kBlank;
    bool underline = true;
};
Item slot(const QString& name, double x, double size, const SlotOptions& options = {});
// A check box the program ticks, and one left for the applicant's pen.
Item box(const QString& name, double x, double size = 11);
Item handBox(double x, double size = 11);
// Rules and frames carry their own coordinates within the block; a row's y does not move them.
Item line(double x1, double y1, double x2, double y2, double width = 0.2);
Item frame(double x1, double y1, double x2, double y2, double width = 0.2);

// A block from its rows: each text, slot and box takes its row's y.
Block block(double height, const QList<Row>& rows, Edges edges = {});

} // namespace Report

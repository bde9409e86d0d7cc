#include "FormCommand.h"

#include "base/Big5.h"
#include "print/Forms.h"
#include "print/ReportLayout.h"
#include "print/ReportRenderer.h"

#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace KvrTool {

using namespace Qt::Literals::StringLiterals;

namespace {

enum Status { Ok = 0, Failed = 1, Usage = 2 };

const QString kUsage = u"usage: kvr-tool form NAME --pdf OUT [--long]\n"
                       u"       kvr-tool form --list\n"_s;

struct Arguments {
    bool list = false;
    bool longTexts = false;
    QString name;
    QString pdf;
};

std::optional<Arguments> parse(const QStringList& arguments) {
    Arguments a;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        if (arg == u"--list"_s) {
            a.list = true;
        } else if (arg == u"--long"_s) {
            a.longTexts = true;
        } else if (arg == u"--pdf"_s) {
            if (++i >= arguments.size()) return std::nullopt;
            a.pdf = arguments.at(i);
        } else if (arg.startsWith(u"--pdf="_s)) {
            a.pdf = arg.mid(6);
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return std::nullopt;
        } else if (a.name.isEmpty()) {
            a.name = arg;
        } else {
            return std::nullopt;
        }
    }
    if (a.list) {
        if (!a.name.isEmpty() || !a.pdf.isEmpty() || a.longTexts) return std::nullopt;
    } else if (a.name.isEmpty() || a.pdf.isEmpty()) {
        return std::nullopt;
    }
    return a;
}

void listForms(QTextStream& stream) {
    for (const Report::FormDescription* form : Forms::all())
        stream << form->name << '\n';
}

// A text of `bytes` Big5 bytes, Chinese and Latin mixed as the application's fields are, so that
// both faces' widths and the byte-length print rules show.
QString longText(int bytes) {
    static const QString pattern = u"長文字測試ABC123財團法人台灣電子檢驗中心Long text "_s;
    QString text;
    while (Big5::byteLength(text) < bytes)
        text += pattern;
    return Big5::leftBytes(text, bytes);
}

// Bytes of the long text for a slot: a little more than it has room for, so that a fixed width
// cuts, a box clips and a growing slot wraps onto further lines. A slot as wide as its own text
// gets 40 bytes, more than most of the fields it shows allow.
int longBytes(const Report::Item& item) {
    const double charWidth = std::max(0.5, Report::textWidth(u"長"_s, item.size));
    const double perLine = std::max(1.0, std::floor(item.w / charWidth));
    switch (item.width) {
    case Report::Width::OwnText:
        return 40;
    case Report::Width::Fixed:
        return int(2 * perLine * 1.5);
    case Report::Width::Box: {
        const double lines = std::max(1.0, std::floor(item.h / std::max(0.5, Report::lineHeight(item.size))));
        return int(2 * perLine * (lines + 1));
    }
    case Report::Width::Grows:
        return int(2 * perLine * 2.5);
    }
    return 40;
}

// The entry slot's text of the first entry of a list as designed.
QString entryDesign(const Report::FormDescription& form) {
    const Report::Item* item = form.findItem(Report::kEntrySlot);
    return item ? item->text : Report::kBlank;
}

// The form as designed: every slot shows its design text and every box is empty. A list shows
// one entry block, so that the block's frame and grid can be seen.
Report::FormContent designContent(const Report::FormDescription& form) {
    Report::FormContent content;
    if (form.kind == Report::FormKind::List) content.entries = {entryDesign(form)};
    return content;
}

// The longest lines of a body that flows: numbered, some short and some wrapping.
QString longBody(const Report::Item& body, int lines) {
    QStringList out;
    for (int i = 1; i <= lines; ++i) {
        const QString number = u"第%1行："_s.arg(i);
        out << number +
                   (i % 3 == 0
                        ? longText(int(2 * body.w / std::max(0.5, Report::textWidth(u"長"_s, body.size))))
                        : longText(20));
    }
    return out.join(u"\r\n"_s);
}

int pageCount(const Report::FormDescription& form, const Report::FormContent& content) {
    return int(Report::layoutForm(form, content).size());
}

// The smallest n (from 1) for which `pagesFor(n)` reaches `pages`, which grows with n; 0 when
// even kMostParts does not.
constexpr int kMostParts = 4096;
int firstReaching(int pages, const std::function<int(int)>& pagesFor) {
    int high = 1;
    while (pagesFor(high) < pages) {
        if (high >= kMostParts) return 0;
        high = std::min(2 * high, kMostParts);
    }
    int low = high / 2 + 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (pagesFor(mid) >= pages)
            high = mid;
        else
            low = mid + 1;
    }
    return high;
}

// The count of parts (entries, lines) that fills about half of a third page.
int halfwayIntoThirdPage(const std::function<int(int)>& pagesFor) {
    const int third = firstReaching(3, pagesFor);
    if (third == 0) return kMostParts;
    const int fourth = firstReaching(4, pagesFor);
    return fourth == 0 ? third : std::max(third, (third + fourth - 1) / 2);
}

// Every slot with a long text and every box ticked; a list with entries and a flowing body with
// lines enough to reach halfway into a third page.
Report::FormContent longContent(const Report::FormDescription& form) {
    Report::FormContent content;
    const Report::Item* flowing = nullptr;
    if (form.kind == Report::FormKind::Flow) {
        for (const Report::Item& item : form.entry.items)
            if (item.kind == Report::ItemKind::Slot && item.width == Report::Width::Grows) {
                flowing = &item;
                break;
            }
    }
    for (const QString& name : form.slotNames()) {
        const Report::Item* item = form.findItem(name);
        if (!item) continue;
        if (item->kind == Report::ItemKind::Box) {
            content.tick(name, true);
        } else if (item->kind == Report::ItemKind::Slot) {
            if (form.kind == Report::FormKind::List && name == Report::kEntrySlot) continue;
            if (flowing && name == flowing->name) continue;
            content.setText(name, longText(longBytes(*item)));
        }
    }
    if (form.kind == Report::FormKind::List) {
        const Report::Item* entry = form.findItem(Report::kEntrySlot);
        const QString text = entry ? longText(longBytes(*entry)) : longText(40);
        const auto withEntries = [&](int n) {
            Report::FormContent c = content;
            for (int i = 1; i <= n; ++i)
                c.entries << u"%1. "_s.arg(i) + text;
            return c;
        };
        content = withEntries(halfwayIntoThirdPage([&](int n) { return pageCount(form, withEntries(n)); }));
    } else if (flowing) {
        const auto withBody = [&](int lines) {
            Report::FormContent c = content;
            c.setText(flowing->name, longBody(*flowing, lines));
            return c;
        };
        content = withBody(halfwayIntoThirdPage([&](int n) { return pageCount(form, withBody(n)); }));
    }
    return content;
}

} // namespace

int runForm(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const std::optional<Arguments> a = parse(arguments);
    if (!a) {
        err << kUsage;
        return Usage;
    }
    if (a->list) {
        listForms(out);
        return Ok;
    }
    const Report::FormDescription* form = Forms::byName(a->name);
    if (!form) {
        err << "kvr-tool form: no form named " << a->name << "; the forms are:\n";
        listForms(err);
        return Usage;
    }
    const Report::FormContent content = a->longTexts ? longContent(*form) : designContent(*form);
    const QList<Report::Page> pages = Report::layoutForm(*form, content);
    QString error;
    if (!Report::writePdf(pages, a->pdf, &error, form->title.isEmpty() ? form->name : form->title)) {
        err << "kvr-tool form: cannot write " << a->pdf << ": " << error << '\n';
        return Failed;
    }
    return Ok;
}

} // namespace KvrTool

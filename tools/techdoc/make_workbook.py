#!/usr/bin/python3
"""Writes the technical-document workbook (Excel 97-2003) from its readable source.

    make_workbook.py SOURCE.json OUTPUT.xls

Run with Debian's /usr/bin/python3: python3-xlwt lives there. The output depends on the source
alone (xlwt writes no time stamps and the owner is fixed), so a rebuild gives the same bytes.
"""

import json
import math
import os
import re
import sys
import unicodedata

import xlwt
from xlwt import Formatting

BODY_FACE = "新細明體"
HEADING_FACE = "標楷體"
POINT = 20  # twips
FONT_HEIGHT = 12 * POINT
LINE_HEIGHT = 330  # twips a 12-point line of Chinese text takes in a row (16.5 pt)
ROW_PADDING = 60

# Widths in characters of the workbook's standard font, where a Chinese character counts two.
TABLE_COLUMNS = [10, 22, 10, 50, 40]  # 目錄代號, 目錄名稱, 文件代號, 文件名稱, 備註
WRAPPED_COLUMNS = {1, 3, 4}

DOCUMENT_CODE = re.compile(r"^(\d\d)_(\d\d)$")


def _use_chinese_standard_font():
    # The workbook's standard font is the one Traditional Chinese Excel starts from: cells without
    # a style of their own, and the width unit of every column, follow it. xlwt has no setting for
    # it, so every font it makes starts from this face.
    plain_init = Formatting.Font.__init__

    def init(font):
        plain_init(font)
        font.name = BODY_FACE
        font.height = FONT_HEIGHT
        font.charset = Formatting.Font.CHARSET_ANSI_CHINESE_BIG5

    Formatting.Font.__init__ = init


def display_width(text):
    return sum(2 if unicodedata.east_asian_width(ch) in "WF" else 1 for ch in text)


def line_count(text, width):
    # Lines the text takes in a wrapped cell of the given width; a cell keeps a little margin.
    room = max(width - 1, 1)
    return sum(max(1, math.ceil(display_width(line) / room)) for line in text.split("\n"))


def cell_text(value):
    return "\n".join(value) if isinstance(value, list) else value


def style(face, *, bold=False, wrap=False, centre=False, vertical_top=False, border=False, shade=False):
    xf = xlwt.XFStyle()
    font = xlwt.Font()
    font.name = face
    font.bold = bold
    xf.font = font
    xf.alignment.wrap = xlwt.Alignment.WRAP_AT_RIGHT if wrap else xlwt.Alignment.NOT_WRAP_AT_RIGHT
    xf.alignment.horz = xlwt.Alignment.HORZ_CENTER if centre else xlwt.Alignment.HORZ_LEFT
    xf.alignment.vert = xlwt.Alignment.VERT_TOP if vertical_top else xlwt.Alignment.VERT_CENTER
    if border:
        for side in ("left", "right", "top", "bottom"):
            setattr(xf.borders, side, xlwt.Borders.THIN)
    if shade:
        xf.pattern.pattern = xlwt.Pattern.SOLID_PATTERN
        xf.pattern.pattern_fore_colour = xlwt.Style.colour_map["gray25"]
    return xf


def set_height(sheet, row, lines):
    entry = sheet.row(row)
    entry.height_mismatch = True
    entry.height = lines * LINE_HEIGHT + (ROW_PADDING if lines > 1 else 0)


def check_catalogues(catalogues):
    # A wrong code would send applicants' files to the wrong place: refuse to build rather than
    # carry it.
    seen = set()
    for catalogue in catalogues:
        documents = catalogue["documents"]
        if not re.fullmatch(r"\d\d", catalogue["code"]) or not documents:
            raise ValueError("bad catalogue %r" % catalogue["code"])
        numbers = []
        for document in documents:
            match = DOCUMENT_CODE.match(document["code"])
            if not match or match.group(1) != catalogue["code"] or document["code"] in seen:
                raise ValueError("bad document code %r" % document["code"])
            seen.add(document["code"])
            numbers.append(int(match.group(2)))
        if numbers != sorted(numbers) or numbers[-1] != 99 or documents[-1]["name"] != "其他":
            raise ValueError("catalogue %s must be in order and end with 99 其他" % catalogue["code"])


def write_naming_sheet(book, source):
    sheet = book.add_sheet(source["name"])
    for column, width in enumerate(TABLE_COLUMNS):
        sheet.col(column).width = width * 256

    note = cell_text(source["note"])
    sheet.write_merge(0, 0, 0, len(TABLE_COLUMNS) - 1, note, style(HEADING_FACE, wrap=True, vertical_top=True))
    set_height(sheet, 0, line_count(note, sum(TABLE_COLUMNS)))

    header = style(HEADING_FACE, bold=True, centre=True, border=True, shade=True)
    for column, text in enumerate(source["headers"]):
        sheet.write(1, column, text, header)
    set_height(sheet, 1, 1)

    centred = style(BODY_FACE, centre=True, border=True)
    wrapped = style(BODY_FACE, wrap=True, border=True)
    styles = [centred, wrapped, centred, wrapped, wrapped]

    check_catalogues(source["catalogues"])
    row = 2
    for catalogue in source["catalogues"]:
        for index, document in enumerate(catalogue["documents"]):
            first = index == 0
            cells = [
                catalogue["code"] if first else "",
                catalogue["name"] if first else "",
                document["code"],
                document["name"],
                cell_text(document.get("remark", "")),
            ]
            for column, text in enumerate(cells):
                sheet.write(row, column, text, styles[column])
            set_height(sheet, row, max(line_count(text, TABLE_COLUMNS[column]) if column in WRAPPED_COLUMNS else 1
                                       for column, text in enumerate(cells)))
            row += 1

    # Printed, the table keeps its five columns side by side on each page.
    sheet.portrait = False
    sheet.fit_width_to_pages = 1
    sheet.fit_height_to_pages = 0
    sheet.fit_num_pages = 1
    # The headers stay in view while the list scrolls.
    sheet.set_panes_frozen(True)
    sheet.set_horz_split_pos(2)
    sheet.set_remove_splits(True)


def write_list_sheet(book, source):
    sheet = book.add_sheet(source["name"])
    plain = style(BODY_FACE)
    widths = {}
    for entry in source["rows"]:
        for column, text in enumerate(entry["cells"]):
            sheet.write(entry["row"] - 1, column, text, plain)
            widths[column] = max(widths.get(column, 0), display_width(text))
    for column, width in widths.items():
        sheet.col(column).width = (width + 2) * 256


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    source_path, output_path = argv[1], argv[2]
    with open(source_path, encoding="utf-8") as f:
        source = json.load(f)

    _use_chinese_standard_font()
    book = xlwt.Workbook(encoding="utf-8")
    naming, lists = source["sheets"]
    write_naming_sheet(book, naming)
    write_list_sheet(book, lists)

    # Written beside the target and renamed over it, so an interrupted build never leaves a
    # half-written workbook that looks up to date.
    partial = output_path + ".partial"
    book.save(partial)
    os.replace(partial, output_path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

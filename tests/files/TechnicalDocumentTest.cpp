// The technical-document workbook as a person opening 1130.xls would find it, read back by xlrd
// (python3-xlrd) from the file the program wrote; and the toolbar command that writes and opens it.

#include "files/TechnicalDocument.h"
#include "app/TfmBase1.h"
#include "base/DocumentOpener.h"
#include "support/MainWindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

// Checks the workbook TechnicalDocument writes against tables held here, which state the expected
// contents independently of the program. A Python script reads the written file with xlrd and
// prints it as JSON, and readWorkbook turns that into sheets of texts and font faces to compare.
// Later tests cover replacing an old file, folders that cannot be written to, and the toolbar
// button. The target folder and the document opener are shared by the whole process, so the
// fixture puts both back after each test.
struct Document {
    const char* code;
    const char* name;
    const char* remark;
};

// One group of documents. Its code and name are expected only on the row of its first document;
// the rows below leave those two columns empty.
struct Catalogue {
    const char* code;
    const char* name;
    std::vector<Document> documents;
};

// The order here is the order expected in the sheet, one row for each document. The groups hold
// 10, 11, 11, 4, 12, 12, 16 and 4 documents, 80 in all; adding or removing one also changes the
// row count checked in the contents test.
const std::vector<Catalogue> kCatalogues = {
    {"00",
     "申請文件",
     {
         {"00_01", "商品驗證登錄申請書", "(包含符合型式聲明書、試驗報告清單、系列型號清單)"},
         {"00_02", "公司登記證或工廠登記証或營利事業登記證", ""},
         {"00_03", "ISO9001證書", ""},
         {"00_04", "工廠檢查報告", ""},
         {"00_05", "指定試驗室認可證書", ""},
         {"00_06", "低功率射頻電機型式認證證明", ""},
         {"00_07", "符合型式聲明書", ""},
         {"00_08", "代理申請授權書", ""},
         {"00_09", "原證書", ""},
         {"00_99", "其他", ""},
     }},
    {"01",
     "EMC技術文件",
     {
         {"01_01", "EMC預審單及缺失補正說明", ""},
         {"01_02", "主型式及系列差異表", ""},
         {"01_03", "中文使用手冊及規格", ""},
         {"01_04", "甲類切結書/共用手冊切結書", ""},
         {"01_05", "電路方塊圖", ""},
         {"01_06", "干擾源及抑制元件一覽表", ""},
         {"01_07", "干擾源及抑制元件標示照片", ""},
         {"01_08", "Label 位置圖/甲類警語位置圖", ""},
         {"01_09", "EMI測試報告", "(包括儀器設備一覽表)"},
         {"01_10", "4X6 吋以上彩色照片", "(含外觀及內部結構)"},
         {"01_99", "其他", ""},
     }},
    {"02",
     "安規技術文件",
     {
         {"02_01", "安規預審單及缺失補正說明", ""},
         {"02_02", "主型式及系列差異表", ""},
         {"02_03", "繁體中文標籤", ""},
         {"02_04", "安規測試報告", "(包括儀器設備一覽表)"},
         {"02_05", "產品電路圖或接線圖及基板銅軌圖", ""},
         {"02_06", "產品外觀及其重要內部結構或零組件之4x6吋以上彩色照片", ""},
         {"02_07", "重要零組件或材料組成規格一覽表", "(含製造商、型式、規格、認證、編號)"},
         {"02_08", "重要零組件證書及規格書",
          "重要零組件證書及規格書之編排\n1.pdf檔中須加書籤的連結\n2.順序必須要一覽表一致"},
         {"02_09", "CB測試報告", ""},
         {"02_10", "中文使用手冊及規格", ""},
         {"02_99", "其他", ""},
     }},
    {"03",
     "地面數位電視接收機基本技術規範",
     {
         {"03_01", "免疫力測試報告", ""},
         {"03_02", "性能測試報告", ""},
         {"03_03", "解碼IC規格及照片", ""},
         {"03_99", "其他", ""},
     }},
    {"04",
     "機械技術文件",
     {
         {"04_01", "產品型錄及4×6吋以上彩色照片", "(含外觀及內部結構)"},
         {"04_02", "使用說明書", ""},
         {"04_03", "零組件清單及零組件圖", ""},
         {"04_04", "產品組立圖", ""},
         {"04_05", "型式試驗報告", ""},
         {"04_06", "分析或計算資料", "(如吊鉤之危險斷面積、鋼瓶各部之厚度、鋼瓶之熱處理)"},
         {"04_07", "商品型式之詳細敘述", ""},
         {"04_08", "樣品應依檢驗標準標示，並於技術文件中敘述", ""},
         {"04_09", "以適當比例詳細畫出之商品圖形", ""},
         {"04_10", "樣品之型式代號", ""},
         {"04_11", "商品檢驗標識及樣品之型式代號加註之位置", ""},
         {"04_99", "其他", ""},
     }},
    {"05",
     "化工類技術文件",
     {
         {"05_01", "型式試驗報告", ""},
         {"05_02", "型式分類表", ""},
         {"05_03", "產品結構圖", ""},
         {"05_04", "產品構成及成分/規格一覽表", ""},
         {"05_05", "彩色照片", ""},
         {"05_06", "製程概要", ""},
         {"05_07", "中文標示樣張", ""},
         {"05_08", "材質試驗報告", ""},
         {"05_09", "品質保證制度描述表", ""},
         {"05_10", "不含石綿報告", ""},
         {"05_11", "吸音率測試報告", ""},
         {"05_99", "其他", ""},
     }},
    {"06",
     "玩具類技術文件",
     {
         {"06_01", "型式試驗報告", ""},
         {"06_02", "型式分類表", ""},
         {"06_03", "產品結構圖", ""},
         {"06_04", "產品構成及成分/規格一覽表", ""},
         {"06_05", "彩色照片", ""},
         {"06_06", "製程概要", ""},
         {"06_07", "中文標示樣張", ""},
         {"06_08", "材質試驗報告", ""},
         {"06_09", "品質保證制度描述表", ""},
         {"06_10", "不含石綿報告", ""},
         {"06_11", "吸音率測試報告", ""},
         {"06_12", "廠商代理人說明表", ""},
         {"06_13", "玩具產品描述表", ""},
         {"06_14", "產品/零件物料表", ""},
         {"06_15", "主要物料查檢表/或進貨成分相關報告", ""},
         {"06_99", "其他", ""},
     }},
    {"07",
     "ROHS技術文件",
     {
         {"07_01", "限用物質含有情況標示聲明書", ""},
         {"07_02", "商品標籤及商品檢驗標識(如照片或相關電子檔案)", ""},
         {"07_03", "樣張及其標示位置(商品本體/外包裝/標貼/說明書擇一)照片或相關電子檔案", ""},
         {"07_99", "其他", ""},
     }},
};

// The pieces join into one string with line breaks inside it, because the whole note is expected
// in a single cell.
const char* const kNote = "命名規則說明 :\n"
                          "1.檔案必須為PDF檔。\n"
                          "2.每個檔案大小以不超過10MB為原則，檔案太大建議分割成多個檔案。\n"
                          "3.檔名前五個字必須是下表的文件代號，編號後則為文件名稱(例如00_01商品驗證登錄申請"
                          "書.pdf)。";

// The same eleven names as group 05 above, without its closing entry for other documents. They are
// kept as a separate list because the second sheet repeats them across one row.
const QStringList kChemicalNames{
    "型式試驗報告",       "型式分類表",   "產品結構圖",    "產品構成及成分/規格一覽表",
    "彩色照片",           "製程概要",     "中文標示樣張",  "材質試驗報告",
    "品質保證制度描述表", "不含石綿報告", "吸音率測試報告"};
// The eleven chemical names followed by four more, fifteen in all. It must stay below
// kChemicalNames, since objects in one file are initialised from top to bottom.
const QStringList kToyNames =
    kChemicalNames +
    QStringList{"廠商代理人說明表", "玩具產品描述表", "產品/零件物料表", "主要物料查檢表/或進貨成分相關報告"};

// Every cell's text and font face, sheet by sheet, as xlrd reads them.
const char* const kReader = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
def face(sheet, r, c):
    return book.font_list[book.xf_list[sheet.cell_xf_index(r, c)].font_index].name
sheets = [{"name": s.name,
           "rows": [[str(s.cell_value(r, c)) for c in range(s.ncols)] for r in range(s.nrows)],
           "faces": [[face(s, r, c) for c in range(s.ncols)] for r in range(s.nrows)]}
          for s in book.sheets()]
sys.stdout.buffer.write(json.dumps({"biff": book.biff_version, "sheets": sheets}).encode())
)";

// The two lists run in step by row and column. A row of faces can be longer than its row of texts,
// so loops over cells take their bounds from rows.
struct Sheet {
    QString name;
    QList<QStringList> rows; // trailing empty cells dropped
    QList<QStringList> faces;
};

struct Workbook {
    int biff = 0;
    QList<Sheet> sheets;
};

// Runs the script in a separate process and rebuilds its JSON as a Workbook. If Python fails, the
// test is marked as failed but the function still returns, usually with no sheets; callers
// therefore assert the number of sheets before they index them.
Workbook readWorkbook(const QString& path) {
    QProcess python;
    // With -c, Python puts the next argument in sys.argv[1], which is where the script looks for
    // the path.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kReader), path});
    // Waits up to 60 seconds. The result is false on a timeout and also when Python could not be
    // started, so both end in the failure below.
    const bool finished = python.waitForFinished(60000);
    const QByteArray errors = python.readAllStandardError();
    EXPECT_TRUE(finished && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0)
        << "xlrd could not read " << path.toStdString() << ": " << errors.toStdString();
    // Output that is not valid JSON becomes an empty object, and the loop below then adds no
    // sheets.
    const QJsonObject root = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    Workbook book;
    book.biff = root.value("biff").toInt();
    for (const QJsonValue& sheetValue : root.value("sheets").toArray()) {
        const QJsonObject object = sheetValue.toObject();
        Sheet sheet;
        sheet.name = object.value("name").toString();
        const QJsonArray rows = object.value("rows").toArray();
        const QJsonArray faces = object.value("faces").toArray();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            QStringList cells, cellFaces;
            for (const QJsonValue& cell : rows[r].toArray())
                cells << cell.toString();
            for (const QJsonValue& cell : faces[r].toArray())
                cellFaces << cell.toString();
            // The script fills each row out to the sheet's full width. Dropping the empty end lets
            // a row be compared with a short list; a wholly empty row stays in place as an empty
            // list, so row numbers do not shift.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            sheet.rows << cells;
            sheet.faces << cellFaces;
        }
        book.sheets << sheet;
    }
    return book;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing alone empties an existing file first, so the file holds just these bytes.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Notes what the program asked the desktop to open, instead of opening it.
class ScopedRecordingOpener {
public:
    // install hands back the opener that was in place; it is kept here and returned by the
    // destructor.
    ScopedRecordingOpener() : m_previous(DocumentOpener::install(std::make_unique<Recorder>(&m_opened))) {}
    ~ScopedRecordingOpener() { DocumentOpener::install(std::move(m_previous)); }
    const QStringList& opened() const { return m_opened; }

private:
    // Holds only a pointer to the outer object's list, so the paths can still be read although the
    // recorder itself has been handed over to DocumentOpener.
    class Recorder final : public DocumentOpener {
    public:
        explicit Recorder(QStringList* opened) : m_opened(opened) {}
        void open(const QString& path) override { m_opened->append(path); }

    private:
        QStringList* m_opened;
    };
    // Must stay above m_previous: members are initialised in this order, and the initialiser of
    // m_previous already hands out the address of this list.
    QStringList m_opened;
    std::unique_ptr<DocumentOpener> m_previous;
};

class TechnicalDocumentTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test goes on without its
    // folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Clears the folder a test may have set; otherwise the next test would start with a path to a
    // removed directory instead of the default.
    void TearDown() override { TechnicalDocument::setTargetFolder({}); }

    QString folder() const { return m_dir.path(); }
    QString target() const { return m_dir.filePath(QStringLiteral("1130.xls")); }

    QTemporaryDir m_dir;
    ScopedRecordingOpener m_opener;
};

TEST_F(TechnicalDocumentTest, WorkbookHoldsTheNoteHeadersAndEveryDocumentInOrder) {
    // An empty string means success; otherwise the text is the error message.
    ASSERT_EQ(TechnicalDocument::write(folder()), QString());
    const Workbook book = readWorkbook(target());
    EXPECT_EQ(book.biff, 80) << "an Excel 97-2003 workbook";
    ASSERT_EQ(book.sheets.size(), 2);

    const Sheet& naming = book.sheets[0];
    ASSERT_GE(naming.rows.size(), 2);
    EXPECT_EQ(naming.rows[0], QStringList{QString::fromUtf8(kNote)});
    EXPECT_EQ(naming.rows[1], (QStringList{"目錄代號", "目錄名稱", "文件代號", "文件名稱", "備註"}));

    // Rows count from 0 here, so 2 is the third row, just below the note and the headers.
    int row = 2;
    for (const Catalogue& catalogue : kCatalogues) {
        bool first = true;
        for (const Document& document : catalogue.documents) {
            // For 00_01 the row starts with "00" and the group's name; for 00_02 it starts with
            // two empty cells.
            QStringList expected{first ? catalogue.code : "", first ? catalogue.name : "", document.code,
                                 document.name, document.remark};
            // Drops an empty remark, as readWorkbook does with the cells it read. The loop cannot
            // run the list empty, because every document has a name.
            while (expected.last().isEmpty())
                expected.removeLast();
            // Stops the test before the index below could run past the end, and names the first
            // document without a row.
            ASSERT_LT(row, naming.rows.size()) << "missing from " << document.code;
            EXPECT_EQ(naming.rows[row], expected) << "row " << row + 1;
            first = false;
            ++row;
        }
    }
    // Starting at 2 and adding 80 documents gives 82. This guards the table above as well: a line
    // lost there would otherwise go unnoticed.
    EXPECT_EQ(row, 82) << "80 documents from row 3";
    EXPECT_EQ(naming.rows.size(), row) << "nothing below the last document";

    const Sheet& lists = book.sheets[1];
    ASSERT_EQ(lists.rows.size(), 3);
    EXPECT_EQ(lists.rows[0], kChemicalNames);
    // The second row is empty and parts the chemical names from the toy names.
    EXPECT_EQ(lists.rows[1], QStringList());
    EXPECT_EQ(lists.rows[2], kToyNames);
}

TEST_F(TechnicalDocumentTest, NoteAndHeadersInKaiTheTableAndListsInMing) {
    ASSERT_EQ(TechnicalDocument::write(folder()), QString());
    const Workbook book = readWorkbook(target());
    ASSERT_EQ(book.sheets.size(), 2);
    const QString kai = QStringLiteral("標楷體"), ming = QStringLiteral("新細明體");
    for (int s = 0; s < 2; ++s) {
        const Sheet& sheet = book.sheets[s];
        for (qsizetype r = 0; r < sheet.rows.size(); ++r)
            for (qsizetype c = 0; c < sheet.rows[r].size(); ++c) {
                // Empty cells, such as the group columns below a group's first document, show no
                // text, so their font is not checked.
                if (sheet.rows[r][c].isEmpty()) continue;
                // Only the first two rows of the first sheet, the note and the headers, use the
                // first face; the rest of that sheet and the whole second sheet use the other.
                const QString& expected = s == 0 && r < 2 ? kai : ming;
                EXPECT_EQ(sheet.faces[r][c], expected)
                    << "sheet " << s + 1 << " row " << r + 1 << " column " << c + 1;
            }
    }
}

TEST_F(TechnicalDocumentTest, WritesTheBuiltInBytesAndReplacesWhatWasThere) {
    const QByteArray workbook = TechnicalDocument::workbook();
    ASSERT_GT(workbook.size(), 4096);
    EXPECT_TRUE(workbook.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) << "a compound document";

    // Longer than the workbook, so that a write which did not truncate would show.
    ASSERT_TRUE(writeFile(target(), QByteArray(workbook.size() * 2, 'x')));
    // The first run replaces the longer file of x's, the second the workbook the first run wrote.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(TechnicalDocument::write(folder()), QString()) << run;
        EXPECT_EQ(contents(target()), workbook) << run;
    }
    // Hidden files are listed too, so a leftover whose name starts with a dot would also show.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"1130.xls"})
        << "no temporary file left behind";
}

TEST_F(TechnicalDocumentTest, FileThatCannotBeMadeIsReportedAndNotOpened) {
    struct Case {
        const char* name;
        std::function<QString(const QString&)> prepare; // returns the folder to write into
    };
    // Each case prepares its own obstacle under the shared temporary folder, apart from /proc,
    // where not even root can create an ordinary file.
    const std::vector<Case> cases = {
        {"a file stands where the folder should be",
         [](const QString& base) {
             const QString path = base + "/not-a-folder";
             EXPECT_TRUE(writeFile(path, "text"));
             return path;
         }},
        {"a folder named 1130.xls stands where the file should be",
         [](const QString& base) {
             EXPECT_TRUE(QDir(base).mkpath("busy/1130.xls"));
             return base + "/busy";
         }},
        {"the folder does not exist", [](const QString& base) { return base + "/missing"; }},
        {"a folder nobody may write into", [](const QString&) { return QStringLiteral("/proc"); }},
    };
    for (const Case& c : cases) {
        const QString target = c.prepare(folder());
        const QString path = QDir::toNativeSeparators(target + "/1130.xls");
        // The message names the full path of the file, not just the folder, in the platform's own
        // separators.
        EXPECT_EQ(TechnicalDocument::exportTo(target), "Cannot create file " + path) << c.name;
        EXPECT_TRUE(m_opener.opened().isEmpty()) << c.name;
    }
    EXPECT_TRUE(QFileInfo(folder() + "/busy/1130.xls").isDir()) << "what stood in the way is left alone";
}

TEST_F(TechnicalDocumentTest, ReadOnlyFolderIsReported) {
    // Permission bits do not hold root back, so the write would succeed and the test would fail
    // for no reason in the program.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    // Read and execute rights still let the folder be entered and listed; without the write right
    // no file can be created in it.
    ASSERT_TRUE(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_EQ(TechnicalDocument::exportTo(folder()),
              "Cannot create file " + QDir::toNativeSeparators(target()));
    EXPECT_TRUE(m_opener.opened().isEmpty());
    // The write right is given back so that the temporary directory can delete its contents. The
    // checks above do not stop the test, so this line is reached even when they fail.
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(TechnicalDocumentTest, CommandWritesBesideTheProgramUnlessToldOtherwise) {
    // Holds only while no folder has been set, which is why TearDown clears it after each test.
    EXPECT_EQ(TechnicalDocument::targetFolder(), QCoreApplication::applicationDirPath());
    TechnicalDocument::setTargetFolder(folder());
    EXPECT_EQ(TechnicalDocument::targetFolder(), folder());
}

TEST_F(TechnicalDocumentTest, ToolbarButtonWritesTheFileAndOpensItOnceEachRun) {
    MainWindowFixture w;
    TechnicalDocument::setTargetFolder(folder());
    // A click on a hidden or disabled button would do nothing, and the later checks would then
    // fail without showing why.
    ASSERT_TRUE(w->SpeedButton69->isVisible() && w->SpeedButton69->isEnabled());

    QTest::mouseClick(w->SpeedButton69, Qt::LeftButton);
    MainWindowFixture::settle();
    EXPECT_EQ(contents(target()), TechnicalDocument::workbook());
    EXPECT_EQ(m_opener.opened(), QStringList{QDir::toNativeSeparators(target())});

    // The user changed the file (or it is another program's); the next run puts the list back.
    ASSERT_TRUE(writeFile(target(), "changed"));
    QTest::mouseClick(w->SpeedButton69, Qt::LeftButton);
    MainWindowFixture::settle();
    EXPECT_EQ(contents(target()), TechnicalDocument::workbook());
    // The list grows with each click, so 2 means the second run opened the file again, once.
    EXPECT_EQ(m_opener.opened().size(), 2);
    EXPECT_TRUE(w.messages().empty()) << w.messages().texts().join('|').toStdString();
}

TEST_F(TechnicalDocumentTest, ToolbarButtonShowsTheErrorAndOpensNothingWhenTheFileCannotBeMade) {
    MainWindowFixture w;
    const QString notAFolder = folder() + "/not-a-folder";
    ASSERT_TRUE(writeFile(notAFolder, "text"));
    TechnicalDocument::setTargetFolder(notAFolder);

    QTest::mouseClick(w->SpeedButton69, Qt::LeftButton);
    MainWindowFixture::settle();
    // Asserted rather than expected, because last() below needs a message to be there.
    ASSERT_EQ(w.messages().messages().size(), 1);
    const RecordedMessage& box = w.messages().last();
    EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_EQ(box.text, "Cannot create file " + QDir::toNativeSeparators(notAFolder + "/1130.xls"));
    EXPECT_TRUE(box.beeped);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    EXPECT_TRUE(m_opener.opened().isEmpty());
    // The file standing in the folder's place must keep its text: the failed export may not write
    // over it.
    EXPECT_EQ(contents(notAFolder), "text");
}

} // namespace

// The communication book dialog: the grid it shows, cell editing and the
// bytes an edited call ID or name is stored as, OK and Cancel with the sort
// every closing performs, and book file import and export, refused files
// included.
#include "functions/BookFile.h"
#include "functions/FrmCommuBook.h"

#include "core/AppPath.h"
#include "core/ByteIO.h"
#include "core/DataFile.h"
#include "core/Helpers.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/RecordIO.h"
#include "core/Records.h"
#include "ui/FormLanguage.h"
#include "ui/Grid.h"
#include "tests/core/SafeWriteFaults.h"
#include "tests/gui/SaveDialogDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct CommuBookTest : ::testing::Test {
    void SetUp() override
    {
        SetAppPath(VQ_PROGRAM_DIR);
        ResetGlobals();
        InitLanguageState();
        InitBuiltInMessages();
        SetBookDefault();
        BookDataEdit = BookFileType{};
        BookFileName = "new.cb";
    }
    void TearDown() override
    {
        SetBookDefault();
        BookFileName = "new.cb";
    }

    // Entry k of the live book; Index stays the position.
    static void Entry(int k, const std::string& callId, const std::string& name)
    {
        // k is the 0-based entry position and must lie in 0..kBookEntryCount-1. Both fields are
        // assigned from std::string, so strings built with the s suffix keep their embedded NULs.
        BookData[static_cast<std::size_t>(k)].CallID = callId;
        BookData[static_cast<std::size_t>(k)].Name = name;
    }
    static std::unique_ptr<FrmCommuBook> Open()
    {
        // The dialog is shown and waited on until exposed, so later mouse clicks land on laid-out
        // cells. EXPECT is used rather than ASSERT because gtest's ASSERT cannot appear in a
        // function that returns a value.
        auto dialog = std::make_unique<FrmCommuBook>();
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    // A click on an editable cell of the book grid (row 1..128, column 1 or 2).
    static void Click(FrmCommuBook& d, int row, int col)
    {
        // Click takes 1-based grid rows and columns, with row 0 the header and column 0 the
        // position column, while the model index is 0-based, hence the minus ones. scrollTo brings
        // rows far down, up to 128, into view before clicking the cell's centre.
        QTableView* view = d.MSFlexGrid1->View();
        const QModelIndex index = view->model()->index(row - 1, col - 1);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    // Empties the open editor (its text is selected) and types text into it.
    static void Type(FrmCommuBook& d, const char* text)
    {
        // A single Backspace empties the editor only because the editor opens with its whole text
        // selected. The typed text then goes through the editor's own key handling.
        QTest::keyClick(d.Text1, Qt::Key_Backspace);
        QTest::keyClicks(d.Text1, text);
    }
    static QByteArray FileBytes(const QString& path)
    {
        // A file that cannot be opened gives an empty array, so a missing file compares like an
        // empty one.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void PutFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // A failed ASSERT in this void helper returns only from the helper; the calling test
        // carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray BookBytes(const BookFileType& book)
    {
        // Serialises a book with the same WriteBookFile the program uses, giving the bytes an
        // export is expected to write (1664 for a whole book).
        std::vector<uint8_t> bytes;
        ByteWriter w(bytes);
        WriteBookFile(w, book);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    }
    static BookFileType Live()
    {
        // Copies all kBookEntryCount entries of the live BookData into a BookFileType, so the live
        // book can be compared with the working copy or with a file's book.
        BookFileType book;
        for (int k = 0; k < kBookEntryCount; ++k)
            book.Entries[static_cast<std::size_t>(k)] = BookData[static_cast<std::size_t>(k)];
        return book;
    }

    // Each fixture instance owns a fresh temporary folder; Path gives a file name inside it.
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(name); }
};

TEST_F(CommuBookTest, LoadShowsTheBook)
{
    // Call ID and name are fixed fields. The grid shows them cut at the first NUL, so "123\0 "
    // shows as "123".
    Entry(0, "123\0 "s, "BOB\0  "s);
    Entry(5, "12345", "ABCDEF");
    // This Index is checked at the end to have reached the working copy unchanged.
    BookData[5].Index = 77;
    Entry(6, " 7  ", "A B");
    auto d = Open();
    Grid* g = d->MSFlexGrid1;
    // There are 129 rows, a header plus one per entry, with positions 0..127 in rows 1..128. The 3
    // columns are position, Call ID and name.
    ASSERT_EQ(g->Rows(), 129);
    ASSERT_EQ(g->Cols(), 3);
    EXPECT_EQ(d->windowTitle(), QGetLangText(1800));
    // Title, headers and button texts come from the language tables, except the fixed "Call ID"
    // header.
    EXPECT_EQ(g->TextMatrix(0, 0), QGetLangText(3007));
    EXPECT_EQ(g->TextMatrix(0, 1), "Call ID");
    EXPECT_EQ(g->TextMatrix(0, 2), QGetLangText(1801));
    EXPECT_EQ(d->CommandInput->text(), QGetLangText(1802));
    EXPECT_EQ(d->CommandOutput->text(), QGetLangText(1803));

    const struct {
        int row;
        const char* pos;
        const char* callId;
        const char* name;
    } rows[] = {{1, "0", "123", "BOB"}, {6, "5", "12345", "ABCDEF"}, {7, "6", " 7", "A B"}, {128, "127", "", ""}};
    for (const auto& r : rows) {
        EXPECT_EQ(g->TextMatrix(r.row, 0), r.pos);
        EXPECT_EQ(g->TextMatrix(r.row, 1), r.callId);
        EXPECT_EQ(g->TextMatrix(r.row, 2), r.name);
    }
    EXPECT_EQ(g->CellForeColor(0, 2), QColor(0, 0, 155));
    EXPECT_EQ(g->CellForeColor(64, 0), QColor(0, 0, 255));
    // After loading no cell is under edit: the editor is hidden and the edit row and column are
    // zero.
    EXPECT_FALSE(d->Text1->isVisible());
    EXPECT_EQ(d->CurBookEditRow, 0);
    EXPECT_EQ(d->CurBookEditCol, 0);
    EXPECT_EQ(BookDataEdit.Entries[5].Index, 77) << "the working copy is a copy";
}

TEST_F(CommuBookTest, EditedCellsAreStoredAsFixedFields)
{
    // Each case types into the call ID (column 1) or the name (column 2) of entry 2, then checks
    // the raw field and the grid text. For "1a-*B 2" in the call ID only the digits "12" are kept,
    // then a NUL and space padding to five bytes. Names are upper-cased, keep spaces, lose other
    // characters and trailing spaces, and are cut to six characters.
    const struct {
        int col;
        const char* typed;
        std::string raw;
        const char* shown;
    } cases[] = {
        {1, "123", "123\0 "s, "123"},
        {1, "12345", "12345", "12345"},
        {1, "1234567", "12345", "12345"},
        {1, "", "\0\0   "s, ""},
        {1, "1a-*B 2", "12\0  "s, "12"},
        {2, "BOB", "BOB\0  "s, "BOB"},
        {2, "abc", "ABC\0  "s, "ABC"},
        {2, "a-b c!", "AB C\0 "s, "AB C"},
        {2, "bob   ", "BOB\0  "s, "BOB"},
        {2, "", "\0     "s, ""},
        {2, "ABCDEFGH", "ABCDEF", "ABCDEF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\" in column " + std::to_string(c.col));
        // Entry 2 is reset and a new dialog is opened for every case, so each case starts from
        // "999" and "ZZZ".
        Entry(2, "999", "ZZZ");
        auto d = Open();
        Click(*d, 3, c.col);
        ASSERT_TRUE(d->Text1->isVisible());
        EXPECT_EQ(d->Text1->text(), c.col == 1 ? "999" : "ZZZ");
        Type(*d, c.typed);
        // 3 - col swaps columns 1 and 2, so this clicks the other column of row 5. That moves the
        // editor away and commits the typed text.
        Click(*d, 5, 3 - c.col);  // leaving the cell commits it
        const BookEntryType& e = BookDataEdit.Entries[2];
        EXPECT_EQ(c.col == 1 ? e.CallID.Raw() : e.Name.Raw(), c.raw);
        EXPECT_EQ(d->MSFlexGrid1->TextMatrix(3, c.col), c.shown);
        // "999  " is the raw call ID that Entry's plain assignment leaves: space-padded to five
        // bytes.
        EXPECT_EQ(BookData[2].CallID.Raw(), "999  ") << "the live book changes only on OK";
    }

    // BookEditorKey(column, key) returns the key to pass on, or 0 to drop it. 3, 22 and 24 are
    // dropped, while 8 passes in column 1 and 13 in column 2. In column 1 space and 'A' are
    // dropped. In column 2 'z' becomes 'Z', space and '7' pass and '-' is dropped. 233 is dropped.
    const struct {
        int col;
        int key;
        int passed;
    } keys[] = {{1, 3, 0},   {2, 22, 0},  {1, 24, 0},    {1, 8, 8},     {2, 13, 13},   {1, 233, 0},
                {2, 'z', 'Z'}, {2, ' ', ' '}, {1, ' ', 0}, {1, 'A', 0}, {2, '-', 0}, {2, '7', '7'}};
    for (const auto& k : keys)
        EXPECT_EQ(BookEditorKey(k.col, k.key), k.passed) << k.col << " " << k.key;
}

TEST_F(CommuBookTest, OkCancelAndCloseSortTheLiveBook)
{
    // The three ways the dialog can be closed; every case checks the sort done on closing.
    enum Closing { kOK, kCancel, kCloseBox };
    const struct {
        const char* name;
        Closing closing;
        std::vector<std::string> ids;  // call IDs of entries 0..2 of BookData afterwards
    } cases[] = {
        {"OK stores the edited book, sorted", kOK, {"100", "200", "300"}},
        {"Cancel sorts the book as it was", kCancel, {"100", "300", ""}},
        {"the close box sorts it too", kCloseBox, {"100", "300", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the live book with entry 0 as "300" and entry 1 as "100", the rest
        // left as SetBookDefault leaves them.
        SetBookDefault();
        Entry(0, "300", "C");
        Entry(1, "100", "A");
        auto d = Open();
        Click(*d, 3, 1);
        Type(*d, "200");
        // Return moves the focus on without committing. The OK case still ends with "200", so OK
        // commits the text left in the editor; Cancel and the close box drop it but sort 300 and
        // 100 into 100, 300.
        QTest::keyClick(d->Text1, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(d->Text1->hasFocus()) << "Enter moves the focus on";
        EXPECT_EQ(TrimFixStr(BookDataEdit.Entries[2].CallID), "") << "Enter commits nothing";
        switch (c.closing) {
        case kOK: d->CommandOK->click(); break;
        case kCancel: d->CommandCancel->click(); break;
        case kCloseBox: d->close(); break;
        }
        EXPECT_FALSE(d->isVisible());
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(TrimFixStr(BookData[static_cast<std::size_t>(k)].CallID), c.ids[static_cast<std::size_t>(k)]) << k;
        // After any closing every entry's Index equals its position again.
        for (int k = 0; k < kBookEntryCount; ++k)
            ASSERT_EQ(BookData[static_cast<std::size_t>(k)].Index, k);
    }
}

TEST_F(CommuBookTest, ExportAndImportRoundTrip)
{
    // Three entries in unsorted call ID order. The expected file content is the live book after
    // SortBookData.
    Entry(0, "500", "E");
    Entry(1, "20", "B");
    Entry(2, "7", "SEVEN");
    SortBookData();
    const BookFileType sorted = Live();

    const QString path = Path("book.cb");
    std::vector<std::pair<bool, QString>> asked;
    {
        auto d = Open();
        // ChooseBookFile takes the place of the file dialog. It receives whether the choice is for
        // saving and the proposed name, and returns the path to use; every call is recorded here.
        d->ChooseBookFile = [&](bool saving, const QString& proposed) {
            asked.emplace_back(saving, proposed);
            return path;
        };
        d->CommandOutput->click();
        // Cancel only closes the dialog; the export has already written the file and set
        // BookFileName.
        d->CommandCancel->click();
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].first);
    EXPECT_EQ(asked[0].second, "new.cb") << "export proposes the last book file name";
    EXPECT_EQ(BookFileName, path.toStdString());
    const QByteArray bytes = FileBytes(path);
    // 1664 bytes is 128 entries of 13 bytes. Byte 13k of the file is k and byte 13k+1 is zero, so
    // the indices are written renumbered by position.
    ASSERT_EQ(bytes.size(), 1664);
    EXPECT_EQ(bytes, BookBytes(sorted));
    for (int k = 0; k < kBookEntryCount; ++k) {
        EXPECT_EQ(static_cast<uint8_t>(bytes[13 * k]), k);
        EXPECT_EQ(bytes[13 * k + 1], 0);
    }

    // Import into an emptied book: the live book changes only on OK.
    SetBookDefault();
    {
        auto d = Open();
        d->ChooseBookFile = [&](bool saving, const QString&) {
            asked.emplace_back(saving, QString());
            return path;
        };
        d->CommandInput->click();
        EXPECT_FALSE(asked.back().first);
        // Import fills the working copy and the grid at once. The live BookData stays empty until
        // OK.
        EXPECT_EQ(BookDataEdit, sorted);
        EXPECT_EQ(d->MSFlexGrid1->TextMatrix(1, 1), TrimFixStr(sorted.Entries[0].CallID).c_str());
        EXPECT_EQ(TrimFixStr(BookData[0].CallID), "");
        d->CommandOK->click();
    }
    EXPECT_EQ(Live(), sorted);
}

TEST_F(CommuBookTest, ImportTakesEntriesInFileOrderAndRenumbersThem)
{
    // Every entry in the file carries Index 5, and the call IDs count down from 900 to 773. This
    // keeps file order, renumbering and sorting apart.
    BookFileType foreign;
    for (int k = 0; k < kBookEntryCount; ++k) {
        foreign.Entries[static_cast<std::size_t>(k)].Index = 5;
        foreign.Entries[static_cast<std::size_t>(k)].CallID = std::to_string(900 - k);
        foreign.Entries[static_cast<std::size_t>(k)].Name = "N";
    }
    foreign.Entries[3].CallID = "AB*";  // no digits: sorted after the others, not lost
    const QString path = Path("foreign.cb");
    PutFile(path, BookBytes(foreign));
    auto d = Open();
    d->ChooseBookFile = [&](bool, const QString&) { return path; };
    d->CommandInput->click();
    // Import keeps the file order, with "AB*" in place 3, and rewrites each Index to its position.
    for (int k = 0; k < kBookEntryCount; ++k) {
        EXPECT_EQ(BookDataEdit.Entries[static_cast<std::size_t>(k)].Index, k);
        EXPECT_EQ(BookDataEdit.Entries[static_cast<std::size_t>(k)].CallID,
                  foreign.Entries[static_cast<std::size_t>(k)].CallID);
    }
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(4, 0), "3");
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(4, 1), "AB*");
    // OK sorts the live book. 773 (file entry 127) goes first, 900 lands at 126, and "AB*" goes
    // last at 127; 897 was replaced, so 127 numbers fill places 0..126.
    d->CommandOK->click();
    EXPECT_EQ(TrimFixStr(BookData[0].CallID), "773");
    EXPECT_EQ(TrimFixStr(BookData[126].CallID), "900");
    EXPECT_EQ(TrimFixStr(BookData[127].CallID), "AB*");
}

TEST_F(CommuBookTest, RefusedBookFilesLeaveTheBookAsItWas)
{
    Entry(0, "42", "KEEP");
    // A folder whose name looks like a book file, so the refusal of a folder is checked too.
    const QString dirPath = Path("folder.cb");
    QDir().mkpath(dirPath);
    const struct {
        const char* name;
        QString path;
        int size;  // -1: not written
        const char* reason;
    } cases[] = {
        {"empty file", Path("empty.cb"), 0, "too short for a book file"},
        {"one byte short", Path("short.cb"), 1663, "too short for a book file"},
        {"missing file", Path("missing.cb"), -1, "no such file or folder"},
        {"a folder", dirPath, -1, "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases with size -1 write nothing, leaving the path missing or a folder.
        if (c.size >= 0)
            PutFile(c.path, QByteArray(c.size, '7'));
        // A new MsgScript per case counts the message boxes the dialog shows and gives the last
        // prompt.
        MsgScript script;
        auto d = Open();
        // Entry 1's name is edited to "NEW" and committed by the second click. The working copy
        // then holds an edit that the refused import must keep.
        Click(*d, 2, 2);
        Type(*d, "NEW");
        Click(*d, 2, 1);  // commits the name
        const BookFileType before = BookDataEdit;
        d->ChooseBookFile = [&](bool, const QString&) { return c.path; };
        d->CommandInput->click();
        // Exactly one message appears: "file error.", a line break, then the path and the reason.
        // 0 or 1663 bytes is too short, because a book needs 1664.
        ASSERT_EQ(script.Count(), 1u);
        EXPECT_EQ(script.LastPrompt(), "file error.\n" + c.path.toStdString() + ": " + c.reason);
        EXPECT_EQ(BookDataEdit, before);
        EXPECT_EQ(d->MSFlexGrid1->TextMatrix(2, 2), "NEW");
        EXPECT_EQ(d->MSFlexGrid1->TextMatrix(1, 1), "42");
        EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
        // The chosen path becomes BookFileName even though the import was refused.
        EXPECT_EQ(BookFileName, c.path.toStdString());
        d->CommandOK->click();
        EXPECT_EQ(TrimFixStr(BookData[1].Name), "NEW");
        EXPECT_EQ(TrimFixStr(BookData[0].CallID), "42");
        // The live book is reset so the next case starts from entry 0 "42" alone.
        SetBookDefault();
        Entry(0, "42", "KEEP");
    }
}

TEST_F(CommuBookTest, ExportOverALongerFileKeepsItsTail)
{
    Entry(0, "1", "ONE");
    const QString longer = Path("longer.cb");
    // 3000 bytes is longer than a book, so the export writes over the first 1664 bytes only.
    PutFile(longer, QByteArray(3000, 'x'));
    const QString nowhere = Path("no/such/folder/book.cb");
    MsgScript script;
    auto d = Open();
    QString chosen = longer;
    d->ChooseBookFile = [&](bool, const QString&) { return chosen; };

    // Over a longer file: the first 1664 bytes are the book, the rest stays.
    Click(*d, 1, 2);
    Type(*d, "UNO");
    // Export commits the name under edit before writing, so "UNO" ends up in both the working copy
    // and the file, with no message box.
    d->CommandOutput->click();  // commits the cell under edit first
    EXPECT_EQ(script.Count(), 0u);
    BookFileType expected = BookDataEdit;
    EXPECT_EQ(TrimFixStr(expected.Entries[0].Name), "UNO");
    // The file is the book followed by the untouched 1336 bytes of 'x' (3000 - 1664).
    EXPECT_EQ(FileBytes(longer), BookBytes(expected) + QByteArray(3000 - 1664, 'x'));

    // ... and such a file imports as its first 1664 bytes.
    BookDataEdit = BookFileType{};
    // Importing the longer file reads only the book part, restoring the emptied working copy.
    d->CommandInput->click();
    EXPECT_EQ(script.Count(), 0u);
    EXPECT_EQ(BookDataEdit, expected);

    // A path that cannot be written: "file error." with the path and why,
    // and nothing else changes.
    chosen = nowhere;
    // A failed export shows one message and creates no file. The dialog stays open and the live
    // book is untouched, yet BookFileName still takes the path.
    d->CommandOutput->click();
    ASSERT_EQ(script.Count(), 1u);
    EXPECT_EQ(script.LastPrompt(), "file error.\n" + nowhere.toStdString() + ": no such file or folder");
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(TrimFixStr(BookData[0].Name), "ONE");
    EXPECT_EQ(BookFileName, nowhere.toStdString());

    // A cancelled file dialog does nothing.
    chosen.clear();
    // With an empty chosen path neither button shows a message or changes BookFileName.
    d->CommandOutput->click();
    d->CommandInput->click();
    EXPECT_EQ(script.Count(), 1u);
    EXPECT_EQ(BookFileName, nowhere.toStdString());
}

// An export that fails at any step (a full disk) says "file error." and why,
// leaves the old file byte for byte as it was, and nothing else in the folder.
TEST_F(CommuBookTest, FailedExportLeavesTheOldFile)
{
    Entry(0, "1", "ONE");
    const QString old = Path("old.cb");
    PutFile(old, QByteArray(2000, 'x'));
    MsgScript script;
    auto d = Open();
    QString chosen;
    d->ChooseBookFile = [&](bool, const QString&) { return chosen; };
    // exportBook returns true when the click added no message box, that is, when the export
    // reported no failure.
    const auto exportBook = [&] {
        const std::size_t boxes = script.Count();
        d->CommandOutput->click();
        return script.Count() == boxes;
    };
    // afterFailure checks what must hold after each failed attempt: the "no space left on device"
    // message for the chosen path, the open dialog and the unchanged live book.
    const auto afterFailure = [&] {
        EXPECT_EQ(script.LastPrompt(), "file error.\n" + chosen.toStdString() + ": no space left on device");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(TrimFixStr(BookData[0].Name), "ONE");
    };
    // Runs once over the existing 2000-byte file and once onto a new name in the same folder.
    for (const QString& path : {old, Path("new.cb")}) {
        SCOPED_TRACE(path.toStdString());
        chosen = path;
        safe_write_faults::ExpectFailuresLeaveFolderAsItWas(dir.path().toStdString(), exportBook, afterFailure);
    }
    // A last plain export must succeed with no message. The old file keeps its 2000 bytes since
    // the book covers only the first 1664.
    ASSERT_TRUE(exportBook());
    EXPECT_EQ(FileBytes(old).size(), 2000);
}

// Export onto a file that exists: the file dialog asks before it replaces
// it. No keeps the dialog open and the file as it was; Yes writes the book.
TEST_F(CommuBookTest, ExportAsksBeforeReplacingAFile)
{
    Entry(0, "1", "ONE");
    const QString old = Path("old.cb");
    const QByteArray before(2000, 'x');
    PutFile(old, before);
    MsgScript script;
    auto d = Open();

    // SaveDialogRun holds what happened in the save dialog, read back through asked and
    // stayedOpen; here old is chosen and the replace question answered No.
    SaveDialogRun no;
    ChooseInSaveDialog(old, QMessageBox::No, no);
    d->CommandOutput->click();
    ExpectAskedAndKeptOpen(no, "old.cb");
    EXPECT_TRUE(FileBytes(old) == before) << "the file is as it was";
    // After No, BookFileName is still the fixture's "new.cb".
    EXPECT_EQ(BookFileName, "new.cb");

    SaveDialogRun yes;
    ChooseInSaveDialog(old, QMessageBox::Yes, yes);
    d->CommandOutput->click();
    EXPECT_TRUE(yes.asked);
    EXPECT_FALSE(yes.stayedOpen);
    EXPECT_EQ(BookFileName, old.toStdString());
    // Only the first 1664 bytes are compared, since the 2000-byte file keeps its tail.
    EXPECT_TRUE(FileBytes(old).left(1664) == BookBytes(BookDataEdit)) << "the book is written";
    EXPECT_EQ(script.Count(), 0u);
}

TEST_F(CommuBookTest, ImportUnderAnOpenEditorKeepsTheEditorText)
{
    BookFileType other;
    // Entry k of the imported book has call ID k+1, so grid row 3 (entry 2) shows "3".
    for (int k = 0; k < kBookEntryCount; ++k)
        other.Entries[static_cast<std::size_t>(k)].CallID = std::to_string(k + 1);
    const QString path = Path("other.cb");
    ASSERT_TRUE(WriteBookFileTo(path, other));

    auto d = Open();
    d->ChooseBookFile = [&](bool, const QString&) { return path; };
    // The editor is open on entry 1's call ID with "55" typed but not committed when the import
    // runs.
    Click(*d, 2, 1);
    Type(*d, "55");
    d->CommandInput->click();
    EXPECT_EQ(d->MSFlexGrid1->TextMatrix(3, 1), "3") << "the grid shows the imported book";
    EXPECT_TRUE(d->Text1->isVisible());
    EXPECT_EQ(d->Text1->text(), "55");
    // OK commits the editor text into entry 1 of the imported book and then sorts. The sort moves
    // entries, so the checks below search the whole book.
    d->CommandOK->click();
    // Entry 1 holds the editor's text in place of the imported "2".
    bool found = false;
    for (const auto& e : BookData)
        found = found || TrimFixStr(e.CallID) == "55";
    EXPECT_TRUE(found);
    int twos = 0;
    for (const auto& e : BookData)
        twos += TrimFixStr(e.CallID) == "2" ? 1 : 0;
    EXPECT_EQ(twos, 0) << "the imported \"2\" of entry 1 was overwritten by the editor";
}

}  // namespace

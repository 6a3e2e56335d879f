// The File commands and Settings > Init: which questions they ask, what
// every answer leads to, the file dialog's use, the saved file's bytes, and
// that no open grid editor survives into another document.
#include "core/Ini.h"
#include "shell/FrmModel.h"
#include "tests/gui/MainFormFixture.h"
#include "tests/gui/SaveDialogDriver.h"

#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <QPushButton>
#include <QToolBar>

#include <cstdint>
#include <deque>
#include <functional>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that does not exist gives an empty string, because the
// stream fails to open and its iterators are equal from the start.
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// True when the bytes of `p` contain `text` anywhere. A removed or never written file holds
// nothing, so the per-file checks below count it as free of the marker.
bool FileHolds(const fs::path& p, const std::string& text)
{
    return ReadAll(p).find(text) != std::string::npos;
}

struct FileCommandsTest : MainFormFixture {
    void SetUp() override
    {
        // The base set-up must run first because the fixture's temporary folder and the window
        // come from it.
        MainFormFixture::SetUp();
        dir = folder.Path();
        // A file to open: the new document with channel 1 named "OTHER".
        Ch(1).FreName = "OTHER";
        // other.dat is written from the new document with one change, and then the data are reset.
        // Opening it later brings in channel 1 named "OTHER", which no reset document has.
        ASSERT_TRUE(SaveFile((dir / "other.dat").string()));
        InitNewData();
        form->ReShowListByData();
        // The name a freshly reset document gives channel 1. Cases with an empty `channel1` expect
        // this back.
        originalName = TrimFixStr(Ch(1).FreName);
        // Logs each request in `dialogs` and answers from the front of `answers`. A save request
        // is logged as "save " plus the suggested name turned back into a token. An untitled
        // document suggests "new.dat", which matches no token and so shows as "save new.dat". A
        // titled one suggests Path("doc") and shows as "save doc".
        form->ChooseDataFile = [this](bool saving, const QString& fileName) {
            // (The open dialog starts at the last file chosen, whichever that was.)
            dialogs.push_back(saving ? "save " + Token(fileName.toStdString()) : std::string("open"));
            // With no scripted answer left, an empty name is returned, which the window takes as a
            // cancelled dialog.
            if (answers.empty())
                return QString();
            const std::string next = answers.front();
            answers.pop_front();
            // The token is turned into a full path here, so the window only ever sees absolute
            // paths inside the test folder.
            return QString::fromStdString(Path(next));
        };
    }

    // Scripted file names: "" cancels, "bad" cannot be written.
    std::string Path(const std::string& token) const
    {
        // An empty token stays empty, so a scripted "" still means a cancelled dialog after Path.
        if (token.empty())
            return token;
        // The "missing" folder is never made, so a save to this path fails. The FILEERROR text
        // below expects exactly this path with "no such file or folder".
        if (token == "bad")
            return (dir / "missing" / "x.dat").string();
        return (dir / (token + ".dat")).string();
    }
    // The reverse of Path for the three named files. Any other path comes back unchanged, as
    // "new.dat" does.
    std::string Token(const std::string& path) const
    {
        for (const char* t : {"doc", "saved", "other"})
            if (path == Path(t))
                return t;
        return path;
    }

    // The document as a case starts it: titled as doc.dat or untitled, with
    // channel 1 renamed "CHANGED" when modified.
    void Start(bool titled, bool modified)
    {
        // Saving to doc.dat is what makes the document titled with that name. An untitled start
        // keeps the reset name, "new.dat".
        if (titled) {
            ASSERT_TRUE(SaveFile(Path("doc")));
        }
        // The change is made to the data directly and then shown. The assert checks that this
        // rename alone makes the document count as modified, and that a fresh save leaves it
        // unmodified.
        if (modified)
            Ch(1).FreName = "CHANGED";
        form->ReShowListByData();
        ASSERT_EQ(IsDataModified(), modified);
    }

    // The questions asked, by name: Q9001 (New's save question), CLEAR,
    // MODIFIED, OVERWRITE (of doc.dat), FILEERROR (naming the file that cannot be
    // written and why); any other as its text and style.
    std::vector<std::string> Questions(const MsgScript& boxes) const
    {
        // The expected error prompt: a fixed first line, then the unwritable path from Path("bad")
        // and the system's reason.
        const std::string fileError = "file error.\n" + Path("bad") + ": no such file or folder";
        const std::string q9001 = GetLangSectionText("MSG", 9001);
        const std::string overwrite = "\"doc.dat\"file will be Overwrite,Continue?";
        std::vector<std::string> asked;
        for (const MsgRequest& r : boxes.Asked()) {
            // Each known question is matched by both its text and its style. The same text with a
            // different button set or icon falls through to the last branch as text plus style
            // number, so a wrong style shows in the failure.
            if (r.prompt == q9001 && r.style == vbYesNoCancel + vbExclamation)
                asked.push_back("Q9001");
            else if (r.prompt == "All data will be cleared." && r.style == vbOKCancel + vbExclamation)
                asked.push_back("CLEAR");
            else if (r.prompt == "File has been modify,save it now?" && r.style == vbYesNoCancel + vbExclamation)
                asked.push_back("MODIFIED");
            else if (r.prompt == overwrite && r.style == vbOKCancel + vbQuestion)
                asked.push_back("OVERWRITE");
            else if (r.prompt == fileError && r.style == vbOKOnly)
                asked.push_back("FILEERROR");
            else
                asked.push_back(r.prompt + " / " + std::to_string(r.style));
            // Every message box, known or not, must carry the window's title.
            EXPECT_EQ(r.title, "VQ68");
        }
        return asked;
    }

    fs::path dir;
    std::string originalName;
    std::deque<std::string> answers;  // of the file dialog
    // "open" or "save <token>" for each file-dialog request, in order.
    std::vector<std::string> dialogs;
};

enum class Command { New, Init, Open, Save, SaveAs };

// One row of the command table. `boxAnswers` go to message boxes in the order they are asked.
// `fileAnswers` go to file dialogs, with "" meaning cancel.
struct QuestionCase {
    const char* name;
    Command command;
    bool titled;
    bool modified;
    std::vector<int> boxAnswers;
    std::vector<std::string> fileAnswers;
    std::vector<std::string> questions;  // Q9001, CLEAR, MODIFIED, OVERWRITE, FILEERROR
    std::vector<std::string> fileDialogs;
    // An empty string means the name must be unchanged from before the command. "new" stands for
    // "new.dat". Any other value is a token passed through Path.
    const char* nameAfter;     // "doc", "new", "saved", "other"; "" the name before
    const char* channel1;      // "CHANGED", "OTHER", or "" for the original name
    bool modifiedAfter;
    // Exactly this file, and none of the other two, must contain "CHANGED" afterwards.
    const char* holdsChanges;  // the file that was written with the change, or ""
};

TEST_F(FileCommandsTest, QuestionsAndAnswers)
{
    // Each command is run from titled or untitled and modified or unmodified starts, covering
    // every branch of its questions. A case ending in "stops" leaves the name, channel 1 and the
    // modified flag as they were.
    const std::vector<QuestionCase> cases = {
        // New
        {"new, unmodified", Command::New, false, false, {vbOK}, {}, {"CLEAR"}, {}, "new", "", false, ""},
        {"new, unmodified, cancel", Command::New, true, false, {vbCancel}, {}, {"CLEAR"}, {}, "", "", false, ""},
        {"new, cancel the save question", Command::New, false, true, {vbCancel}, {}, {"Q9001"}, {}, "", "CHANGED", true, ""},
        {"new, do not save", Command::New, false, true, {vbNo, vbOK}, {}, {"Q9001", "CLEAR"}, {}, "new", "", false, ""},
        {"new, do not save, cancel the clearing", Command::New, false, true, {vbNo, vbCancel}, {},
         {"Q9001", "CLEAR"}, {}, "", "CHANGED", true, ""},
        {"new, save as cancelled stops", Command::New, false, true, {vbYes}, {""}, {"Q9001"}, {"save new.dat"}, "",
         "CHANGED", true, ""},
        {"new, saved as", Command::New, false, true, {vbYes, vbOK}, {"saved"}, {"Q9001", "CLEAR"},
         {"save new.dat"}, "new", "", false, "saved"},
        {"new, saved over its file", Command::New, true, true, {vbYes, vbOK, vbOK}, {},
         {"Q9001", "OVERWRITE", "CLEAR"}, {}, "new", "", false, "doc"},
        {"new, overwrite refused stops", Command::New, true, true, {vbYes, vbCancel}, {}, {"Q9001", "OVERWRITE"}, {},
         "", "CHANGED", true, ""},
        {"new, failed save stops", Command::New, false, true, {vbYes}, {"bad"}, {"Q9001", "FILEERROR"},
         {"save new.dat"}, "", "CHANGED", true, ""},
        // Init: New without the clearing question
        {"init, do not save", Command::Init, true, true, {vbNo}, {}, {"Q9001"}, {}, "new", "", false, ""},
        {"init, unmodified", Command::Init, true, false, {}, {}, {}, {}, "new", "", false, ""},
        {"init, save as cancelled stops", Command::Init, false, true, {vbYes}, {""}, {"Q9001"}, {"save new.dat"}, "",
         "CHANGED", true, ""},
        // Open
        {"open, cancel the save question", Command::Open, true, true, {vbCancel}, {}, {"MODIFIED"}, {}, "",
         "CHANGED", true, ""},
        {"open, do not save", Command::Open, true, true, {vbNo}, {"other"}, {"MODIFIED"}, {"open"}, "other",
         "OTHER", false, ""},
        {"open, saved first", Command::Open, true, true, {vbYes, vbOK}, {"other"}, {"MODIFIED", "OVERWRITE"},
         {"open"}, "other", "OTHER", false, "doc"},
        {"open, save as cancelled stops", Command::Open, false, true, {vbYes}, {""}, {"MODIFIED"}, {"save new.dat"},
         "", "CHANGED", true, ""},
        {"open, dialog cancelled", Command::Open, true, false, {}, {""}, {}, {"open"}, "", "", false, ""},
        // Save, Save As
        {"save, overwrite", Command::Save, true, true, {vbOK}, {}, {"OVERWRITE"}, {}, "doc", "CHANGED", false, "doc"},
        {"save, overwrite refused", Command::Save, true, true, {vbCancel}, {}, {"OVERWRITE"}, {}, "doc", "CHANGED",
         true, ""},
        {"save untitled asks for a name", Command::Save, false, true, {}, {"saved"}, {}, {"save new.dat"}, "saved",
         "CHANGED", false, "saved"},
        {"save untitled, dialog cancelled", Command::Save, false, true, {}, {""}, {}, {"save new.dat"}, "",
         "CHANGED", true, ""},
        {"save as over an existing file asks nothing", Command::SaveAs, true, true, {}, {"other"}, {},
         {"save doc"}, "other", "CHANGED", false, "other"},
        {"save as, write error", Command::SaveAs, true, true, {}, {"bad"}, {"FILEERROR"}, {"save doc"}, "doc",
         "CHANGED", true, ""},
    };
    // The Q9001 prompt is matched by its text from the language file. This check makes sure that
    // text is present, so a match means the right question.
    ASSERT_FALSE(GetLangSectionText("MSG", 9001).empty());
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without doc.dat or saved.dat, and with other.dat freshly written
        // holding "OTHER". Any "CHANGED" found later was therefore written by this case.
        fs::remove(dir / "doc.dat");
        fs::remove(dir / "saved.dat");
        Ch(1).FreName = "OTHER";
        ASSERT_TRUE(SaveFile(Path("other")));
        InitNewData();
        form->ReShowListByData();
        Start(c.titled, c.modified);
        // Recorded after Start, so "" in `nameAfter` compares against the name the case began
        // with: doc.dat or new.dat.
        const std::string nameBefore = DataFileName;
        dialogs.clear();
        answers.assign(c.fileAnswers.begin(), c.fileAnswers.end());

        // The script answers boxes in order, and its record of every prompt is read back by
        // Questions.
        MsgScript boxes(c.boxAnswers);
        switch (c.command) {
        case Command::New: form->mnuFileNew_Click(); break;
        case Command::Init: form->MnuSetInit_Click(); break;
        case Command::Open: form->mnuFileOpen_Click(); break;
        case Command::Save: form->mnuFileSave_Click(); break;
        case Command::SaveAs: form->mnuFileSaveAs_Click(); break;
        }

        EXPECT_EQ(Questions(boxes), c.questions);
        EXPECT_EQ(dialogs, c.fileDialogs);

        const std::string name = c.nameAfter;
        // Example: "new" expects "new.dat", "saved" expects the full path of saved.dat, and ""
        // expects `nameBefore`.
        const std::string expectedName = name.empty() ? nameBefore : name == "new" ? "new.dat" : Path(name);
        EXPECT_EQ(DataFileName, expectedName);
        // The new-file flag must follow the name: set exactly when the document is called
        // "new.dat".
        EXPECT_EQ(IsNewFile, DataFileName == "new.dat");
        EXPECT_EQ(TrimFixStr(Ch(1).FreName), *c.channel1 ? std::string(c.channel1) : originalName);
        // Row 1, column 3 of the grid must show channel 1's trimmed name. This proves the grid was
        // redrawn from whatever data the command left.
        EXPECT_EQ(Cell(1, 3), QString::fromStdString(TrimFixStr(Ch(1).FreName)));
        EXPECT_EQ(IsDataModified(), c.modifiedAfter);
        for (const char* file : {"doc", "saved", "other"})
            EXPECT_EQ(FileHolds(Path(file), "CHANGED"), std::string(c.holdsChanges) == file) << file;
    }
}

// New's save question comes whole up to 511 bytes (a translated question in
// UTF-8 easily passes the 254 bytes of the other texts).
TEST_F(FileCommandsTest, LongSaveQuestionOfNewIsNotCut)
{
    // 301 bytes: more than the 254 that the other texts allow, and within the 511 that this
    // question allows.
    const std::string question = std::string(300, 'q') + "?";
    // The question is written into the language file read at run time. Because the fixture's
    // set-up rebuilds that file, no case here restores it.
    ASSERT_TRUE(WriteIniString(LangFile(), "MSG", "9001", question));
    Start(false, true);
    // Cancel ends New right after its first question, so exactly one box is asked.
    MsgScript boxes({vbCancel});
    form->mnuFileNew_Click();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.LastPrompt(), question);
}

// The saved file carries a model type the program does not take. Opening it must leave the current
// document, its name, model and band untouched.
TEST_F(FileCommandsTest, RefusedOpenKeepsTheDocumentAndItsName)
{
    // A data file of a model type the program does not take.
    ModelType = "VQ_68U_";
    // saved.dat is written under the foreign model type, and the type is then set back. Only the
    // file on disk differs from what the program takes.
    ASSERT_TRUE(SaveFile(Path("saved")));
    ModelType = "VQ_68UV";
    InitNewData();
    Start(true, true);
    const int band = FreBandNo;

    // No to the save question, then OK to the refusal (GetLangText 9033). The last answer, Cancel,
    // is taken by the overwrite question of the later Save, so doc.dat is not rewritten.
    MsgScript boxes({vbNo, vbOK, vbCancel});
    answers = {"saved"};
    form->mnuFileOpen_Click();
    ASSERT_GE(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Asked()[1].prompt, GetLangText(9033));
    // The document keeps its own name and unsaved change after the refusal.
    EXPECT_EQ(DataFileName, Path("doc"));
    EXPECT_EQ(TrimFixStr(Ch(1).FreName), "CHANGED");
    EXPECT_EQ(ModelType, "VQ_68UV");
    EXPECT_EQ(FreBandNo, band);

    // Save still means the document's own file.
    form->mnuFileSave_Click();
    EXPECT_EQ(boxes.LastPrompt(), "\"doc.dat\"file will be Overwrite,Continue?");
}

// The window's own file dialog: it asks before it replaces an existing file,
// adds no suffix, and has the data-file filter.
TEST_F(FileCommandsTest, OwnFileDialog)
{
    form->ChooseDataFile = nullptr;
    const QString target = QString::fromStdString(Path("fresh"));  // no such file yet
    QString seen;
    // Fires once the modal dialog's event loop runs. When the dialog lacks the overwrite question,
    // lacks save mode, or adds a suffix, it is rejected instead, so the expectations below fail
    // rather than the test hanging.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The preselected file name without its folder, then the name filters. For an untitled
        // document this is "new.dat Data File (*.dat)".
        seen = dialog->selectedFiles().value(0).section('/', -1) + " " + dialog->nameFilters().join(';');
        const bool asks = dialog->acceptMode() == QFileDialog::AcceptSave &&
                          !dialog->testOption(QFileDialog::DontConfirmOverwrite) && dialog->defaultSuffix().isEmpty();
        if (!asks) {
            dialog->reject();
            return;
        }
        // fresh.dat does not exist yet, so accepting it raises no replace question and the save
        // goes through.
        dialog->selectFile(target);
        static_cast<QDialog*>(dialog)->accept();  // as its Save button does
    });
    MsgScript boxes;
    form->mnuFileSaveAs_Click();
    EXPECT_EQ(seen, "new.dat Data File (*.dat)");
    EXPECT_EQ(DataFileName, target.toStdString());
    // A new file with no earlier owner asks no message box of the window's own.
    EXPECT_EQ(boxes.Count(), 0u);

    // Open starts at the file last chosen and offers existing files only.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            seen = dialog->selectedFiles().value(0).section('/', -1) +
                   (dialog->fileMode() == QFileDialog::ExistingFile ? " existing" : " any");
            dialog->reject();
        }
    });
    form->mnuFileOpen_Click();
    EXPECT_EQ(seen, "fresh.dat existing");
}

// Save As onto another file that exists: the file dialog asks before it
// replaces it. No keeps the dialog open and the file as it was; Yes writes it.
TEST_F(FileCommandsTest, SaveAsAsksBeforeReplacingAnotherFile)
{
    // The real file dialog is needed here, because the replace question being checked belongs to
    // the dialog and not to the window.
    form->ChooseDataFile = nullptr;
    const fs::path other = Path("other");
    const std::string before = ReadAll(other);
    Start(true, true);
    MsgScript boxes;

    // Answers the dialog's replace question with No. The driver records whether the question came
    // and whether the dialog stayed open.
    SaveDialogRun no;
    ChooseInSaveDialog(QString::fromStdString(other.string()), QMessageBox::No, no);
    form->mnuFileSaveAs_Click();
    ExpectAskedAndKeptOpen(no, "other.dat");
    // After No, other.dat must be byte for byte what it was, and the document must keep its name
    // and modified state.
    EXPECT_TRUE(ReadAll(other) == before) << "the file is as it was";
    EXPECT_EQ(DataFileName, Path("doc"));
    EXPECT_TRUE(IsDataModified());

    SaveDialogRun yes;
    ChooseInSaveDialog(QString::fromStdString(other.string()), QMessageBox::Yes, yes);
    form->mnuFileSaveAs_Click();
    EXPECT_TRUE(yes.asked);
    EXPECT_FALSE(yes.stayedOpen);
    EXPECT_EQ(DataFileName, other.string());
    EXPECT_TRUE(FileHolds(other, "CHANGED"));
    EXPECT_FALSE(IsDataModified());
    // Counts the window's own boxes since `boxes` was made. The replace question is not among
    // them.
    EXPECT_EQ(boxes.Count(), 0u) << "the question is the file dialog's own";

    // Save of the document's own file asks only its own question, with no dialog.
    boxes.Push(vbOK);
    SaveDialogRun none;
    ChooseInSaveDialog(QString::fromStdString(other.string()), QMessageBox::Yes, none);
    form->mnuFileSave_Click();
    QApplication::processEvents();
    EXPECT_FALSE(none.shown);
    EXPECT_EQ(boxes.Count(), 1u);
}

// Exit and the window's close box ask the save question of Open when the data
// count as modified: Yes ends the program only after a good save, No ends it,
// Cancel keeps it open.
TEST_F(FileCommandsTest, ClosingWithChangesAsksToSave)
{
    // One row of the closing table. `closed` means the window ends up hidden.
    struct CloseCase {
        const char* name;
        bool titled;
        bool modified;
        std::vector<int> boxAnswers;
        std::vector<std::string> fileAnswers;
        std::vector<std::string> questions;  // MODIFIED, OVERWRITE, FILEERROR
        bool closed;
        const char* holdsChanges;  // the file written with the change, or ""
    };
    const std::vector<CloseCase> cases = {
        {"unmodified: no question", true, false, {}, {}, {}, true, ""},
        {"cancel stays", true, true, {vbCancel}, {}, {"MODIFIED"}, false, ""},
        {"no ends without saving", true, true, {vbNo}, {}, {"MODIFIED"}, true, ""},
        {"yes saves over its file, then ends", true, true, {vbYes, vbOK}, {}, {"MODIFIED", "OVERWRITE"}, true, "doc"},
        {"yes, overwrite refused: stays", true, true, {vbYes, vbCancel}, {}, {"MODIFIED", "OVERWRITE"}, false, ""},
        {"yes, untitled, saved as: ends", false, true, {vbYes}, {"saved"}, {"MODIFIED"}, true, "saved"},
        {"yes, untitled, dialog cancelled: stays", false, true, {vbYes}, {""}, {"MODIFIED"}, false, ""},
        {"yes, write error: stays", false, true, {vbYes}, {"bad"}, {"MODIFIED", "FILEERROR"}, false, ""},
    };
    // Every case runs twice, once through the window's close box and once through File > Exit.
    // Both paths must give the same questions and outcome.
    for (bool closeBox : {false, true}) {
        for (const CloseCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (closeBox ? ", close box" : ", File > Exit"));
            fs::remove(dir / "doc.dat");
            fs::remove(dir / "saved.dat");
            InitNewData();
            // The window is shown before each case because visibility afterwards is how a finished
            // close is detected. A closed window from the previous case would otherwise pass for
            // closed.
            form->show();
            Start(c.titled, c.modified);
            answers.assign(c.fileAnswers.begin(), c.fileAnswers.end());

            MsgScript boxes(c.boxAnswers);
            if (closeBox)
                form->close();
            else
                form->mnuFileExit->trigger();

            EXPECT_EQ(Questions(boxes), c.questions);
            EXPECT_EQ(form->isVisible(), !c.closed);
            for (const char* file : {"doc", "saved"})
                EXPECT_EQ(FileHolds(Path(file), "CHANGED"), std::string(c.holdsChanges) == file) << file;
        }
    }
}

// Every command that saves, opens, creates, reads the radio or ends the
// program first stores the value of an open grid editor, as leaving its cell
// does. When the store has something to say (a value refused, or replaced
// such as a frequency outside the band), its message comes first and the
// command then goes on with what was stored: the grid and the file show it.
TEST_F(FileCommandsTest, CommandsTakeTheValueOfAnOpenEditorFirst)
{
    // Triggers the toolbar's Save action by its object name. The assert fails the case if the
    // toolbar has no such action.
    auto toolbarSave = [this] {
        QAction* save = form->tbToolBar->findChild<QAction*>("TSaveFile");
        ASSERT_NE(save, nullptr);
        save->trigger();
    };
    // One row of the command table. `questions` are expected after the store's own messages, and
    // `holdsTyped` names the only file that must carry the stored value.
    struct CommandCase {
        const char* name;
        std::function<void()> run;
        std::vector<int> boxAnswers;
        std::vector<std::string> fileAnswers;
        std::vector<std::string> questions;  // after the editor's own messages
        const char* holdsTyped;              // the file written with the stored value, or ""
    };
    const std::string overwrite = "\"doc.dat\"file will be Overwrite,Continue?";
    const std::string q9001 = GetLangSectionText("MSG", 9001);
    // Init, Open and Read are cancelled at their first question, so no file is written. New saves
    // over doc.dat and then cancels the clearing. Exit saves over doc.dat before ending.
    const std::vector<CommandCase> cases = {
        {"Ctrl+S", [this] { Press(Qt::Key_S, Qt::ControlModifier); }, {vbOK}, {}, {overwrite}, "doc"},
        {"toolbar Save", toolbarSave, {vbOK}, {}, {overwrite}, "doc"},
        {"Save As", [this] { form->mnuFileSaveAs->trigger(); }, {}, {"saved"}, {}, "saved"},
        {"New", [this] { form->mnuFileNew->trigger(); }, {vbYes, vbOK, vbCancel}, {},
         {q9001, overwrite, "All data will be cleared."}, "doc"},
        {"Init", [this] { form->MnuSetInit->trigger(); }, {vbCancel}, {}, {q9001}, ""},
        {"Open", [this] { form->mnuFileOpen->trigger(); }, {vbCancel}, {}, {"File has been modify,save it now?"}, ""},
        {"Read the radio", [this] { form->mnuProRead->trigger(); }, {vbCancel}, {}, {q9001}, ""},
        {"Exit", [this] { form->mnuFileExit->trigger(); }, {vbYes, vbOK}, {},
         {"File has been modify,save it now?", overwrite}, "doc"},
    };

    // What is typed into an open editor and what storing it leads to: its messages, the cell shown
    // afterwards, and the marker a written file must then hold.
    struct Typed {
        const char* name;
        int row;
        int col;
        const char* text;                   // "" clears the cell
        std::vector<std::string> messages;  // of the store itself, each answered OK
        const char* cell;                   // what the grid shows afterwards
        bool otherChange;                   // channel 501 renamed "CHANGED" before
        const char* marker;                 // in a file written afterwards
    };
    // Clearing row 1's frequency is refused because channel 1 is the only memory channel, so the
    // cell keeps "445.00000". Channel 501 is renamed beforehand, so a written file still has
    // "CHANGED" to show. Typing 500 is replaced by "490.00000", which the file holds as
    // "049000000".
    const std::vector<Typed> typed = {
        {"a name", 1, 3, "TYPED", {}, "TYPED", false, "TYPED"},
        {"the only memory channel cleared", 1, 1, "", {"Must retain the one channels!"}, "445.00000", true,
         "CHANGED"},
        {"a frequency above the band", 1, 1, "500", {GetLangText(2001)}, "490.00000", false, "049000000"},
    };

    for (const Typed& t : typed) {
        for (const CommandCase& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ", " + c.name);
            form->show();
            form->activateWindow();
            // Key presses such as Ctrl+S reach only the active window, so each case waits until it
            // is active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            // Channels 1 and 501 are saved to doc.dat, so the document starts titled and
            // unmodified. The assert on `marker` proves the file does not already hold what the
            // case looks for.
            Channels({1, 501});
            ASSERT_TRUE(SaveFile(Path("doc")));
            fs::remove(dir / "saved.dat");
            dialogs.clear();
            answers.assign(c.fileAnswers.begin(), c.fileAnswers.end());
            ASSERT_FALSE(IsDataModified());
            ASSERT_FALSE(FileHolds(Path("doc"), t.marker));
            if (t.otherChange) {
                Ch(501).FreName = "CHANGED";
                // The grid is redrawn for channel 501 after the direct data change, so the
                // document counts as modified even when the typed value is refused.
                form->ReShowGrid(0, 501, 0);
            }

            DoubleClick(t.row, t.col);
            ASSERT_NE(OpenEditor(), nullptr);
            if (*t.text)
                Type(QString::fromLatin1(t.text));
            else
                Press(Qt::Key_Backspace);
            // One OK per message of the store itself, then the command's own answers. The store
            // must speak first, before any question of the command.
            std::vector<int> boxAnswers(t.messages.size(), vbOK);
            boxAnswers.insert(boxAnswers.end(), c.boxAnswers.begin(), c.boxAnswers.end());
            MsgScript boxes(boxAnswers);
            c.run();

            std::vector<std::string> expected = t.messages;
            expected.insert(expected.end(), c.questions.begin(), c.questions.end());
            std::vector<std::string> asked;
            for (const MsgRequest& r : boxes.Asked())
                asked.push_back(r.prompt);
            EXPECT_EQ(asked, expected);
            // No command may leave the grid editor open, whether its value was stored or refused.
            EXPECT_EQ(OpenEditor(), nullptr);
            // Exit hides the window, and its grid is then not checked.
            if (form->isVisible()) {
                EXPECT_EQ(Cell(t.row, t.col), t.cell);
            }
            for (const char* file : {"doc", "saved"})
                EXPECT_EQ(FileHolds(Path(file), t.marker), *c.holdsTyped && std::string(c.holdsTyped) == file)
                    << file;
        }
    }
}

// 999 typed into an RX cell draws the out-of-range warning when stored; Save
// and the close box then go on with the value the warning announced: the
// overwrite or save question follows, and the answer decides as always.
TEST_F(FileCommandsTest, SaveAndTheCloseBoxGoOnAfterAWarnedValue)
{
    // The same out-of-range warning as the "500" case: 999 is replaced by the value that appears
    // raw as "049000000".
    const std::string warning = GetLangText(2001);
    const std::string overwrite = "\"doc.dat\"file will be Overwrite,Continue?";
    const std::string modified = "File has been modify,save it now?";
    auto menuSave = [this] { form->mnuFileSave->trigger(); };
    auto ctrlS = [this] { Press(Qt::Key_S, Qt::ControlModifier); };
    auto toolbarSave = [this] { form->tbToolBar->findChild<QAction*>("TSaveFile")->trigger(); };
    auto closeBox = [this] { form->close(); };
    // One row of the table. `written` names the only file that must hold "049000000" afterwards,
    // and `closed` says the window ends hidden.
    const struct {
        const char* name;
        bool titled;
        std::function<void()> run;
        std::vector<int> boxAnswers;  // after the warning's OK
        std::vector<std::string> fileAnswers;
        std::vector<std::string> questions;  // after the warning
        const char* written;                 // the file that holds the stored value, or ""
        bool closed;
    } cases[] = {
        {"Ctrl+S", true, ctrlS, {vbOK}, {}, {overwrite}, "doc", false},
        {"Ctrl+S, overwrite cancelled", true, ctrlS, {vbCancel}, {}, {overwrite}, "", false},
        {"toolbar Save", true, toolbarSave, {vbOK}, {}, {overwrite}, "doc", false},
        {"menu Save", true, menuSave, {vbOK}, {}, {overwrite}, "doc", false},
        {"Save, untitled", false, ctrlS, {}, {"saved"}, {}, "saved", false},
        {"close box, Cancel", true, closeBox, {vbCancel}, {}, {modified}, "", false},
        {"close box, No", true, closeBox, {vbNo}, {}, {modified}, "", true},
        {"close box, Yes", true, closeBox, {vbYes, vbOK}, {}, {modified, overwrite}, "doc", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        Channels({1, 501});
        if (c.titled) {
            ASSERT_TRUE(SaveFile(Path("doc")));
        } else {
            // An untitled start removes doc.dat and marks the document new, so Save asks the file
            // dialog for a name ("saved") instead of asking to overwrite.
            fs::remove(dir / "doc.dat");
            IsNewFile = true;
        }
        fs::remove(dir / "saved.dat");
        answers.assign(c.fileAnswers.begin(), c.fileAnswers.end());

        DoubleClick(1, 1);
        // Row 1, column 1 must open the RX frequency editor, as the warning depends on that
        // editor's range check.
        ASSERT_EQ(OpenEditor(), form->TextFreRx);
        Type("999");
        // The warning is answered OK first. The case's answers then go to the questions that
        // follow it.
        std::vector<int> boxAnswers{vbOK};
        boxAnswers.insert(boxAnswers.end(), c.boxAnswers.begin(), c.boxAnswers.end());
        MsgScript boxes(boxAnswers);
        c.run();
        // Lets a close that is still pending finish before visibility is checked.
        QApplication::processEvents();

        std::vector<std::string> expected{warning};
        expected.insert(expected.end(), c.questions.begin(), c.questions.end());
        std::vector<std::string> asked;
        for (const MsgRequest& r : boxes.Asked())
            asked.push_back(r.prompt);
        EXPECT_EQ(asked, expected);
        // Whatever the answer, the stored value is in memory, even when no file was written.
        EXPECT_EQ(Ch(1).RxFre.Raw(), "049000000");
        EXPECT_EQ(form->isVisible(), !c.closed);
        for (const char* file : {"doc", "saved"})
            EXPECT_EQ(FileHolds(Path(file), "049000000"), std::string(c.written) == file) << file;
    }
}

// ---- the saved file, byte by byte ------------------------------------------------------

void Put16(std::string& buf, std::size_t offset, int value)
{
    // Writes the low 16 bits little-endian, low byte first. The signed cast wraps negatives: -2
    // becomes 0xFFFE, stored as 0xFE then 0xFF.
    const auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
    buf[offset] = static_cast<char>(v & 0xFF);
    buf[offset + 1] = static_cast<char>(v >> 8);
}

void PutText(std::string& buf, std::size_t offset, const std::string& text)
{
    // Overwrites exactly `text.size()` bytes at `offset`, so the buffer's length never changes.
    buf.replace(offset, text.size(), text);
}

TEST_F(FileCommandsTest, SavedFileLayout)
{
    // Every set field uses a distinct value, so a field written at the wrong offset or in the
    // wrong order shows as a mismatch.
    UseBand(2);
    FileData.PF1Fun = 3;
    FileData.RadioFMOn = 1;
    FileData.PF2Fun = 4;
    FileData.OptionByte30 = 1;
    FileData.Tone5DecodeTime = 77;
    FMData[0].Number = 1;
    FMData[0].Used = 1;
    FMData[0].Freq = "01080000";
    // Index 100: with 2 + 2 + 8 bytes per FM entry, it lies 100 × 12 = 1200 bytes past entry 0,
    // which is the +1200 used below.
    FMData[100].Number = 101;
    FMData[100].Used = 1;
    FMData[100].Freq = "00995000";
    BookData[0].Index = 0;
    BookData[0].CallID = "12345";
    BookData[0].Name = "ALICE";

    FreDataType ch;
    ch.FreNo = 7;
    ch.Used = 1;
    ch.ScanSkip = 1;
    ch.RxFre = "044512500";
    ch.OffsetFre = "000500000";
    ch.FreName = "ABCDEFGH";
    ch.StepIndex = 4;
    ch.TxInhibit = 101;
    ch.Reverse = 102;
    ch.BandWidth = 1;
    ch.En_CDCSSInvert = 103;
    ch.RadioFlag1 = 104;
    ch.Spare1 = 105;
    ch.OffsetDir = 2;
    ch.TxPower = 2;
    ch.Talkaround = 106;
    ch.De_CDCSSInvert = 107;
    ch.RadioFlag2 = 108;
    ch.Compander = 109;
    ch.En_CTC_Type = 110;
    ch.De_CTC_Type = 111;
    ch.Spare2 = 112;
    ch.En_CTCSS = 113;
    ch.De_CTCSS = 114;
    ch.En_CDCSS = "2013";
    ch.De_CDCSS = "1005";
    ch.OptSig = 3;
    ch.Tone2Code = 31;
    ch.Tone5Code = 99;
    ch.Scramble = 115;
    ch.DTMFPttId = 116;
    ch.Tone5PttId = 117;
    ch.SquelchMode = 118;
    ch.CustomCTCSS = 1511;
    ch.NoiseReduce = 119;
    ch.Spare3 = 120;
    ch.Spare4 = 121;
    ch.PttIdOn = 122;
    ch.DTMFCode = 15;
    ch.ExtraDisplay = 123;
    ch.BusyLock = 124;
    ch.Spare5 = -2;
    ch.PttIdDecode = 125;
    ch.PttIdCode = "54321";
    ch.ScrambleFre = 4100;
    ch.DCSSet = 3;
    UFreData[0] = ch;
    UFreData[1] = ch;
    UFreData[1].FreNo = 501;
    UFreDataCount = 2;
    // Written after the channel records as three 16-bit values, which makes the 6 bytes counted
    // below.
    ChanRefs = {6, 0, 500};

    answers = {"saved"};
    MsgScript boxes;
    // Save As with "saved" scripted writes the file with no message box.
    form->mnuFileSaveAs_Click();
    const std::string file = ReadAll(Path("saved"));

    // The settings record: its header fields.
    const std::size_t kSettings = 9635;
    // 9635 settings bytes, plus two 119-byte channel records, plus 6 bytes of references, plus 8
    // more, for 9887 bytes in all.
    ASSERT_EQ(file.size(), kSettings + 2 * 119 + 6 + 8);
    std::string head = file.substr(0, kSettings);
    // The expected bytes start as a copy of the file's own header. Only the fields written below
    // are checked, and every other byte matches itself.
    std::string expected = head;
    Put16(expected, 0, 2);           // band
    Put16(expected, 6732, 2);        // channel count
    Put16(expected, 6734, 1);        // FM memory 1
    Put16(expected, 6736, 1);
    PutText(expected, 6738, "01080000");
    Put16(expected, 6734 + 1200, 101);  // FM VFO
    Put16(expected, 6736 + 1200, 1);
    PutText(expected, 6738 + 1200, "00995000");
    Put16(expected, 7946, 0);        // book entry 0
    PutText(expected, 7948, "12345");
    // The name is checked with one trailing space: "ALICE" followed by a space.
    PutText(expected, 7953, "ALICE ");
    expected[9610] = 77;
    expected[9611] = 3;
    expected[9612] = 1;
    // The model type padded with spaces to 16 bytes, from 9613 to 9628, followed by four bytes
    // from 9629 to 9632.
    PutText(expected, 9613, "VQ_68UV         ");
    PutText(expected, 9629, "V200");
    expected[9633] = 4;
    expected[9634] = 1;
    EXPECT_EQ(head, expected);

    // The channel records, in list order.
    std::string record(119, '\0');
    const std::pair<std::size_t, int> ints[] = {
        {0, 7},     {2, 1},     {4, 1},     {32, 4},    {34, 101},  {36, 102},  {38, 1},    {40, 103},
        {42, 104},  {44, 105},  {46, 2},    {48, 2},    {50, 106},  {52, 107},  {54, 108},  {56, 109},
        {58, 110},  {60, 111},  {62, 112},  {64, 113},  {66, 114},  {76, 3},    {78, 31},   {80, 99},
        {82, 115},  {84, 116},  {86, 117},  {88, 118},  {90, 1511}, {92, 119},  {94, 120},  {96, 121},
        {98, 122},  {100, 15},  {102, 123}, {104, 124}, {106, -2},  {108, 125}, {115, 4100}, {117, 3},
    };
    for (const auto& [offset, value] : ints)
        Put16(record, offset, value);
    PutText(record, 6, "044512500");
    PutText(record, 15, "000500000");
    PutText(record, 24, "ABCDEFGH");
    PutText(record, 68, "2013");
    PutText(record, 72, "1005");
    PutText(record, 110, "54321");
    EXPECT_EQ(file.substr(kSettings, 119), record);
    // The second record differs from the first only in its channel number, 501.
    Put16(record, 0, 501);
    EXPECT_EQ(file.substr(kSettings + 119, 119), record);

    // Then the channel references.
    std::string refs(6, '\0');
    Put16(refs, 0, 6);
    Put16(refs, 2, 0);
    Put16(refs, 4, 500);
    EXPECT_EQ(file.substr(kSettings + 238, 6), refs);
    // The 8 bytes after the references begin with this tag. The remaining four are not checked.
    EXPECT_EQ(file.substr(kSettings + 244, 4), "VQRF");
}

// ---- editors left open -----------------------------------------------------------------

TEST_F(FileCommandsTest, AnOpenEditorNeverWritesIntoAnotherDocument)
{
    // Each way of replacing the whole document runs in turn: New, Init, Open, and a band change
    // through the model dialog.
    enum class Replace { New, Init, Open, Band };
    for (Replace r : {Replace::New, Replace::Init, Replace::Open, Replace::Band}) {
        SCOPED_TRACE(static_cast<int>(r));
        InitNewData();
        form->ReShowListByData();
        // Channel 10 does not exist, so any data found there afterwards can only have come from
        // the editor left open.
        ASSERT_FALSE(IsFreDataExist(10));
        DoubleClick(10, 1);
        ASSERT_EQ(OpenEditor(), form->TextFreRx);
        // The RX editor is given a value that is never stored, because no cell change or command
        // stores it before the document is replaced.
        Type("446.5");  // left open, not stored

        // Two OKs cover the questions the replacing commands ask here, such as New's clearing
        // question.
        MsgScript boxes({vbOK, vbOK});
        switch (r) {
        case Replace::New: form->mnuFileNew_Click(); break;
        case Replace::Init: form->MnuSetInit_Click(); break;
        case Replace::Open:
            answers = {"other"};
            form->mnuFileOpen_Click();
            ASSERT_EQ(DataFileName, Path("other"));
            break;
        case Replace::Band: {
            FrmModel dialog(form.get());
            // Picks entry 3 of the second combo box, and OK applies it. The assert proves the band
            // really changed, which replaces the document.
            dialog.Combo1[1]->setCurrentIndex(3);
            dialog.CommandOK->click();
            ASSERT_EQ(FreBandNo, 3);
            break;
        }
        }
        EXPECT_EQ(OpenEditor(), nullptr);
        // Clicking another cell is what would store an editor still open. If one survived, channel
        // 10 would appear in the new document and make it modified.
        Click(12, 3);  // would store an editor still open
        EXPECT_FALSE(IsFreDataExist(10));
        EXPECT_EQ(Cell(10, 1), "");
        EXPECT_FALSE(IsDataModified());
        // The band is put back so that the next replacement starts from the same band.
        UseBand(0);
    }
}

}  // namespace

// The communication book dialog: the 128 entries of BookData in a grid,
// edited a cell at a time through one text box laid over the cell, imported
// from and exported to book files (*.cb).
//
// Controls: MSFlexGrid1 (129 rows: header row, then entry r - 1 in row r;
// column 0 the position, 1 the call ID, 2 the name), Text1 (the cell editor),
// CommandInput (import), CommandOutput (export), CommandOK, CommandCancel.
//
// The dialog edits the working copy BookDataEdit, taken from BookData when it
// opens; OK copies it back. Whatever closes the dialog (OK, Cancel, the close
// box) then sorts and renumbers BookData. An entered cell is committed when
// another cell is entered, on OK and on export, never on Cancel. Import and
// export use BookFileName, which keeps the last path chosen.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class Grid;
class QLineEdit;
class QPushButton;

class FrmCommuBook : public QDialog {
    Q_OBJECT
public:
    explicit FrmCommuBook(QWidget* parent = nullptr);

    void GetBookData();   // BookDataEdit := BookData
    void SetBookData();   // BookData := BookDataEdit
    void ShowBookData();  // every entry of BookDataEdit into its grid row
    // BookDataEdit from the book file BookFileName, then the grid. A file
    // that cannot be read or is not a whole book: "file error." with the file
    // and the reason, and the working copy and the grid stay as they were.
    // Returns success.
    bool FreLoadBookFile();
    // Commits the cell under edit, then writes BookDataEdit to BookFileName.
    // On failure: "file error." with the file and the reason. Returns success.
    bool FreSaveBookFile();

    // The file dialog of import (saving false) and export (saving true):
    // returns the chosen path, or "" when the user cancels. Tests put their
    // own chooser here; empty: the platform's file dialog.
    std::function<QString(bool saving, const QString& fileName)> ChooseBookFile;

    int CurBookEditRow = 0;  // the cell under edit, (0, 0) for none
    int CurBookEditCol = 0;

    Grid* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* CommandInput = nullptr;
    QPushButton* CommandOutput = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();
    void CommandInput_Click();
    void CommandOutput_Click();
    void done(int result) override;

private:
    void Form_Load();
    void ChangShowByLanguage();
    void InitGrid();
    void MSFlexGrid1_EnterCell();
    void SaveGridCell(int row, int col);
    void Text1_KeyPress(int& KeyAscii);
    QString ChooseFile(bool saving, const QString& fileName);

    bool loaded_ = false;
};

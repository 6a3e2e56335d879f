// The function option dialog FrmOption: the 32 words of the option record
// through lists and check boxes, the two 8-character texts typed one
// character per box, and the bytes PF1Fun, PF2Fun, RadioFMOn and OptionByte30
// of the settings record.
//
// It edits the working copy OptionDataEdit, which its load takes from
// OptionData. OK writes PF1Fun, PF2Fun and RadioFMOn from their (hidden)
// controls, the three texts from their boxes, copies the working copy into
// OptionData and has the main window rebuild its tree. OK also stores a pick
// of Combo1(28) into OptionByte30. Cancel writes nothing.
//
// Controls keep their names and indexes (object names "Combo1_16" ...),
// because printing loads the dialog hidden and reads them:
//   Combo1(0)..Combo1(28) lists, Label1(0)..Label1(29) their labels
//   (Label1(29) labels the text rows), Check1(0)..Check1(7) and Check2 check
//   boxes (Check1(0), (2), (3), (5), (6) inside Frame1), txtText3(0..7) and
//   txtA(0..7) the visible text rows, Text1(0..31) the hidden 12-character
//   row (boxes 12..31 unused), Label2, Text2 and Label3 the hidden password
//   row, CommandOK, CommandCancel.
// Hidden: Combo1(3), (6), (8), (10), (12), (17), (18), (19), (25), (26) with
// their labels, Check1(1), (3), (4), (7), Check2, Text1, Label2, Text2, Label3.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmOption : public QDialog {
    Q_OBJECT
public:
    explicit FrmOption(QWidget* parent = nullptr);

    // False while the dialog loads; list picks store nothing until then.
    bool IsLoaded = false;

    std::array<QComboBox*, 29> Combo1{};
    std::array<QLabel*, 30> Label1{};
    std::array<QCheckBox*, 8> Check1{};
    QCheckBox* Check2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLineEdit*, 8> txtText3{};
    std::array<QLineEdit*, 8> txtA{};
    std::array<QLineEdit*, 32> Text1{};
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

public slots:
    void Combo1_Click(int Index);
    void Check1_Click(int Index);
    void CommandOK_Click();
    void CommandCancel_Click();

private:
    void BuildLayout();
    void WireEvents();
    void Form_Load();
    void ChangShowByLanguage();
    void InitShowList();
    void SetShowData();
    // Selects the item at position value, item 0 when value is not a
    // position of the list, nothing in an empty list.
    void ShowByPosition(int list, int value);
    // Selects the first item equal to text, item 0 when there is none,
    // nothing in an empty list.
    void ShowByText(int list, const QString& text);

    // The position picked in Combo1(28) since the load; OK stores it.
    std::optional<uint8_t> pickedOptionByte30_;
};

// Opens the dialog modally over the active window; returns when it closes.
void ShowFrmOption();

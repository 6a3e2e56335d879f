// The channel dialog FrmCHEdit: edits channel EditFreNo of the channel list
// (a blank channel when the number has none), field by field, under the
// fixed channel plans of the band variant.
//
// Building the dialog loads it: captions, every list, then the channel (the
// printing subsystem builds it hidden and reads captions and list items).
// OK stores the channel (or deletes it when the RX frequency is emptied),
// redraws its grid row and re-validates the channel references; Cancel and
// the close box change nothing. Choosing a DCS table refills the tone lists
// and the main window's display list ComboDCS at once, and the dialog leaves
// that list so.
//
// Controls keep their array names: Combo1(16) is Combo1[16] with the object
// name "Combo1_16". Combo1[14] does not exist (null). Controls the user never
// sees (Combo2, Text1(1), Combo1(5), Combo1(10), Combo1(11), Combo1(12),
// Combo3(4), Text2, Text3, Check3, Check7, ...) carry record fields from
// showing to saving and are read and written like the visible ones.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct FreDataType;

class FrmCHEdit : public QDialog {
    Q_OBJECT
public:
    explicit FrmCHEdit(QWidget* parent = nullptr);
    ~FrmCHEdit() override;

    // ---- controls -------------------------------------------------------------
    std::array<QLabel*, 4> Label1{};     // 0 RX, 1 shift, 2 name, 3 TX
    std::array<QLabel*, 18> Label2{};    // captions of the Combo1 lists (by index)
    QLabel* Label4 = nullptr;            // caption of Text3
    std::array<QLineEdit*, 11> Text1{};  // 0 RX MHz, 1 offset MHz, 2..9 name characters, 10 TX MHz
    QLineEdit* Text2 = nullptr;          // PTT-ID code
    QLineEdit* Text3 = nullptr;          // user CTCSS in Hz
    QLineEdit* txtText4 = nullptr;       // user scrambler frequency in Hz
    // 0 step, 1 bandwidth, 2 power, 3 spare, 4 optional signalling, 5 and 10
    // older-model RX and TX tone type, 6 scrambler, 7 DTMF PTT-ID, 8 five-tone
    // PTT-ID, 9 squelch modes offered, 11 all squelch modes, 12 extra
    // display, 13 busy lock, 15 compander, 16 DCS table, 17 RX tone, 18 TX tone.
    std::array<QComboBox*, 19> Combo1{};
    QComboBox* Combo2 = nullptr;          // shift direction
    std::array<QComboBox*, 5> Combo3{};   // older-model CTCSS RX/TX, DCS RX/TX; 4 the alternative tone table
    std::array<QComboBox*, 3> Combo4{};   // DTMF memory, two-tone code, five-tone code
    std::array<QComboBox*, 2> Combo7{};   // preset RX and TX frequencies
    QCheckBox* Check1 = nullptr;          // TX inhibit
    std::array<QCheckBox*, 2> Check2{};   // older-model RX/TX DCS inverted
    QCheckBox* Check3 = nullptr;          // PTT ID
    std::array<QCheckBox*, 3> Check4{};   // reverse, talkaround, noise reduction (in Frame1)
    QCheckBox* Check5 = nullptr;          // spare, follows the channel controls
    QCheckBox* Check6 = nullptr;          // scan skip
    QCheckBox* Check7 = nullptr;          // PTT-ID decode
    QFrame* Frame1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

    // 1-based list position of the channel shown, 0 for a new channel.
    int16_t EditFreSlot = 0;

    // ---- public methods ----------------------------------------------------------
    // Empties both tone lists and the main window's ComboDCS and fills all
    // three with the standard tone table.
    void CREATENOCTC();
    // The value of an octal text (see OctToDec).
    int16_t OCT_to_DEC(const QString& Oct) const;
    // Stores the controls into the existing channel rID ("No Find Data!" when
    // there is none) or appends them as new channel rID.
    void ModifyUFreData(int16_t rID);
    void AddNewUFreData(int16_t rID);

    // The master position of each entry of the offered squelch list Combo1(9).
    const std::vector<int>& SquelchItems() const { return squelchItems_; }

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();

    void Combo1_Click(int Index);
    void Check4_Click(int Index);
    void Combo7_Click(int Index);
    void Text1_Change(int Index);

protected:
    void done(int result) override;

private:
    // Building and loading (FrmCHEdit.cpp).
    void BuildControls();
    void SetTabOrder();
    void Form_Load();
    void Form_Unload();
    void ChangShowByLanguage();
    void InitShowList();
    void PlaceLabel(QLabel* label, const QWidget* control);
    // Tone lists (FrmCHEdit.cpp).
    void DCSTableChanged();
    void FillToneLists(const std::vector<std::string>& table);
    void Combo1_Change(int Index);
    void Text3_LostFocus();
    bool ToneKeysLocked() const;

    // Showing (FrmCHEditShow.cpp).
    void LoadFreData();
    void ShowFreData();
    void ApplyChannelPlan();
    void EnableChannelControls();
    void DisableChannelControls();

    // Interlocks and keys (FrmCHEditRules.cpp).
    void ReShowSquelchModeList();
    void txtText4_Validate();
    void InstallKeyFilters();

    // Saving (FrmCHEditSave.cpp).
    void BuildRecord(FreDataType& rec, bool adding);

    std::vector<int> squelchItems_;
    bool unloaded_ = false;
    // The older model's CTCSS lists Combo3(0), Combo3(1) as the showing left
    // them, and whether that was the channel's own position; OK keeps the
    // channel's value of a list it did not fill and the user did not change.
    std::array<int, 2> legacyCtcssShown_{-1, -1};
    std::array<bool, 2> legacyCtcssFromChannel_{false, false};
};

// Shows the channel dialog modally for channel EditFreNo; returns when it closes.
void ShowFrmCHEdit();

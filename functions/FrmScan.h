// The scan dialog: the scan record ScanData and the two scan priority
// channels (ChanRefs.PriorityChannel1 and PriorityChannel2).
//
// Controls, by name and index:
//   Combo1(0)  scan mode (list index)           Combo1(7), (8)   scan-back time A, B:
//   Combo1(1)  priority mode 0 none, 1 ch 1,                     index k shows (k + 5) / 10 s
//              2 ch 2, 3 both                   Combo1(9), (10)  RX and TX resume delay:
//   Combo1(2)  priority channel 1                                index k shows (k + 1) / 10 s
//   Combo1(3)  empty, hidden                    Combo1(11)       scan type (hidden)
//   Combo1(4)  priority channel 2               Combo1(12)       wait time, value x 25 ms, the
//   Combo1(5)  empty, hidden                                     list starting at value 2 (hidden)
//   Combo1(6)  revert channel: the entries the  Check1           scan entry tone (hidden)
//              priority mode offers of the      Combo2           the eight revert entries (hidden)
//              eight in Combo2
//   Label1(j)  the caption of Combo1(j); CommandOK, CommandCancel.
// Hidden controls are filled, enabled and stored like the visible ones.
//
// Opening the dialog stores its working copy back into ScanData once it is
// shown: a scan entry tone above 1 becomes 0 and a revert entry that the
// priority mode does not offer becomes entry 0, even when the dialog is then
// cancelled. OK stores every control, disabled and hidden ones included.
#pragma once

#include "core/Records.h"

#include <QDialog>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// ---- rules ------------------------------------------------------------------

inline constexpr int kRevertEntryCount = 8;

// The revert entries (0..7) a priority mode offers, in list order, and the
// priority channel lists (Combo1 indexes) it enables; nothing for a mode
// outside 0..3 (no selection).
struct RevertChoice {
    std::vector<int> entries;
    std::vector<int> enables;
};
RevertChoice RevertChoiceOfMode(int priorityMode);

// The revert entry kept when the offered entries change: the stored entry
// when it is offered, else entry 0.
int RevertEntryKept(int revertChannel, const std::vector<int>& offered);

// Enabled state of Combo1(1)..Combo1(12) (index 0 unused: the scan mode list
// is always enabled) and of Check1, for a scan mode and priority mode list
// index; nothing to change when the scan mode has no selection.
struct ScanEnables {
    std::array<bool, 13> combo{};
    bool check = false;
};
std::optional<ScanEnables> ScanEnableRule(int scanMode, int priorityMode);

// ---- dialog -------------------------------------------------------------------

class FrmScan : public QDialog {
    Q_OBJECT
public:
    explicit FrmScan(QWidget* parent = nullptr);

    // Rebuilds Combo1(6) from Combo2 for the priority mode of Combo1(1) and
    // enables the priority channel lists that mode uses.
    void InitRevertList();

    // The working copy (for tests).
    const ScanDataType& Working() const { return work_; }

    std::array<QComboBox*, 13> Combo1{};
    std::array<QLabel*, 13> Label1{};
    QComboBox* Combo2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();

private:
    void Form_Load();
    void ChangShowByLanguage();
    void InitComboLists();
    void ShowScanData();
    void RefreshScanControls();
    void Combo1_Click(int Index);
    void SelectRevertEntry(int entry);
    int ShownRevertEntry() const;

    ScanDataType work_;
    std::vector<int> offered_;  // master entry of each item of Combo1(6)
};

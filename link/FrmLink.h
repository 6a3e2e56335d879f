// The link test dialog: pick the serial port and test the link to a radio in
// one step. Nothing in the program opens it.
//
// It lists the ports like the port dialog (FrmComSet), but writes the chosen
// port number straight into comPort. OK stores the port in mysetup.ini, opens
// it with the dialog's own serial port at 9600,N,8,1 and sends "PROGRAM"; a
// reply that starts with "ZB" and 06 clears the first-run flag (in memory only)
// and closes the dialog 100 ms later. No accepted reply within 300 ms gives
// "Communication Error!" and the dialog stays open for another try. Its
// captions are fixed English texts; its help text comes from section [MSG] of
// the language file.
#pragma once

#include "link/protocol/Frames.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSerialPort;
class QTimer;

class LoadFrmLink : public QDialog {
    Q_OBJECT
public:
    explicit LoadFrmLink(QWidget* parent = nullptr);
    ~LoadFrmLink() override;

    // Closes the port if open, then opens port comPort at 9600,N,8,1 with no
    // handshaking and receive threshold 1. False, after the message "Cannot
    // Open Communication Port.", when it cannot be opened.
    bool initComm2();
    // Empties both buffers, sets the receive threshold to 3, sends "PROGRAM"
    // and starts the reply wait.
    void WriteLink2();
    // True for a reply of at least 3 bytes that starts with "ZB" and 06.
    static bool IsLink2(const Bytes& rBuffer);

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel
    QSerialPort* MSComm1 = nullptr;
    QTimer* ReShowComPortTimer = nullptr;
    QTimer* LinkWaitTimer = nullptr;
    QTimer* EndTimer = nullptr;

    // Bytes needed in the input buffer before a receive event.
    int ReceiveThreshold() const { return threshold_; }

public slots:
    void Command1_Click();
    void Command2_Click();
    void ReShowComPortTimer_Timer();
    void LinkWaitTimer_Timer();
    void EndTimer_Timer();

protected:
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    void Combo1_Click();
    void ShowLinkHelpText();
    // A receive event: every byte received so far.
    void MSComm1_OnComm(const Bytes& received);
    void OnReadyRead();
    void DeliverIfReady();

    int threshold_ = 1;
    bool deliveryQueued_ = false;
};

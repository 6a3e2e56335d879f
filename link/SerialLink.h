// The serial line to the radio on QSerialPort, with the reply timer.
//
// It is the LinkPort of the program's CommLink. Received bytes gather in the
// port until at least the receive threshold has arrived; then every byte
// waiting is taken and handed to the receive handler as one reply, exactly
// once. The hand-over runs from readyRead through a queued call, so a modal
// dialog opened while one reply is handled never holds up the next. Emptying
// the buffers before a send throws away the rest of an earlier reply, so a
// stale chunk never joins the next one.
//
// The reply timer is single-shot: each arming gives at most one tick, handed
// to the timer handler.
#pragma once

#include "link/protocol/CommLink.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <functional>
#include <string>

class SerialLink : public QObject, public LinkPort {
    Q_OBJECT
public:
    explicit SerialLink(QObject* parent = nullptr);
    ~SerialLink() override;

    // Runs with each reply taken from the port (the program's receive event).
    std::function<void(const Bytes&)> OnReceive;
    // Runs when the reply timer runs out.
    std::function<void()> OnReplyTimer;

    // Opens a device path ("/dev/ttyUSB0", a pseudo-terminal "/dev/pts/5") at
    // 115200,N,8,1, no handshaking, receive threshold 1. An open port is
    // closed first. False, with LastError() set, when it fails.
    bool OpenDevice(const std::string& device);

    // LinkPort
    bool OpenPort(int16_t portNo) override;  // by number, see PortList.h
    void ClosePort() override;
    bool IsPortOpen() const override;
    void SetReceiveThreshold(int bytes) override;
    void ClearBuffers() override;
    void WriteBytes(const Bytes& data) override;
    void ArmReplyTimer(int ms) override;
    void StopReplyTimer() override;

    std::string LastError() const { return lastError_; }
    std::string Device() const { return device_; }
    int ReceiveThreshold() const { return threshold_; }
    bool ReplyTimerActive() const { return timer_.isActive(); }
    int ReplyTimerInterval() const { return timer_.interval(); }

private:
    void OnReadyRead();
    void DeliverIfReady();

    QSerialPort port_;
    QTimer timer_;
    int threshold_ = 1;
    bool deliveryQueued_ = false;
    std::string device_;
    std::string lastError_;
};

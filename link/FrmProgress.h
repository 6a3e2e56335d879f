// The progress dialog FrmProgress, shown modally while the radio is read or
// written as a whole. Loading it starts the exchange (the handshake goes out
// in read and write mode); the engine feeds it whole percentages and closes it
// at the end. The user cannot close it while the exchange runs.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;

class FrmProgress : public QDialog {
    Q_OBJECT
public:
    // sendProgram is called by the load in read and write mode (CommMode 1
    // or 2) to send the handshake.
    explicit FrmProgress(std::function<void()> sendProgram = {}, QWidget* parent = nullptr);

    QProgressBar* ProgressBar1 = nullptr;  // 0..100
    QLabel* Label1 = nullptr;              // "Completion percentage:"
    QLabel* Label2 = nullptr;              // "42%"

    // Shows a percentage 0..100 on the bar and as "<n>%". Any other value
    // shows "SetProgressValueError" and changes nothing.
    void SetProgressValue(int32_t rValue);
    // Window caption: the read or write title of the current language;
    // Label1 := the completion text.
    void ChangShowByLanguage();
    // Label1 ends 10 twips left of Label2.
    void justSize();

    // Closes the dialog for the engine (also before it is shown: it then
    // does not open at all).
    void Unload();

    int exec() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    bool MayClose() const;

    std::function<void()> sendProgram_;
    bool unloaded_ = false;
    bool started_ = false;  // the load sent the handshake
};

#include "link/Transfer.h"

#include "core/DataFile.h"
#include "core/Globals.h"
#include "core/Version.h"
#include "link/FrmPassWord.h"
#include "link/FrmProgress.h"
#include "link/SerialLink.h"
#include "link/protocol/Engine.h"
#include "ui/MainHost.h"

#include <QApplication>
#include <QPointer>

std::function<void()> ShowEmbeddedViewer;
std::function<bool()> SaveCommand = [] { return !IsNewFile && SaveFile(); };

namespace {

// The serial line, its link and the engine of the program. A child of the
// application object, so the port goes before the application does.
class ProgramLink : public QObject {
public:
    explicit ProgramLink(QObject* parent) : QObject(parent), comm(serial), engine(comm)
    {
        serial.OnReceive = [this](const Bytes& reply) { engine.OnReceive(reply); };
        serial.OnReplyTimer = [this] { engine.OnReplyTimer(); };
        serial.OnDeviceGone = [this] { engine.OnLineLost(); };

        EngineHooks& h = engine.Hooks;
        h.ShowProgress = [this] {
            FrmProgress dialog([this] { engine.SendProgramCommand(); }, Host() ? Host()->HostWidget() : nullptr);
            progress = &dialog;
            dialog.exec();
            progress = nullptr;
            // A dialog left without the engine's end (its load could not
            // start the exchange) ends the transfer as failed.
            if (CommMode != 0)
                engine.FailTransfer(FailureCause::NotStarted);
        };
        h.ProgressShown = [this] { return progress && progress->isVisible(); };
        h.SetProgressValue = [this](int32_t value) {
            if (progress)
                progress->SetProgressValue(value);
        };
        h.CloseProgress = [this] {
            if (progress)
                progress->Unload();
        };
        h.ShowPassWord = [this] {
            FrmPassWord dialog(progress ? static_cast<QWidget*>(progress.data()) : Host() ? Host()->HostWidget() : nullptr);
            dialog.exec();
        };
        h.ShowEmbeddedViewer = [] {
            if (::ShowEmbeddedViewer)
                ::ShowEmbeddedViewer();
        };
        h.SaveCommand = [] { return ::SaveCommand && ::SaveCommand(); };

        // The hand-over to another program version closes the port first.
        SetSoftVersionPortCloser([this] { serial.ClosePort(); });
    }
    ~ProgramLink() override { SetSoftVersionPortCloser({}); }

    SerialLink serial;
    CommLink comm;
    TransferEngine engine;
    QPointer<FrmProgress> progress;
};

QPointer<ProgramLink> g_link;

ProgramLink& Link()
{
    if (!g_link)
        g_link = new ProgramLink(QCoreApplication::instance());
    return *g_link;
}

}  // namespace

TransferEngine& ProgramEngine() { return Link().engine; }

SerialLink& ProgramSerialLink() { return Link().serial; }

void SetTransferTimings(const LinkTimings& timings) { Link().comm.SetTimings(timings); }

void ReadAllFromRadio() { ProgramEngine().ReadCommand(); }

void WriteAllToRadio() { ProgramEngine().WriteCommand(); }

void ReadRMGDataFromRadio() { ProgramEngine().EmbeddedCommand(); }

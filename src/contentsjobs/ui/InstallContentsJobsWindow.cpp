/*
 * Connects the contents jobs and the positions window to the main window. It registers a
 * ContentsNodePositions that opens the window, gives KnigaState one callback that makes the
 * upgrade job and another that runs the format conversion to its end, and handles the menu item
 * for the selected node. The callbacks keep a reference to the main window and look up the form's
 * state at each call, so the window must outlive them.
 */
#include "contentsjobs/ui/InstallContentsJobsWindow.h"

#include "collections/ContentsNodePositions.h"
#include "collections/TForm1Sbornik.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "contentsjobs/InstallContentsJobs.h"
#include "contentsjobs/TUpgradeContentFormat.h"
#include "contentsjobs/TUpgradeContents.h"
#include "contentsjobs/ui/TViewIDPositionDialog1.h"
#include "core/TCommonDLL.h"
#include "ground/Installation.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "window/TForm1Window.h"

namespace {

class NodePositionsWindow final : public ContentsNodePositions {
public:
    NodePositionsWindow(Installation& in, Protocols& protocols, Navigator& navigator)
        : m_in(in), m_protocols(protocols), m_navigator(navigator)
    {
    }
    bool ViewNodePositions(const QByteArray& id, const QString& header, QWidget* owner) override
    {
        // The dialog's exit code is not used: its commands write while it is open, so Modified()
        // alone gives the answer.
        TViewIDPositionDialog1 dialog(m_in.form(), m_in.view(), m_in.controls(), m_protocols, m_navigator, owner);
        dialog.SetNode(id, header);
        dialog.Activate();
        ui::execDialog(dialog);
        return dialog.Modified();
    }

private:
    Installation& m_in;
    Protocols& m_protocols;
    Navigator& m_navigator;
};

// The contents modification as the contents book runs it: its progress window
// (with Cancel) for the job's life, the collection types of the open base's
// kind taken before the job runs.
class UpgradeContentsRun final : public UpgradeContentsJob {
public:
    // The progress begins with the construction, before Open or Run. The callback holds this, so
    // the object must stay at its address; the factory below makes it on the heap.
    UpgradeContentsRun(const TCommonDLL& dll, TSbornicTypeDiapason<QByteArray> types)
        : m_types(std::move(types)), m_feedback(ui::progress().begin(QString::fromUtf8(TUpgradeContents::kCaption))),
          m_job(dll, *m_feedback, [this](const QByteArray& tip, const QByteArray& sbor) {
              // The type stays 0, meaning none, when GetType sets nothing.
              uint8_t type = 0;
              m_types.GetType(TForm1Sbornik::DiapasonCode(tip, sbor), type);
              return int(type);
          })
    {
    }
    void Open(const QString& baseFolder, const QString& tempFolder, const QString& baseType) override
    {
        m_job.Open(baseFolder, tempFolder, baseType);
    }
    void SetOptions(const Options& options) override { m_job.SetOptions(options); }
    void SetLogFile(const QString& path) override { m_job.SetLogFile(path); }
    void Run() override { m_job.Run(); }

private:
    // The order of these members matters: the job is given the feedback by reference and its
    // callback reads m_types, so both must be built before m_job and destroyed after it.
    TSbornicTypeDiapason<QByteArray> m_types;
    std::unique_ptr<ui::Feedback> m_feedback;
    TUpgradeContents m_job;
};

} // namespace

void ProvideContentsJobs(TForm1Window& w)
{
    InstallContentsJobs(w.installation());
}

void InstallContentsJobsWindow(TForm1Window& w, Protocols& protocols, Navigator& navigator)
{
    w.installation().provide<ContentsNodePositions>(
        std::make_unique<NodePositionsWindow>(w.installation(), protocols, navigator));
    PartOf<KnigaState>(w.form()).MakeUpgradeContents = [&w]() -> std::unique_ptr<UpgradeContentsJob> {
        TForm1& form = w.form();
        // Looked up at each call, so a library loaded after the installation is found. Without one
        // the exception comes before a progress window is opened.
        const TCommonDLL* dll = PartOf<MainWindowState>(form).CommonDll.get();
        if (!dll)
            throw EBaseLocExcept(QStringLiteral("Библиотека common.dll не загружена"));
        return std::make_unique<UpgradeContentsRun>(*dll, TForm1Sbornik(form).SbornicTypes());
    };
    PartOf<KnigaState>(w.form()).ConvertContentsFormat = [&w](const QString& baseFolder, const QString& baseType) {
        TForm1& form = w.form();
        const TCommonDLL* dll = PartOf<MainWindowState>(form).CommonDll.get();
        if (!dll)
            throw EBaseLocExcept(QStringLiteral("Библиотека common.dll не загружена"));
        // Copies of the callback share this one table of types, which lives as long as the last of
        // them.
        auto types = std::make_shared<TSbornicTypeDiapason<QByteArray>>(TForm1Sbornik(form).SbornicTypes());
        ui::SilentFeedback feedback;
        TUpgradeContentFormat job(*dll, feedback, [types](const QByteArray& tip, const QByteArray& sbor) {
            uint8_t type = 0;
            types->GetType(TForm1Sbornik::DiapasonCode(tip, sbor), type);
            return int(type);
        });
        job.Open(baseFolder, baseType);
        job.Run();
    };
    w.connectItem(QStringLiteral("ViewPosInOglavlItem1"), [&w, &protocols, &navigator] {
        TForm1& form = w.form();
        WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(form);
        if (!kniga || !kniga->Selected())
            return;
        // Taken before the dialog runs, so the refresh below goes to the node the window was
        // opened for, whatever is selected by then.
        const QByteArray id = kniga->GetSelectedID();
        TViewIDPositionDialog1 dialog(form, w.installation().view(), w.installation().controls(), protocols, navigator,
                                      &w);
        dialog.SetNode(id, kniga->GetSelectedText());
        dialog.Activate();
        ui::execDialog(dialog);
        if (dialog.Modified())
            kniga->RefreshNodeByID(id);
    });
}

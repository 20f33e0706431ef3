/*
 * Hooks the menu item ImportSbornik1 to the collection load. A press hands ImportSbornik1Click a
 * factory that builds one ImportTransfer from the transfer parameters; its Run initialises the
 * import and shows the selection dialog, and HasErrors and GetReportFile then answer from that
 * same run. The object behind the mapping dialog is made once and shared by the presses.
 */
#include "import/ui/InstallCollectionImportWindow.h"

#include "copypaste/TForm1ExchangeCommands.h"
#include "ground/Installation.h"
#include "import/CcImport.h"
#include "import/ui/ImportDialogs.h"
#include "import/ui/TFormSelectSbornikA.h"
#include "platform/ui/DialogRunner.h"
#include "window/TForm1Window.h"

namespace {

// One press of the menu item: the run and its dialog.
class ImportTransfer final : public CollectionTransfer {
public:
    ImportTransfer(QWidget* owner, ImpEx::ImportDialogPort& dialogs, const TransferParams& p)
        : m_owner(owner), m_folders{p.BaseFolder, p.TipNB.isNull() ? char(0) : char(p.TipNB.toLatin1()),
                                    p.ProgramFolder, p.InstallFolder, p.Dll},
          m_run(m_folders)
    {
        m_run.SetDialogPort(&dialogs);
    }
    void Run() override
    {
        if (!m_run.Init(false))
            return;
        ImpEx::TFormSelectSbornikA dialog(m_owner, m_run, m_folders);
        ui::execDialog(dialog);
    }
    bool HasErrors() const override { return m_run.HasErrors(); }
    QString GetReportFile() override { return m_run.GetReportFile(); }

private:
    QWidget* m_owner;
    // Declared before m_run, because members are built in this order and m_run's constructor is
    // given it.
    ImpEx::CcRegenerate::Folders m_folders;
    ImpEx::CcImport m_run;
};

} // namespace

void InstallCollectionImportWindow(TForm1Window& w, const ExchangePorts& ports)
{
    Installation& in = w.installation();
    ImpEx::ImportDialogs& dialogs = in.keep(std::make_unique<ImpEx::ImportDialogs>(&w));
    // ports is captured by value, since the handler outlives this call.
    w.connectWritingItem(QStringLiteral("ImportSbornik1"), [&w, &dialogs, ports] {
        TForm1ExchangeCommands(w.form(), w.view(), w.controls(), ports)
            .ImportSbornik1Click([&w, &dialogs](const TransferParams& p) -> std::unique_ptr<CollectionTransfer> {
                return std::make_unique<ImportTransfer>(&w, dialogs, p);
            });
    });
}

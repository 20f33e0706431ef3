#include "correspondence/ui/InstallCorrespondence.h"

#include "collections/Protocols.h"
#include "correspondence/MaterialPriceParts.h"
#include "correspondence/ui/TFileSootResursDialog1.h"
#include "correspondence/ui/TSelectRuvudoduvDialog1.h"
#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1User.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "priceimport/SootFileEditor.h"
#include "priceimport/SootFileList.h"
#include "priceimport/TForm1FileSoot.h"
#include "priceimport/ui/TSelectSootEtalFileDialog1.h"
#include "regions/model/PricesDialogPort.h"
#include "secondbase/SecondBase.h"
#include "window/TForm1Window.h"

void SootFileEditorDialogs::editSootFile(const QString& path, bool reverse)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const SecondBase second = SecondBase::Read(state.GetIniFileName());
    TFileSootResursDialog1 dialog(m_form, TForm1User(m_form, m_view).GetUserName(), m_owner);
    dialog.SetParams(state.GetIniFileName(), path, second.base, second.rayon, reverse);
    if (!dialog.Activate())
        return;
    ui::execDialog(dialog);
}

void ViewFileSootResursItem1Click(TForm1& form, QWidget* owner)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const QString folder = state.Base.BaseFolder().str();
    if (folder.isEmpty())
        return;
    TSelectSootEtalFileDialog1 dialog(owner);
    dialog.SetParams(false, folder, state.Base.BaseFile(soot::kListName).str(), state.Base.BaseFile(u"nb.ini").str());
    TSelectSootEtalFileDialog1::Editing editing;
    editing.dictFolder = state.Base.DictFolder().str();
    editing.programFolder = state.ProgramFolder;
    editing.readOnly = false;
    editing.run = [&form](const QString& where, const QString& caption, const std::function<void()>& writes) {
        return TForm1FileSoot(form).RunSootWrite(where, caption, writes);
    };
    if (SootFileEditor* editor = PartOf<PortTable>(form).Find<SootFileEditor>())
        editing.edit = [editor](const QString& path, bool reverse) { editor->editSootFile(path, reverse); };
    dialog.SetEditing(editing);
    if (!dialog.Open())
        return;
    ui::execDialog(dialog);
}

namespace {

void viewProtocol(TForm1& form)
{
    if (Protocols* protocols = PartOf<PortTable>(form).Find<Protocols>())
        protocols->ViewProtocolFile(PartOf<MainWindowState>(form).ProtocolFile());
}

} // namespace

void RunMaterialItem1Click(TForm1& form, QWidget* owner)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const QString folder = state.Base.BaseFolder().str();
    if (folder.isEmpty())
        return;
    TSelectRayonsDialog1 chooser(owner);
    chooser.SetParams(folder, false, QString(), true);
    if (!chooser.Execute() || chooser.Chosen().empty())
        return;
    const QList<RegionState::sRayon> regions(chooser.Chosen().begin(), chooser.Chosen().end());
    MaterialPriceParts::Result r;
    {
        const std::unique_ptr<ui::Feedback> progress =
            ui::progress().begin(QStringLiteral("4.1.2 Составные показатели материалов"), true);
        r = MaterialPriceParts(form).SplitPrices(regions, state.ProtocolFile(), *progress);
    }
    if (r.outcome != MaterialPriceParts::Outcome::Done)
        return;
    if (r.lines > 0)
        viewProtocol(form);
    else
        ui::messageBox(QStringLiteral("Расчет закончен!"), state.ProgramTitle, ui::MsgButtons::Ok,
                       ui::MsgIcon::Information, 1, true);
}

void RunZSRItem1Click(TForm1& form)
{
    const MaterialPriceParts::Result r =
        MaterialPriceParts(form).StorePercents(PartOf<MainWindowState>(form).ProtocolFile());
    if (r.outcome == MaterialPriceParts::Outcome::Done && r.lines > 0)
        viewProtocol(form);
}

bool SecondBaseChooserDialogs::chooseSecondBase(SecondBase& second)
{
    OpenBaseDialogs bases(m_form, m_owner);
    TSelectRuvudoduvDialog1 dialog(m_form, bases, PartOf<PortTable>(m_form).Get<PricesDialogPort>(), m_owner);
    dialog.SetParamsSecondNB(PartOf<MainWindowState>(m_form).Install, PartOf<RegionState>(m_form).CurRayon, second.base,
                             second.rayon);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetParamsSecondNB(second.base, second.rayon);
    return true;
}

void InstallCorrespondence(TForm1Window& w)
{
    TForm1& form = w.form();
    auto& editor = w.keep(std::make_unique<SootFileEditorDialogs>(form, w.view(), &w));
    w.installation().provide<SootFileEditor>(editor);
    auto& chooser = w.keep(std::make_unique<SecondBaseChooserDialogs>(form, &w));
    w.installation().provide<SecondBaseChooser>(chooser);
    w.connectItem(QStringLiteral("ViewFileSootResursItem1"), [&form, &w] { ViewFileSootResursItem1Click(form, &w); });
    w.connectItem(QStringLiteral("RunMaterialItem1"), [&form, &w] { RunMaterialItem1Click(form, &w); });
    w.connectItem(QStringLiteral("RunZSRItem1"), [&form] { RunZSRItem1Click(form); });
}

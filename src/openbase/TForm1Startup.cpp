#include "openbase/TForm1Startup.h"

#include "core/CcExc.h"
#include "core/SchemaTags.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/StandardException.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1Hooks.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "openbase/OpenBasePorts.h"
#include "openbase/TForm1OpenBase.h"
#include "openbase/TForm1Undo.h"
#include "openbase/TForm1User.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>

namespace {

// The leading decimal number of a text; 0 when it has none.
long long leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 0x80)
        ++end;
    bool ok = false;
    const long long n = t.left(end).toLongLong(&ok);
    return ok ? n : 0;
}

void warningBox(const QString& text, const QString& caption)
{
    ui::messageBox(text, caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

} // namespace

QString TForm1Startup::RegistryFile(const TForm1& form)
{
    return PartOf<MainWindowState>(form).ProgramFolder + QStringLiteral("registry.reg");
}

bool TForm1Startup::Construct()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TCommonDLL::SetProgramDir(state.ProgramFolder);
    if (!state.CommonDll)
        state.CommonDll = TCommonDLL::BindMainWindow();
    if (!state.CommonDll)
        return false;
    if (state.CommonDll->CheckRunExe(state.ProgramFileName, state.ProgramTitle)) {
        warningBox(QStringLiteral("Программа уже выполняется!"), state.ProgramTitle);
        return false;
    }
    if (state.CommonDll->CheckListRunExe(state.ProgramFolder + QStringLiteral("list_exe.cfg"), state.ProgramTitle)) {
        warningBox(QStringLiteral("Одна из программ \"КЛМ\" уже выполняется!"), state.ProgramTitle);
        return false;
    }
    AdjustRegistry(RegistryFile(m_form));
    return true;
}

bool TForm1Startup::FormCreate()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(m_form);
    m_controls.SetBaseControls(false);
    TForm1Undo(m_form, &m_view).ResetUndo();

    // Stored folders name their drive; by default every drive is the program root.
    StoredPath::setDefaultDriveRoot(state.ProgramRoot);
    installSchemaTagProvider();
    state.SmrDir = StoredPath::resolve(state.ProgramRoot + QStringLiteral("SM_R/"));
    state.Install.InstalDbf = StoredPath::resolve(state.SmrDir + QStringLiteral("instal.dbf"));
    if (!QFileInfo(state.Install.InstalDbf).isFile()) {
        warningBox(QStringLiteral("Не найден файл: %1!").arg(state.Install.InstalDbf), state.ProgramTitle);
        return false;
    }

    copyPaste.UndoState.UndoRoot = state.SmrDir + QStringLiteral("RAB/NULL/UNDO_NB");
    for (int c = 7; c <= 12; ++c)
        m_view.setColumnWidth("StringGridResurs1", c, -1);
    m_view.setColumnWidth("ZamenaResursStringGrid1", 8, -1);
    m_view.setColumnWidth("ZamenaResursStringGrid1", 9, -1);
    m_view.setVisible("ZamenaResursTabSheet1", false);
    m_view.installExceptionHook([this](std::exception_ptr error) { AppException(error); });
    return true;
}

void TForm1Startup::FormActivate(OpenBaseDialogPort& dialogs, const OpenBasePorts& ports)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1Hooks& hooks = PartOf<TForm1Hooks>(m_form);
    if (state.FirstActivationDone)
        return;
    state.FirstActivationDone = true;

    const TForm1Settings::View view = TForm1Settings(state.IniFileName).ReadView();
    m_view.setText(QStringLiteral("ResCalcParamEdit1"), view.ResCalcParamText);
    m_view.setActivePage(QStringLiteral("KnigaPageControl1"), view.TabSheet != 0 ? 1 : 0);
    m_view.setChecked(QStringLiteral("AutoChangeDateTimeInNBIniItem1"), view.AutoChangeDateTimeInNBIni);
    TForm1Hooks::RunAll(hooks.FirstActivation);

    m_view.closeSplash();
    TForm1User(m_form, m_view).UserInformationItem1Click(dialogs);
    TForm1OpenBase(m_form, m_view, m_controls, ports.opening).OpenNormBase1Click(dialogs, ports.rayons);
}

bool TForm1Startup::AdjustRegistry(const QString& registryFile)
{
    using registry::Registry;
    using registry::Root;
    try {
        Registry reg(registryFile);
        reg.setRootKey(Root::LocalMachine);
        reg.openKey(QStringLiteral("Software\\BORLAND\\DATABASE ENGINE\\SETTINGS\\SYSTEM\\INIT"), true);
        if (leadingNumber(reg.readString(QStringLiteral("MAXFILEHANDLES"))) < 150)
            reg.writeString(QStringLiteral("MAXFILEHANDLES"), QStringLiteral("150"));
        if (reg.readString(QStringLiteral("LOCAL SHARE")).toUpper() == u"TRUE")
            reg.writeString(QStringLiteral("LOCAL SHARE"), QStringLiteral("FALSE"));
        reg.closeKey();
    } catch (const std::exception&) {
        return false;
    }
    try {
        Registry reg(registryFile);
        reg.setRootKey(Root::CurrentUser);
        if (reg.openKey(QStringLiteral("Software\\Microsoft\\Office\\15.0\\Excel\\Security"), false)) {
            if (reg.readInteger(QStringLiteral("AccessVBOM")) == 0)
                reg.writeInteger(QStringLiteral("AccessVBOM"), 1);
            reg.closeKey();
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void TForm1Startup::AppException(std::exception_ptr error)
{
    ui::cursor().reset();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (showCcExc(e, m_view.caption()))
            return;
    } catch (...) {
    }
    ShowException(error);
}

void TForm1Startup::ShowException(std::exception_ptr error)
{
    ShowStandardException(error);
}

#include "edits/TForm1ResourceJobs.h"

#include "collections/Protocols.h"
#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "edits/ResourceJobs.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/Feedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool TForm1ResourceJobs::CheckDoubleResItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    ResourceJobs* jobs = PartOf<PortTable>(f).Find<ResourceJobs>();
    if (!jobs || !state.R_POZ_C_Table || !state.R_POZ_C_Table->Active())
        return false;
    const QString protocol = state.ProtocolFile();
    QFile::remove(protocol);
    QDir().mkpath(QFileInfo(protocol).path());
    const QString caption = QStringLiteral("Поиск дублирующихся ресурсов");
    bool done = false;
    {
        ui::BusyCursor busy;
        QString failure;
        try {
            jobs->CheckDoubleRes(state.Install.TipNB, state.R_POZ_C_Table->FilePath(), protocol);
            done = true;
        } catch (const ELocException& e) {
            failure = e.Message();
        } catch (const dbf::DbfError& e) {
            failure = WDbfFile::FailureText(e);
        }
        if (!done) {
            ui::cursor().reset();
            showTaskModalBox(failure, caption, ui::MsgIcon::Warning);
        }
        if (state.O_POZ_Table && state.O_POZ_Table->Active())
            state.O_POZ_Table->RunAfterScroll();
    }
    if (QFileInfo::exists(protocol))
        if (Protocols* protocols = PartOf<PortTable>(f).Find<Protocols>())
            protocols->ViewProtocolFile(protocol);
    return done;
}

#include "tabletools/TForm1RoundResValue.h"

#include "collections/Protocols.h"
#include "core/TCommonDLL.h"
#include "core/TaskModalBox.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "tabletools/TRoundResValue.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TForm1RoundResValue::Texts TForm1RoundResValue::TextsOf(Variant variant)
{
    if (variant == Variant::ExcludingZero)
        return {QStringLiteral("Исключение незначимых нулей в дробной части..."),
                QStringLiteral("Исключить незначимые нули в дробной части?"),
                QStringLiteral("Исключение незначимых нулей")};
    return {QStringLiteral("В соответствии с требованиями формата uf..."),
            QStringLiteral("Округлить расходы в соответствии с требованиями формата?"),
            QStringLiteral("Округление расхода ресурсов")};
}

TForm1RoundResValue::Outcome TForm1RoundResValue::run(Variant variant)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const Texts texts = TextsOf(variant);
    const TCommonDLL* dll = state.CommonDll.get();
    if (!dll)
        return Outcome::NotRun;
    if (ui::messageBox(texts.question, state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                       true) != ui::MsgResult::Yes)
        return Outcome::NotRun;

    const QString protocol = state.ProtocolFile();
    QFile::remove(protocol);
    QDir().mkpath(QFileInfo(protocol).path());
    const QString storedFolder = StoredPath::withoutSlash(state.Install.PathNB);
    const QString baseFolder = StoredPath::withoutSlash(StoredPath::resolve(state.Install.PathNB));
    const QString baseType = state.Install.TipNB;

    bool closed = false;
    int changed = 0;
    bool done = false;
    {
        ui::BusyCursor busy;
        // The views hear of the new values once the base is open again.
        dbf::NoticeScope notice(texts.caption);
        ui::SilentFeedback feedback;
        done = RunCommand(
            f, texts.caption,
            [&] {
                closed = true;
                TForm1CloseBase(f, m_view, m_controls).CloseNormBase();
                m_view.refresh();
                TRoundResValue job(*dll, feedback);
                job.Open(baseFolder, baseType);
                job.SetLogFile(true, protocol);
                if (variant == Variant::ExcludingZero)
                    job.RunExcludingZero();
                else
                    job.RunForUF();
                changed = job.ChangedValues();
            },
            CommandOptions().WithBoxCaption(texts.boxCaption));
        if (!closed)
            return Outcome::Failed;

        PartOf<SbornikState>(f).CurSbornik.KodCopy.clear();
        TForm1OpenBase(f, m_view, m_controls).OpenNormBase(1);
        if (!state.O_POZ_Table || !state.O_POZ_Table->Active()) {
            ui::cursor().reset();
            showTaskModalBox(QStringLiteral("Не удалось открыть нормативную базу %1.\nОткройте базу заново.")
                                 .arg(QDir::toNativeSeparators(storedFolder)),
                             texts.boxCaption, ui::MsgIcon::Warning);
            return Outcome::NotReopened;
        }
        if (done && changed > 0) {
            ++state.ChangeCount;
            notice.publish();
        }
    }
    if (QFileInfo::exists(protocol))
        if (Protocols* protocols = PartOf<PortTable>(f).Find<Protocols>())
            protocols->ViewProtocolFile(protocol);
    return done ? Outcome::Done : Outcome::Failed;
}

/*
 * Links the main window's state to the protocol windows and turns a code picked there into a jump.
 * The dialogs are reached through ProtocolDialogPort and the jumps through callbacks, so this code
 * decides what to show and where to go but does neither itself. The last shown file, its write
 * time and its caret live in MainWindowState and outlast a single call. Code lookups go through
 * the position table held in the same state.
 */
#include "protocols/TForm1Protocol.h"

#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "protocols/ProtocolDialogPort.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

QString TForm1Protocol::ProtocolFile(const TForm1& form)
{
    return PartOf<MainWindowState>(form).ProtocolFile();
}

void TForm1Protocol::ViewProtocolFile(const QString& path, ProtocolDialogPort& dialogs, const GotoKod& gotoKod)
{
    if (!QFileInfo::exists(path))
        return;
    MainWindowState::stProtocolView& shown = PartOf<MainWindowState>(m_form).ProtocolView;
    // Stays true when the file cannot be opened here, and the remembered caret and write time are
    // then left as they were.
    bool load = true;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const qint64 time = QFileInfo(file).lastModified().toMSecsSinceEpoch();
        // Another path or another write time means other text, so the old caret is void and the
        // window must load. If both match, the window can keep its text and caret.
        if (path != shown.FileName || time != shown.LastWrite)
            shown.Line = 0;
        else
            load = false;
        shown.LastWrite = time;
        file.close();
    }
    int caret = shown.Line;
    QString kod;
    const bool chosen = dialogs.runProtokolDialog(path, caret, load, kod);
    // Remembered even when no code was chosen, so that the next call can compare the path and
    // return to the caret.
    shown.FileName = path;
    shown.Line = caret;
    if (chosen && gotoKod)
        gotoKod(kod);
}

void TForm1Protocol::ViewProtocolInGrid(int kind, ProtocolDialogPort& dialogs, const GotoKod& gotoKod,
                                        const GotoKod& gotoKodInKniga, const GotoKod& selectResurs)
{
    QString kod, resurs;
    if (!dialogs.runViewProtocolInGrid(kind, kod, resurs))
        return;
    // Page 0 takes the plain jump. Other pages take the book's jump, and the busy cursor lasts
    // until that branch ends.
    if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0) {
        if (gotoKod)
            gotoKod(kod);
    } else if (gotoKodInKniga) {
        ui::BusyCursor busy;
        gotoKodInKniga(kod);
    }
    if (selectResurs)
        selectResurs(resurs);
}

bool TForm1Protocol::KodExistsIn(TForm1& form, const QString& code)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    dbf::Table* positions = state.O_POZ_Table2.get();
    if (code.isEmpty() || !positions || !positions->Active())
        return false;
    // An empty TipNB gives '\0' as the kind, as there is no first character to read.
    const char kind = state.Install.TipNB.isEmpty() ? '\0' : state.Install.TipNB.at(0).toLatin1();
    ClGetKod::Parts parts;
    if (!TForm1KodNormativa(form).ParseKod(code, kind, false, parts))
        return false;
    try {
        // The key below is searched in this index, so it must be set first. The table stays on it
        // afterwards.
        if (positions->IndexName() != QStringLiteral("TSTPR_IND"))
            positions->SetIndexName(QStringLiteral("TSTPR_IND"));
        return positions->FindKey(
            {parts.tip, KeyPart3(parts.sbor), KeyPart3(parts.tabl), KeyPart3(parts.poz), state.RowLetterFirst});
    } catch (const dbf::DbfError&) {
        // A table error counts as "not found", so callers that only enable a menu item need no
        // handling of their own.
        return false;
    }
}

QString TForm1Protocol::GotoCaption(const QString& code, bool* enabled) const
{
    const bool found = KodExists(code);
    if (enabled)
        *enabled = found;
    return found ? QStringLiteral("Перейти на позицию ") + code + QStringLiteral(" [Enter]")
                 : QStringLiteral("Перейти на позицию");
}

bool TForm1Protocol::ClearProtocol(const QString& file, const QString& caption) const
{
    if (ui::messageBox(QStringLiteral("Очистить протокол?"), caption, ui::MsgButtons::YesNoCancel,
                       ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return false;
    if (!file.isEmpty() && QFileInfo::exists(file))
        QFile::remove(file);
    return true;
}

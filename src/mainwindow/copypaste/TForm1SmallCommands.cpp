/*
 * Small menu commands: entering a product code for one or several positions, opening a help
 * document, and switching a mode kept in the ini file. The code entry checks the input first, then
 * saves undo and writes under the write guard. The mode lives in the check mark of its menu item,
 * which is written to the ini file on each click and set from it by the read method.
 */
#include "mainwindow/copypaste/TForm1SmallCommands.h"

#include "ground/TForm1.h"
#include "ground/TForm1View.h"

#include "core/TWriteGuard.h"
#include "core/WDirFile.h"
#include "core/WIniFile.h"
#include "mainwindow/copypaste/TForm1PositionLookups.h"
#include "mainwindow/openbase/TForm1Editions.h"
#include "platform/ui/MessageService.h"

#include <QDir>

namespace {

const QString kOkpCaption = QStringLiteral("Ввод кода ОКП");
const QString kModeItem = QStringLiteral("ObyazatelAttributModeItem1");

struct Key {
    QByteArray tip, sbor, tabl, poz;
};

Key keyOf(dbf::Table& t)
{
    return {t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(), t.FieldByName("TABL").AsString(),
            t.FieldByName("POZ").AsString()};
}

}  // namespace

bool TForm1SmallCommands::KodOKPItem1Click(const InputBox& input)
{
    dbf::Table* t = m_form.O_POZ_Table.get();
    if (!t || !t->Active() || !t->FindField("KOD_OKP") || !m_form.CommonDll || !input)
        return false;
    dbf::Field& field = t->FieldByName("KOD_OKP");
    QString code;
    // Eof and Bof together mean an empty table, which has no code to offer. The packed bytes are
    // padded to the full field size before unpacking.
    if (!(t->Eof() && t->Bof()) && !field.AsString().trimmed().isEmpty())
        code = TForm1Editions::UnpackFieldText(*m_form.CommonDll, field.AsString().leftJustified(field.Size(), ' '));
    if (!input(kOkpCaption, QStringLiteral("Введите код ОКП:"), code))
        return false;
    code = code.trimmed();
    for (const QChar c : code)
        if (c < u'0' || c > u'9') {
            ui::showMessage(QStringLiteral("Код ОКП может содержать только цифры: ") + code);
            return false;
        }

    // Keys are gathered before anything is written, and the cursor is put back. Record numbers
    // that can't be reached are skipped; with no keys left, the current row is the one written.
    std::vector<Key> keys;
    if (!m_form.SelectedRecNos.empty() && t->RecordCount() > 1) {
        const dbf::Bookmark here = t->GetBookmark();
        for (quint32 recno : m_form.SelectedRecNos)
            if (t->GotoBookmark(dbf::Bookmark{recno}))
                keys.push_back(keyOf(*t));
        t->GotoBookmark(here);
    }
    m_form.SaveUndo(kOkpCaption);
    const TForm1PositionLookups lookups(m_form);
    const bool written = TWriteGuard::Run(kOkpCaption, [&] {
        if (keys.empty()) {
            lookups.WriteKodOKP(*t, code, true);
            return;
        }
        for (const Key& k : keys)
            if (t->Locate(QStringLiteral("TIP;SBOR;TABL;POZ;ROST"), {k.tip, k.sbor, k.tabl, k.poz, m_form.RowLetterFirst}))
                lookups.WriteKodOKP(*t, code, true);
    });
    // Counts once per command, however many positions were written.
    if (written)
        ++m_form.ChangeCount;
    // Runs after a failed write too, as the cursor may have moved.
    if (m_form.Hooks.O_POZ_TableAfterScroll)
        m_form.Hooks.O_POZ_TableAfterScroll(*t);
    return written;
}

void TForm1SmallCommands::UkrupDocItem1Click()
{
    WDirFile().OpenFile(QDir(m_form.ProgramFolder).filePath(QStringLiteral("DOC/PTM_NCS_0.chm")));
}

void TForm1SmallCommands::ObyazatelAttributModeItem1Click()
{
    const bool on = !m_view.isChecked(kModeItem);
    m_view.setChecked(kModeItem, on);
    WIniFile().WriteBool(m_form.GetIniFileName(), QStringLiteral("NB"), QStringLiteral("ObyazatelAttributMode"), on);
}

void TForm1SmallCommands::ReadObyazatelAttributMode()
{
    bool on = false;
    WIniFile().ReadBool(m_form.GetIniFileName(), QStringLiteral("NB"), QStringLiteral("ObyazatelAttributMode"), on);
    m_view.setChecked(kModeItem, on);
}

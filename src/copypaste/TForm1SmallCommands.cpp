/*
 * Runs three small menu commands against the state and view of the main form, which are looked up
 * afresh on each call. The product-code command reads the current position's code as the proposal,
 * checks the typed one, and leaves the choice of records and the writing to TForm1ProductCodes and
 * TForm1PositionLookups. The mode command and its reader share one settings key and one menu item,
 * so both must keep the same names.
 */
#include "copypaste/TForm1SmallCommands.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"

#include "copypaste/TForm1PositionLookups.h"
#include "copypaste/TForm1ProductCodes.h"
#include "core/WDirFile.h"
#include "core/WIniFile.h"
#include "openbase/TForm1Editions.h"
#include "platform/ui/MessageService.h"

#include <QDir>

namespace {

const QString kOkpCaption = QStringLiteral("Ввод кода ОКП");
const QString kModeItem = QStringLiteral("ObyazatelAttributModeItem1");

} // namespace

bool TForm1SmallCommands::KodOKPItem1Click(const InputBox& input)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* t = state.O_POZ_Table.get();
    // Refuses before the user is asked anything: the table must be open, have the field, and the
    // library that unpacks the kept text must be loaded.
    if (!t || !t->Active() || !t->FindField("KOD_OKP") || !state.CommonDll || !input)
        return false;
    dbf::Field& field = t->FieldByName("KOD_OKP");
    QString code;
    // Eof and Bof together mean an empty table, where there is no current record to propose from.
    // The text is padded with blanks to the field's size before unpacking.
    if (!(t->Eof() && t->Bof()) && !field.AsString().trimmed().isEmpty())
        code = TForm1Editions::UnpackFieldText(*state.CommonDll, field.AsString().leftJustified(field.Size(), ' '));
    if (!input(kOkpCaption, QStringLiteral("Введите код ОКП:"), code))
        return false;
    code = code.trimmed();
    // An empty code passes this loop and goes on to the write like any other.
    for (const QChar c : code)
        if (c < u'0' || c > u'9') {
            ui::showMessage(QStringLiteral("Код ОКП может содержать только цифры: ") + code);
            return false;
        }

    const TForm1ProductCodes codes(m_form, m_view);
    const std::vector<TForm1ProductCodes::Key> keys = codes.SelectedKeys(*t);
    const TForm1PositionLookups lookups(m_form);
    const bool written =
        codes.WritePositions(*t, keys, kOkpCaption, [&](dbf::Table& p) { lookups.WriteKodOKP(p, code, true); });
    // Counted only after a successful write, so a cancelled or refused command leaves the change
    // count alone.
    if (written)
        ++state.ChangeCount;
    return written;
}

void TForm1SmallCommands::UkrupDocItem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    WDirFile().OpenFile(QDir(state.ProgramFolder).filePath(QStringLiteral("DOC/PTM_NCS_0.chm")));
}

void TForm1SmallCommands::ObyazatelAttributModeItem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const bool on = m_view.isChecked(kModeItem);
    WIniFile().WriteBool(state.GetIniFileName(), QStringLiteral("NB"), QStringLiteral("ObyazatelAttributMode"), on);
}

void TForm1SmallCommands::ReadObyazatelAttributMode()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    bool on = false;
    WIniFile().ReadBool(state.GetIniFileName(), QStringLiteral("NB"), QStringLiteral("ObyazatelAttributMode"), on);
    m_view.setChecked(kModeItem, on);
}

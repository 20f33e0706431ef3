#include "copypaste/TForm1SmallCommands.h"

#include "ground/TForm1.h"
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
    dbf::Table* t = m_form.O_POZ_Table.get();
    if (!t || !t->Active() || !t->FindField("KOD_OKP") || !m_form.CommonDll || !input)
        return false;
    dbf::Field& field = t->FieldByName("KOD_OKP");
    QString code;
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

    const TForm1ProductCodes codes(m_form, m_view);
    const std::vector<TForm1ProductCodes::Key> keys = codes.SelectedKeys(*t);
    const TForm1PositionLookups lookups(m_form);
    const bool written =
        codes.WritePositions(*t, keys, kOkpCaption, [&](dbf::Table& p) { lookups.WriteKodOKP(p, code, true); });
    if (written)
        ++m_form.ChangeCount;
    return written;
}

void TForm1SmallCommands::UkrupDocItem1Click()
{
    WDirFile().OpenFile(QDir(m_form.ProgramFolder).filePath(QStringLiteral("DOC/PTM_NCS_0.chm")));
}

void TForm1SmallCommands::ObyazatelAttributModeItem1Click()
{
    const bool on = m_view.isChecked(kModeItem);
    WIniFile().WriteBool(m_form.GetIniFileName(), QStringLiteral("NB"), QStringLiteral("ObyazatelAttributMode"), on);
}

void TForm1SmallCommands::ReadObyazatelAttributMode()
{
    bool on = false;
    WIniFile().ReadBool(m_form.GetIniFileName(), QStringLiteral("NB"), QStringLiteral("ObyazatelAttributMode"), on);
    m_view.setChecked(kModeItem, on);
}

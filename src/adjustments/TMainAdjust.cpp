#include "adjustments/TMainAdjust.h"

#include "adjustments/TAdjustGlobalParametrs.h"
#include "adjustments/TDataDriverAdjust.h"
#include "platform/ui/MessageService.h"

#include <algorithm>

namespace BasAdjust {

TMainAdjust::TMainAdjust(TForm1& form, TDataDriverAdjust& driver) : m_form(form), m_driver(driver)
{
    reload();
}

void TMainAdjust::reload()
{
    m_rows = m_driver.RowsInOrder();
    m_current = std::clamp(m_current, 0, std::max(0, RowCount() - 1));
}

QString TMainAdjust::Code(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
    return m_driver.Table().FieldByName("KOD").AsText();
}

QString TMainAdjust::Name(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
    return m_driver.Table().FieldByName("NAIM").AsText();
}

QString TMainAdjust::Note(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
    return m_driver.Table().FieldByName("PRIM").AsText();
}

void TMainAdjust::SetCurrentRow(int row)
{
    m_current = std::clamp(row, 0, std::max(0, RowCount() - 1));
}

int TMainAdjust::RowOfId(int id)
{
    for (int row = 0; row < int(m_rows.size()); ++row) {
        m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
        if (m_driver.Table().FieldByName("ID").AsString().trimmed().toInt() == id)
            return row;
    }
    return -1;
}

void TMainAdjust::Add()
{
    GetAdjustGlobalParametrs().SetAddRecord(true);
    m_appended = true;
    m_current = RowCount() - 1;
}

bool TMainAdjust::PostCode(int row, const QString& code)
{
    if (row < 0 || row >= RowCount())
        return false;
    const bool appended = IsAppended(row);
    int ownId = 0;
    if (!appended) {
        m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
        ownId = m_driver.Table().FieldByName("ID").AsString().trimmed().toInt();
        if (m_driver.Table().FieldByName("KOD").AsText() == code)
            return true;
    }
    switch (m_driver.CheckCode(code, ownId)) {
    case 0:
        break;
    case 1:
        ui::messageBox(QStringLiteral("Поправка с кодом: ") + code + QStringLiteral(" уже существует"), kCaption,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    default:
        return false;
    }
    if (appended) {
        TAdjustment a;
        a.mDescript.mCode = code;
        if (!m_driver.InsertAdjustment(a))
            return false;
        m_appended = false;
        reload();
        m_current = int(m_rows.size()) - 1;
    } else {
        m_driver.SetCode(recnoOf(row), code);
    }
    m_saved = false;
    return true;
}

bool TMainAdjust::PostName(int row, const QString& name)
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    if (Name(row) == name)
        return true;
    m_driver.SetName(recnoOf(row), name);
    m_saved = false;
    return true;
}

bool TMainAdjust::PostNote(int row, const QString& note)
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    if (Note(row) == note)
        return true;
    m_driver.SetNote(recnoOf(row), note);
    m_saved = false;
    return true;
}

void TMainAdjust::FindTyped(const QString& text)
{
    const quint32 recno = m_driver.FindNearestCode(text);
    const auto at = std::find(m_rows.begin(), m_rows.end(), recno);
    if (at != m_rows.end())
        m_current = int(at - m_rows.begin());
}

void TMainAdjust::FindClosed()
{
    // The rows are kept in order-number order throughout; the row found stays.
}

void TMainAdjust::SortByCode()
{
    m_driver.SortByCode();
    m_appended = false;
    reload();
    m_current = 0;
}

QByteArray TMainAdjust::orderOf(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(row)});
    return m_driver.Table().FieldByName("NN_POZ").AsString();
}

void TMainAdjust::restoreOrder(const QByteArray& order)
{
    m_current = 0;
    for (int row = 0; row < int(m_rows.size()); ++row)
        if (orderOf(row) == order) {
            m_current = row;
            return;
        }
}

bool TMainAdjust::Save()
{
    const QByteArray order = orderOf(m_current);
    const bool ok = m_driver.Save(m_form);
    if (ok)
        m_saved = true;
    m_appended = false;
    reload();
    restoreOrder(order);
    return ok;
}

void TMainAdjust::Undo()
{
    const QByteArray order = orderOf(m_current);
    m_driver.Undo();
    m_saved = true;
    m_appended = false;
    reload();
    restoreOrder(order);
}

bool TMainAdjust::CloseQuery(bool savedBeforePost)
{
    if (savedBeforePost)
        return m_saved || Save();
    switch (ui::messageBox(QStringLiteral("Остались несохраненные изменения!\n\tСохранить?"), kCaption,
                           ui::MsgButtons::YesNoCancel, ui::MsgIcon::Warning, 3, true)) {
    case ui::MsgResult::Yes:
        return Save();
    case ui::MsgResult::No:
        return true;
    default:
        return false;
    }
}

bool TMainAdjust::EditCurrent()
{
    if (IsAppended(m_current) || m_current >= int(m_rows.size())) {
        ui::messageBox(QStringLiteral("Введите код поправки!"), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return false;
    }
    m_driver.Table().GotoBookmark(dbf::Bookmark{recnoOf(m_current)});
    m_driver.ReadCurrent(Current);
    if (Current.mDescript.mId == 0) {
        ui::messageBox(QStringLiteral("Введите код поправки!"), kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return false;
    }
    return true;
}

} // namespace BasAdjust

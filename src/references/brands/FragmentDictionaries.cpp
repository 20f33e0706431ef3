/*
 * Maintains the code lists of a fragment folder: two-column lists of codes and names, the plants
 * with their cities, and the price rows of one brand. An edit goes through its checks and
 * questions first and then writes inside RunCommand, which makes it one undo step. Codes are
 * compared and stored packed, and a code that other tables still refer to is neither changed nor
 * deleted. Lookups move the cursors of the open tables, so a method that searches before it writes
 * has to return to its row by bookmark.
 */
#include "references/brands/FragmentDictionaries.h"

#include "core/CFormula.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/MessageService.h"
#include "references/brands/FragmentBooks.h"
#include "undo/RunCommand.h"

namespace {

void warn(const QString& text, const QString& caption)
{
    ui::messageBox(text, caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

bool yes(const QString& text, const QString& caption)
{
    return ui::messageBox(text, caption, ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1, true) == ui::MsgResult::Yes;
}

// PackCode pads on the left, so the unpacked text starts with blanks that the user should not see:
// a 2-byte field holding code 7 unpacks to three blanks and the 7.
QString shownCode(const dbf::Field& f)
{
    return FragmentBooks::UnpackCode(f.AsString(), f.Size()).trimmed();
}

// One command: the current record of t edited by `set`, then posted.
template <class F> bool editCurrent(TForm1& form, const QString& caption, dbf::Table& t, F&& set)
{
    // The cancel wrapper sits inside the command, so an exception between Edit and Post does not
    // leave the table with a half-made edit.
    return RunCommand(form, caption, [&] {
        dbf::cancelPendingOnFailure(t, [&] {
            t.Edit();
            set();
            t.Post();
        });
    });
}

// A code typed: trimmed (leading blanks store as the same code).
QByteArray packTyped(const QString& typed, const dbf::Field& f)
{
    // Trimming before the padding makes " 12" and "12" the same bytes, so the duplicate checks
    // catch both spellings.
    return FragmentBooks::PackCode(typed.trimmed(), f.Size());
}

QString usedText(const QString& code, int rows, const QString& action)
{
    return QStringLiteral("Код %1 используется в записях справочников (%2): %3 его нельзя.")
        .arg(code)
        .arg(rows)
        .arg(action);
}

QString duplicateText(const QString& code)
{
    return QStringLiteral("Код \"%1\" уже существует!").arg(code);
}

} // namespace

// Counts the rows of another table that hold the code. It works on a handle of its own, so no
// cursor on screen moves, and reads the table from end to end, so the field needs no tag. An empty
// path means the list has no table to check.
int CodeUsers::Count(const QByteArray& stored) const
{
    if (path.isEmpty())
        return 0;
    WDbfFile::TablePtr t;
    if (!WDbfFile().Open(t, path, 0))
        return 0;
    int n = 0;
    const dbf::Field* f = t->FindField(QString::fromLatin1(field));
    if (f) {
        // Both sides are padded to the field width, because either may have lost its trailing
        // blanks and equal codes would then compare as different.
        const QByteArray padded = stored.leftJustified(f->Size(), ' ');
        for (t->First(); !t->Eof(); t->Next())
            n += f->AsString().leftJustified(f->Size(), ' ') == padded;
    }
    WDbfFile().Close(t);
    return n;
}

TwoColumnsList::TwoColumnsList(TForm1& form, QString caption, dbf::Table& table, QString codeTag, QString nameTag,
                               CodeUsers users)
    : m_form(form), m_caption(std::move(caption)), m_table(table), m_codeTag(std::move(codeTag)),
      m_nameTag(std::move(nameTag)), m_users(std::move(users))
{
}

// Shows the list in code order on the given code. The search runs under the code tag whatever
// order was shown before, and First comes after the switch so that an unknown code falls back to
// the first row by code.
void TwoColumnsList::Activate(const QByteArray& stored)
{
    bool found = false;
    {
        TagScope tag(m_table, m_codeTag);
        found = !stored.isEmpty() && m_table.RecordCount() > 0 && m_table.FindKeyBytes({stored});
    }
    SetSortByName(false);
    if (!found)
        m_table.First();
}

void TwoColumnsList::SetSortByName(bool byName)
{
    const QString tag = byName ? m_nameTag : m_codeTag;
    // The tag is set only when it differs, so choosing the order already shown does nothing.
    if (m_table.IndexName() != tag)
        m_table.SetIndexName(tag);
}

QString TwoColumnsList::GetKodText() const
{
    return m_table.RecordCount() == 0 ? QString() : shownCode(*m_table.Fields(0));
}

QString TwoColumnsList::GetName() const
{
    return m_table.RecordCount() == 0 ? QString() : m_table.Fields(1)->AsText().trimmed();
}

// Looks for a code under the code tag. On a miss the cursor goes back to where it was; on a hit it
// stays on the row found, so a caller that still needs its own row must keep a bookmark. The
// bookmark can be null, for instance when there is no current row.
bool TwoColumnsList::exists(const QByteArray& stored) const
{
    TagScope tag(m_table, m_codeTag);
    const dbf::Bookmark here = m_table.GetBookmark();
    const bool found = m_table.FindKeyBytes({stored});
    if (!found && !here.isNull())
        m_table.GotoBookmark(here);
    return found;
}

// True means stop: the code has users and the box has already said so.
bool TwoColumnsList::refuseUsed(const QByteArray& stored, const QString& action) const
{
    const int rows = m_users.Count(stored);
    if (rows == 0)
        return false;
    warn(usedText(FragmentBooks::UnpackCode(stored, m_table.Fields(0)->Size()).trimmed(), rows, action), m_caption);
    return true;
}

bool TwoColumnsList::AddKod()
{
    QString typed = m_lastKod;
    if (!ui::inputBox(QStringLiteral("Код"), QStringLiteral("Введите код:"), typed))
        return false;
    // Kept before the duplicate check, so a refused code is offered again in the next input box
    // and can be corrected instead of retyped. Cancel leaves the previous text.
    m_lastKod = typed;
    const QByteArray stored = packTyped(typed, *m_table.Fields(0));
    if (exists(stored)) {
        warn(duplicateText(typed.trimmed()), m_caption);
        return false;
    }
    dbf::Table& t = m_table;
    return RunCommand(m_form, m_caption, [&] {
        dbf::cancelPendingOnFailure(t, [&] {
            t.Append();
            // Only the code is written; the name is entered afterwards through SetName on the new
            // row.
            t.Fields(0)->SetAsString(stored);
            t.Post();
        });
    });
}

// The checks run in a fixed order: nothing changed, code taken, code in use. Nothing is written
// until all have passed.
bool TwoColumnsList::EditKod()
{
    if (m_table.RecordCount() == 0)
        return false;
    const QByteArray old = m_table.Fields(0)->AsString();
    m_lastKod = GetKodText();
    QString typed = m_lastKod;
    if (!ui::inputBox(QStringLiteral("Код"), QStringLiteral("Измените код:"), typed))
        return false;
    m_lastKod = typed;
    const QByteArray stored = packTyped(typed, *m_table.Fields(0));
    // This has to come before exists, which would find the record itself and report its unchanged
    // code as a duplicate. The old value is padded because it may come back shorter than the
    // packed one.
    if (stored == old.leftJustified(stored.size(), ' '))
        return false;
    const dbf::Bookmark here = m_table.GetBookmark();
    const bool taken = exists(stored);
    // A hit leaves the cursor on the other record. Without the return, the use check would still
    // take the old code but the edit could reach the wrong row.
    m_table.GotoBookmark(here);
    if (taken) {
        warn(duplicateText(typed.trimmed()), m_caption);
        return false;
    }
    // The users are counted by the old code, since that is what their rows hold and what a change
    // would leave without an entry.
    if (refuseUsed(old, QStringLiteral("изменить")))
        return false;
    dbf::Table& t = m_table;
    return editCurrent(m_form, m_caption, t, [&] { t.Fields(0)->SetAsString(stored); });
}

bool TwoColumnsList::SetName(const QString& text)
{
    if (m_table.RecordCount() == 0)
        return false;
    dbf::Table& t = m_table;
    // No use check is needed here, because other tables are matched by code and the code stays as
    // it is.
    return editCurrent(m_form, m_caption, t, [&] { t.Fields(1)->SetAsText(text); });
}

bool TwoColumnsList::DeleteKod()
{
    if (m_table.RecordCount() == 0)
        return false;
    const QByteArray stored = m_table.Fields(0)->AsString();
    // Checked before the question, so nobody confirms a deletion that is then refused.
    if (refuseUsed(stored, QStringLiteral("удалить")))
        return false;
    if (!yes(QStringLiteral("Удалить код: ") + GetKodText() + u'?', m_caption))
        return false;
    dbf::Table& t = m_table;
    return RunCommand(m_form, m_caption, [&] { t.Delete(); });
}

QByteArray TwoColumnsList::GetKod() const
{
    return m_table.RecordCount() == 0 ? QByteArray() : m_table.Fields(0)->AsString();
}

const QString ZavodList::kCaption = QStringLiteral("Заводы");

ZavodList::~ZavodList()
{
    Close();
}

// Opens plants and cities, both in code order. The folder is kept because the use checks later
// open sp_z.dbf from it.
bool ZavodList::Open(const QString& setFolder)
{
    m_folder = setFolder;
    WDbfFile w;
    return w.OpenEx(m_zavod, setFolder + QStringLiteral("zavod.dbf"), 1, true,
                    {{QStringLiteral("KODZAV_IND"), QStringLiteral("KOD_ZAV"), {}},
                     {QStringLiteral("NAIM_IND"), QStringLiteral("NAIM"), {}}},
                    QStringLiteral("KODZAV_IND")) &&
           w.OpenEx(m_gorod, setFolder + QStringLiteral("gorod.dbf"), 1, true,
                    {{QStringLiteral("KODGOR_IND"), QStringLiteral("KOD_GOR"), {}},
                     {QStringLiteral("NAIM_IND"), QStringLiteral("NAIM"), {}}},
                    QStringLiteral("KODGOR_IND"));
}

// Only the plants change order. The cities have to stay on KODGOR_IND, since GetGorodName and
// GorodName search them by code under the active tag.
void ZavodList::SetSortByName(bool byName)
{
    if (m_zavod)
        m_zavod->SetIndexName(byName ? QStringLiteral("NAIM_IND") : QStringLiteral("KODZAV_IND"));
}

QString ZavodList::GetKodText() const
{
    return m_zavod && m_zavod->RecordCount() > 0 ? shownCode(m_zavod->FieldByName("KOD_ZAV")) : QString();
}

// Follows KOD_GOR of the current plant into the cities and moves their cursor; a plant with no
// matching city gives an empty name.
QString ZavodList::GetGorodName() const
{
    if (!m_gorod || !m_zavod || m_zavod->RecordCount() == 0)
        return {};
    return m_gorod->FindKeyBytes({m_zavod->FieldByName("KOD_GOR").AsString()})
               ? m_gorod->FieldByName("NAIM").AsText().trimmed()
               : QString();
}

QString ZavodList::GorodName(const QByteArray& kodGor) const
{
    if (!m_gorod || !m_gorod->FindKeyBytes({kodGor}))
        return {};
    return m_gorod->FieldByName("NAIM").AsText().trimmed();
}

bool ZavodList::AddZavod()
{
    if (!m_zavod || !m_gorod)
        return false;
    QString typed = m_lastKod;
    if (!ui::inputBox(QStringLiteral("Код завода"), QStringLiteral("Введите код завода:"), typed))
        return false;
    m_lastKod = typed;
    dbf::Table& t = *m_zavod;
    const QByteArray stored = packTyped(typed, t.FieldByName("KOD_ZAV"));
    {
        // The list may be shown by name, and a code searched under NAIM_IND would be compared with
        // names. The scope sets the code tag for this search only.
        TagScope tag(t, QStringLiteral("KODZAV_IND"));
        if (t.FindKeyBytes({stored})) {
            warn(duplicateText(typed.trimmed()), kCaption);
            return false;
        }
    }
    // A new plant has no city yet: KOD_GOR is filled over its whole width with this byte, not left
    // blank, until SetGorod writes a city code.
    const QByteArray noCity(t.FieldByName("KOD_GOR").Size(), '\x11');
    return RunCommand(m_form, kCaption, [&] {
        dbf::cancelPendingOnFailure(t, [&] {
            t.Append();
            t.FieldByName("KOD_ZAV").SetAsString(stored);
            t.FieldByName("KOD_GOR").SetAsString(noCity);
            t.Post();
        });
    });
}

bool ZavodList::EditKod()
{
    if (!m_zavod || !m_gorod || m_zavod->RecordCount() == 0)
        return false;
    dbf::Table& t = *m_zavod;
    const QByteArray old = t.FieldByName("KOD_ZAV").AsString();
    m_lastKod = GetKodText();
    QString typed = m_lastKod;
    if (!ui::inputBox(QStringLiteral("Код завода"), QStringLiteral("Измените код завода:"), typed))
        return false;
    m_lastKod = typed;
    const QByteArray stored = packTyped(typed, t.FieldByName("KOD_ZAV"));
    // As in the two-column list, an unchanged code leaves before the search that would find the
    // record itself.
    if (stored == old.leftJustified(stored.size(), ' '))
        return false;
    const dbf::Bookmark here = t.GetBookmark();
    bool taken = false;
    {
        TagScope tag(t, QStringLiteral("KODZAV_IND"));
        taken = t.FindKeyBytes({stored});
    }
    // Returns whether or not the search succeeded, because the use message and the edit below both
    // work on the current row.
    t.GotoBookmark(here);
    if (taken) {
        warn(duplicateText(typed.trimmed()), kCaption);
        return false;
    }
    // Price rows refer to a plant by KOD_ZAV, so a new code here would cut them off from it.
    const int rows = CodeUsers{m_folder + QStringLiteral("sp_z.dbf"), "KOD_ZAV"}.Count(old);
    if (rows > 0) {
        warn(usedText(shownCode(t.FieldByName("KOD_ZAV")), rows, QStringLiteral("изменить")), kCaption);
        return false;
    }
    return editCurrent(m_form, kCaption, t, [&] { t.FieldByName("KOD_ZAV").SetAsString(stored); });
}

bool ZavodList::SetName(const QString& text)
{
    if (!m_zavod || m_zavod->RecordCount() == 0)
        return false;
    dbf::Table& t = *m_zavod;
    return editCurrent(m_form, kCaption, t, [&] { t.FieldByName("NAIM").SetAsText(text); });
}

bool ZavodList::SetGorod(const QByteArray& kodGor)
{
    if (!m_zavod || m_zavod->RecordCount() == 0)
        return false;
    dbf::Table& t = *m_zavod;
    // Stores the bytes as given, so the caller passes a code already packed, such as KOD_GOR of a
    // city row.
    return editCurrent(m_form, kCaption, t, [&] { t.FieldByName("KOD_GOR").SetAsString(kodGor); });
}

bool ZavodList::DeleteZavod()
{
    if (!m_zavod || m_zavod->RecordCount() == 0)
        return false;
    dbf::Table& t = *m_zavod;
    const int rows =
        CodeUsers{m_folder + QStringLiteral("sp_z.dbf"), "KOD_ZAV"}.Count(t.FieldByName("KOD_ZAV").AsString());
    if (rows > 0) {
        warn(usedText(GetKodText(), rows, QStringLiteral("удалить")), kCaption);
        return false;
    }
    if (!yes(QStringLiteral("Удалить \"") + GetKodText() + QStringLiteral("\"?"), kCaption))
        return false;
    return RunCommand(m_form, kCaption, [&] { t.Delete(); });
}

QByteArray ZavodList::GetKodZavod() const
{
    return m_zavod && m_zavod->RecordCount() > 0 ? m_zavod->FieldByName("KOD_ZAV").AsString() : QByteArray();
}

void ZavodList::Close()
{
    WDbfFile w;
    if (m_gorod)
        w.Close(m_gorod);
    if (m_zavod)
        w.Close(m_zavod);
}

const QString CenaZavodList::kCaption = QStringLiteral("Цена-завод");

// Closes what is still open, which is the case when CloseQuery was not called or refused.
CenaZavodList::~CenaZavodList()
{
    WDbfFile w;
    for (WDbfFile::TablePtr* t : {&m_cena, &m_gorod, &m_zavod})
        if (*t)
            w.Close(*t);
}

// Opens the prices, cities and plants and narrows the prices to one brand. Either all three tables
// are open afterwards or, on failure, those already opened are closed again.
bool CenaZavodList::Open(const QString& setFolder, const QByteArray& metka)
{
    m_metka = metka;
    WDbfFile w;
    if (!w.OpenEx(m_cena, setFolder + QStringLiteral("sp_z.dbf"), 1, true,
                  {{QStringLiteral("METKA_IND"), QStringLiteral("METKA"), {}}}, QStringLiteral("METKA_IND")) ||
        !w.OpenEx(m_gorod, setFolder + QStringLiteral("gorod.dbf"), 1, true,
                  {{QStringLiteral("KODGOR_IND"), QStringLiteral("KOD_GOR"), {}},
                   {QStringLiteral("NAIM_IND"), QStringLiteral("NAIM"), {}}},
                  QStringLiteral("KODGOR_IND")) ||
        !w.OpenEx(m_zavod, setFolder + QStringLiteral("zavod.dbf"), 1, true,
                  {{QStringLiteral("KODZAV_IND"), QStringLiteral("KOD_ZAV"), {}},
                   {QStringLiteral("NAIM_IND"), QStringLiteral("NAIM"), {}}},
                  QStringLiteral("KODZAV_IND"))) {
        for (WDbfFile::TablePtr* t : {&m_cena, &m_gorod, &m_zavod})
            if (*t)
                w.Close(*t);
        return false;
    }
    // The range works on METKA_IND, the active tag. From here on, Count and the loops from First
    // to Eof see only this brand's rows.
    m_cena->SetRange({metka}, {metka});
    return true;
}

qint64 CenaZavodList::Count() const
{
    return m_cena ? m_cena->RecordCount() : 0;
}

QString CenaZavodList::GetZavodName(QByteArray* kodGor) const
{
    // Cleared first, so a missing row or plant leaves it empty; GetGorodName tells by this that
    // there is no city to look for.
    if (kodGor)
        kodGor->clear();
    if (Count() == 0 || !m_zavod->FindKeyBytes({m_cena->FieldByName("KOD_ZAV").AsString()}))
        return {};
    if (kodGor)
        *kodGor = m_zavod->FieldByName("KOD_GOR").AsString();
    return m_zavod->FieldByName("NAIM").AsText().trimmed();
}

// Goes from price row to plant to city; the plant's name is dropped and only its city code is
// used.
QString CenaZavodList::GetGorodName() const
{
    QByteArray gor;
    GetZavodName(&gor);
    if (gor.isEmpty() || !m_gorod->FindKeyBytes({gor}))
        return {};
    return m_gorod->FieldByName("NAIM").AsText().trimmed();
}

QString CenaZavodList::ZavodNameOf(const QByteArray& kodZav) const
{
    if (!m_zavod || !m_zavod->FindKeyBytes({kodZav}))
        return {};
    return m_zavod->FieldByName("NAIM").AsText().trimmed();
}

// The same path from plant to city, but starting from a given plant code, so the current price row
// plays no part.
QString CenaZavodList::GorodNameOf(const QByteArray& kodZav) const
{
    if (!m_zavod || !m_gorod || !m_zavod->FindKeyBytes({kodZav}))
        return {};
    if (!m_gorod->FindKeyBytes({m_zavod->FieldByName("KOD_GOR").AsString()}))
        return {};
    return m_gorod->FieldByName("NAIM").AsText().trimmed();
}

// A formula is a tail put behind the current price, so it has to start with an operator: price 100
// with formula "2" would otherwise read as 1002. An empty formula passes.
bool CenaZavodList::CheckFormula(const QString& formula)
{
    const QString f = formula.trimmed();
    if (f.isEmpty() || QStringLiteral("+-*/").contains(f.front()))
        return true;
    warn(QStringLiteral("Первым символом формулы должен быть один из знаков: + - * /"), kCaption);
    return false;
}

// Joins price and formula into one expression and rounds to two decimals: "100" and "*1.2" become
// "100*1.2" and give "120.00". Only one output is set: price on success, error on failure.
bool CenaZavodList::Evaluate(const QString& current, const QString& formula, QString& price, QString& error)
{
    CFormula calc;
    if (!calc.Calc(current.trimmed() + formula.trimmed())) {
        error = calc.GetErrorText();
        return false;
    }
    price = QString::asprintf("%.2f", double(calc.GetValue()));
    return true;
}

// Runs the callback as one command on the current row. The callback calls Edit and Post itself, so
// it can read the old values first. With no rows it returns false and no command is run.
bool CenaZavodList::writeRow(const std::function<void(dbf::Table&)>& write)
{
    if (Count() == 0)
        return false;
    dbf::Table& t = *m_cena;
    return RunCommand(m_form, kCaption, [&] { dbf::cancelPendingOnFailure(t, [&] { write(t); }); });
}

// Must be called between Edit and Post, as it only sets the field. When it returns false the box
// has been shown and C5_O keeps its old value.
bool CenaZavodList::storeBase(dbf::Table& t, const QString& current, const QString& formula)
{
    QString price, error;
    if (!Evaluate(current, formula, price, error)) {
        warn(error, kCaption);
        return false;
    }
    // Refuses a price longer than the field: with a width of 8, "123456.78" has 9 characters and
    // does not go in.
    if (price.size() > t.FieldByName("C5_O").Size()) {
        warn(QStringLiteral("Цена %1 не помещается в поле шириной %2 символов.")
                 .arg(price)
                 .arg(t.FieldByName("C5_O").Size()),
             kCaption);
        return false;
    }
    t.FieldByName("C5_O").SetAsText(price);
    return true;
}

namespace {
// A decimal comma becomes a point, so "12,50" is stored as "12.50", the same form Evaluate
// produces.
QString typedNumber(const QString& text)
{
    QString t = text;
    t.replace(u',', u'.');
    return t;
}
} // namespace

// A base price typed by hand replaces a calculated one. C5_TEK and FORMULA are emptied with it,
// otherwise the row would hold a calculation that does not lead to its price. The width is checked
// before the command, so a refused price changes nothing.
bool CenaZavodList::SetBasePrice(const QString& text)
{
    const QString price = typedNumber(text).trimmed();
    if (Count() > 0 && price.size() > m_cena->FieldByName("C5_O").Size()) {
        warn(QStringLiteral("Цена %1 не помещается в поле шириной %2 символов.")
                 .arg(price)
                 .arg(m_cena->FieldByName("C5_O").Size()),
             kCaption);
        return false;
    }
    return writeRow([&](dbf::Table& t) {
        t.Edit();
        t.FieldByName("C5_O").SetAsText(price);
        t.FieldByName("C5_TEK").SetAsText(QString());
        t.FieldByName("FORMULA").SetAsText(QString());
        t.Post();
    });
}

// Stores the current price and works the base price out again with the row's formula. Typing 50,5
// gives 50.50 when the formula is empty and 101.00 when it is "*2".
bool CenaZavodList::SetCurrentPrice(const QString& text)
{
    const QString current = typedNumber(text);
    return writeRow([&](dbf::Table& t) {
        const QString formula = t.FieldByName("FORMULA").AsText().trimmed();
        t.Edit();
        t.FieldByName("C5_TEK").SetAsText(current);
        if (CheckFormula(formula))
            storeBase(t, current, formula); // a failure keeps the base price; the typed text stays
        t.Post();
    });
}

bool CenaZavodList::SetFormula(const QString& text)
{
    const QString formula = typedNumber(text);
    // Checked outside the command, so the box appears before the edit begins. A wrong formula is
    // stored all the same and leaves the base price alone; CloseQuery will not let the window
    // close until it is corrected.
    const bool valid = CheckFormula(formula);
    return writeRow([&](dbf::Table& t) {
        const QString current = t.FieldByName("C5_TEK").AsText();
        t.Edit();
        t.FieldByName("FORMULA").SetAsText(formula);
        if (valid)
            storeBase(t, current, formula);
        t.Post();
    });
}

// Keeps at most one "*" among the brand's rows: all marks are cleared, then the current row gets
// one unless it had it before. Both steps are one command, so one undo brings the old mark back.
bool CenaZavodList::TogglePriority()
{
    if (Count() == 0)
        return false;
    dbf::Table& t = *m_cena;
    const dbf::Bookmark here = t.GetBookmark();
    // Read before the loop, which clears this row's mark as well.
    const bool wasPriority = t.FieldByName("DA_NET").AsText().trimmed() == QStringLiteral("*");
    t.DisableControls();
    const bool done = RunCommand(m_form, kCaption, [&] {
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName("DA_NET").AsText().trimmed().isEmpty())
                continue;
            dbf::cancelPendingOnFailure(t, [&] {
                t.Edit();
                t.FieldByName("DA_NET").SetAsText(QString());
                t.Post();
            });
        }
        // The loop ends past the last row, so the cursor has to return before the mark is written.
        t.GotoBookmark(here);
        if (!wasPriority)
            dbf::cancelPendingOnFailure(t, [&] {
                t.Edit();
                t.FieldByName("DA_NET").SetAsText(u"*");
                t.Post();
            });
    });
    // Repeated outside the command, because a failure inside the loop would leave the cursor on
    // some other row.
    t.GotoBookmark(here);
    t.EnableControls();
    return done;
}

bool CenaZavodList::AddRow(const QByteArray& kodZav)
{
    // Tests the table and not Count, since a brand without prices must be able to get its first
    // row.
    if (!m_cena)
        return false;
    dbf::Table& t = *m_cena;
    const bool done = RunCommand(m_form, kCaption, [&] {
        dbf::cancelPendingOnFailure(t, [&] {
            t.Append();
            // The brand key puts the new row inside the range set by Open; without it the row
            // would not show up in this list.
            t.FieldByName("METKA").SetAsString(m_metka);
            t.FieldByName("KOD_ZAV").SetAsString(kodZav);
            t.Post();
        });
    });
    return done;
}

bool CenaZavodList::SetZavod(const QByteArray& kodZav)
{
    // Only the plant changes; the prices, the formula and the priority mark of the row stay.
    return writeRow([&](dbf::Table& t) {
        t.Edit();
        t.FieldByName("KOD_ZAV").SetAsString(kodZav);
        t.Post();
    });
}

bool CenaZavodList::DeleteRow()
{
    if (Count() == 0)
        return false;
    if (!yes(QStringLiteral("Удалить \"") + GetZavodName() + QStringLiteral("\"?"), kCaption))
        return false;
    dbf::Table& t = *m_cena;
    return RunCommand(m_form, kCaption, [&] { t.Delete(); });
}

// Checks the formula of every row of the brand before closing. The first bad one stops the loop,
// so the cursor stays on the row to be corrected and the tables stay open.
bool CenaZavodList::CloseQuery()
{
    if (!m_cena)
        return true;
    dbf::Table& t = *m_cena;
    for (t.First(); !t.Eof(); t.Next()) {
        const QString formula = t.FieldByName("FORMULA").AsText().trimmed();
        if (!CheckFormula(formula))
            return false;
        // Without a formula the base price stands as typed, and there is nothing to calculate.
        if (formula.isEmpty())
            continue;
        QString price, error;
        // The result is thrown away: this only proves that the expression can be calculated, and
        // no price is written on closing.
        if (!Evaluate(t.FieldByName("C5_TEK").AsText(), formula, price, error)) {
            warn(error, kCaption);
            return false;
        }
    }
    WDbfFile w;
    for (WDbfFile::TablePtr* p : {&m_cena, &m_gorod, &m_zavod})
        if (*p)
            w.Close(*p);
    return true;
}

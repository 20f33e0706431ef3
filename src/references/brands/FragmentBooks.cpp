/*
 * Keeps brands, the slices of their long names and their price rows in separate tables joined by
 * the METKA key, beside the dictionaries of groups, standards and product codes. Open has to
 * succeed first; SetMarkaRange then picks the tag and range of the brand table from two view flags
 * and the current group, and it runs again after whatever disturbs them. Changes to brands go
 * through write as one command, and the current brand is found again by METKA rather than by
 * position. Copying fills an in-memory clipboard with stored bytes, and pasting gives the rows new
 * keys. The choosers run dialogs and hand the accepted code to the same setters.
 */
#include "references/brands/FragmentBooks.h"

#include "core/WEdIzm.h"
#include "core/WIniFile.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/MessageService.h"
#include "references/brands/BrandBookDialogs.h"
#include "references/brands/FragmentDictionaries.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("SpecificForm");
constexpr char16_t kFirstRow = u'А'; // the row letters run А..я (64)
constexpr int kRowLetters = 64;

// An empty `names` takes all tags of the schema's table. Open names five for the brand table and
// looks after MARKA_IND itself.
QList<WDbfFile::IndexDefinition> definitions(schema::TableId id, const QStringList& names = {})
{
    QList<WDbfFile::IndexDefinition> out;
    for (const schema::Tag& t : schema::table(id).tags)
        if (names.isEmpty() || names.contains(QString::fromLatin1(t.name)))
            out.append({QString::fromLatin1(t.name), QString::fromLatin1(t.expression), QString()});
    return out;
}

// Keeps only what follows the last backslash of the schema's path, since the folder comes from
// m_p.setFolder.
QString fileOf(schema::TableId id)
{
    return schema::table(id).place.path.section(u'\\', -1);
}

QByteArray bytesOf(dbf::Table& t, const char* field)
{
    return t.FieldByName(field).AsString();
}

// Row 0 gives А, row 32 gives а and row 63 gives я. The letters are consecutive code points, so
// `row` must stay below kRowLetters.
QString rowLetter(int row)
{
    return QString(QChar(char16_t(kFirstRow + row)));
}

} // namespace

const QString FragmentBooks::kCaption = QStringLiteral("Справочники для спецификаций");
const QStringList FragmentBooks::kFiles = {
    QStringLiteral("gorod.dbf"), QStringLiteral("gost.dbf"),  QStringLiteral("sp_g.dbf"),
    QStringLiteral("sp_n.dbf"),  QStringLiteral("sp_o.dbf"),  QStringLiteral("sp_z.dbf"),
    QStringLiteral("zavod.dbf"), QStringLiteral("okp_0.dbf"), QStringLiteral("okp_n.dbf")};

FragmentBooks::FragmentBooks(TForm1& form, FragmentParams params) : m_form(form), m_p(std::move(params)) {}

// Closes whatever is still held, also after an Open that stopped halfway. The view flags are not
// saved here; Close does that.
FragmentBooks::~FragmentBooks()
{
    WDbfFile w;
    for (WDbfFile::TablePtr* t : {&m_groups, &m_marki, &m_names, &m_gost, &m_prices, &m_okp0, &m_okpN})
        if (*t)
            w.Close(*t);
}

// The first missing file ends the check, and the box then lists all the required names, not just
// the absent ones. The folder is joined to the name as it is, so setFolder must end with a
// separator.
bool FragmentBooks::CheckFiles() const
{
    for (const QString& name : kFiles) {
        if (!QFileInfo::exists(m_p.setFolder + name)) {
            QString text =
                QStringLiteral("В папке: ") + m_p.setFolder + QStringLiteral("\nнет одного или нескольких файлов:\n");
            for (const QString& n : kFiles)
                text += n + u'\n';
            ui::messageBox(text, kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
            return false;
        }
    }
    return true;
}

bool FragmentBooks::Open()
{
    if (!CheckFiles())
        return false;
    WDbfFile w;
    const auto open = [&](WDbfFile::TablePtr& t, schema::TableId id, QList<WDbfFile::IndexDefinition> defs,
                          const char* active) {
        return w.OpenEx(t, m_p.setFolder + fileOf(id), 1, true, defs, QString::fromLatin1(active));
    };
    using schema::TableId;
    // The first failure stops the chain and leaves m_opened unset; tables opened before it stay
    // held until Close or the destructor. The last table is opened without a tag because
    // GetOKPName reaches its rows by number.
    if (!open(m_groups, TableId::SpG, definitions(TableId::SpG), "KODGRP_IND") ||
        !open(m_marki, TableId::SpO,
              definitions(TableId::SpO,
                          {QStringLiteral("KODGRP_IND"), QStringLiteral("GRPMAR_IND"), QStringLiteral("METKA_IND"),
                           QStringLiteral("KODPOS_IND"), QStringLiteral("GRPPOS_IND")}),
              "GRPMAR_IND") ||
        !open(m_names, TableId::SpN, definitions(TableId::SpN), "MET_R_IND") ||
        !open(m_gost, TableId::SpGost, definitions(TableId::SpGost), "KODGST_IND") ||
        !open(m_prices, TableId::SpZ, definitions(TableId::SpZ), "METKA_IND") ||
        !open(m_okp0, TableId::SpOkp0, definitions(TableId::SpOkp0), "KODOKP_IND") ||
        !w.Open(m_okpN, m_p.setFolder + fileOf(TableId::SpOkpN), 1))
        return false;
    // The order by brand over all groups: a tag of the template's index that
    // the opening does not verify; made in memory when the file lacks it.
    bool hasMarka = false;
    for (const dbf::IndexDef& d : m_marki->IndexDefs())
        hasMarka = hasMarka || d.name.compare(QStringLiteral("MARKA_IND"), Qt::CaseInsensitive) == 0;
    if (!hasMarka)
        m_marki->AddIndex(QStringLiteral("MARKA_IND"), QStringLiteral("MARKA"));
    // The flags are read before SetMarkaRange, which chooses the brand table's tag by them.
    WIniFile ini;
    ini.ReadBool(m_p.iniFile, kSection, QStringLiteral("SortMarka"), m_sortMarka);
    ini.ReadBool(m_p.iniFile, kSection, QStringLiteral("ShowGroup"), m_showGroup);
    m_opened = true;
    // The range of the brands is taken from the current group, so the groups must stand on a row
    // before SetMarkaRange.
    m_groups->First();
    m_clipboard.clear();
    SetMarkaRange();
    return true;
}

// With m_opened off MarkaCount gives 0, which turns the editing methods into refusals. The
// clipboard goes too, so a copy does not outlast the open book.
void FragmentBooks::Close()
{
    WDbfFile w;
    for (WDbfFile::TablePtr* t : {&m_groups, &m_marki, &m_names, &m_gost, &m_prices, &m_okp0, &m_okpN})
        if (*t)
            w.Close(*t);
    m_opened = false;
    m_clipboard.clear();
    WIniFile ini;
    ini.WriteBool(m_p.iniFile, kSection, QStringLiteral("ShowGroup"), m_showGroup);
    ini.WriteBool(m_p.iniFile, kSection, QStringLiteral("SortMarka"), m_sortMarka);
}

void FragmentBooks::SetSortMarka(bool byMarka)
{
    m_sortMarka = byMarka;
    SetMarkaRange();
}

void FragmentBooks::SetShowGroup(bool show)
{
    m_showGroup = show;
    SetMarkaRange();
}

// Rebuilds the view of the brand table. The brand that was current is not sought again, so a
// caller that wants to stay on it calls GotoMetka afterwards.
void FragmentBooks::SetMarkaRange()
{
    if (!m_marki)
        return;
    dbf::Table& t = *m_marki;
    const QString tag = m_showGroup ? (m_sortMarka ? QStringLiteral("GRPMAR_IND") : QStringLiteral("GRPPOS_IND"))
                                    : (m_sortMarka ? QStringLiteral("MARKA_IND") : QStringLiteral("KODPOS_IND"));
    // A range belongs to the key of the active tag, so it is dropped before the tag changes.
    t.CancelRange();
    if (t.IndexName() != tag)
        t.SetIndexName(tag);
    // The range gives one value, the group, and so relies on both grouped tags beginning with
    // KOD_GRP. When there are no groups at all, the brands are shown without a range even with the
    // group view on.
    if (m_showGroup && m_groups && m_groups->RecordCount() > 0) {
        const QByteArray group = bytesOf(*m_groups, "KOD_GRP");
        t.SetRange({group}, {group});
    } else {
        t.First();
    }
}

// Counts within the current range: an empty group gives 0 although other groups have brands, and
// the methods that test this count then do nothing.
qint64 FragmentBooks::MarkaCount() const
{
    return m_opened ? m_marki->RecordCount() : 0;
}

QByteArray FragmentBooks::ViewGroup() const
{
    if (!m_opened || !m_showGroup || m_groups->RecordCount() == 0)
        return {};
    return bytesOf(*m_groups, "KOD_GRP");
}

// Walks the view row by row instead of seeking by the METKA tag, so the tag and range stay as they
// are. A brand outside the shown group is therefore not found, and the former row is put back.
bool FragmentBooks::GotoMetka(const QByteArray& metka)
{
    if (!m_marki)
        return false;
    const dbf::Bookmark here = m_marki->GetBookmark();
    m_marki->First();
    while (!m_marki->Eof()) {
        if (bytesOf(*m_marki, "METKA") == metka)
            return true;
        m_marki->Next();
    }
    m_marki->GotoBookmark(here);
    return false;
}

// Two characters go into each stored byte: "57" for a width of 3 is padded on the left to "    57"
// and packed. A longer text is not cut here.
QByteArray FragmentBooks::PackCode(const QString& digits, int width)
{
    QByteArray text = CodePage::toOem(digits);
    if (text.size() < 2 * width)
        text.prepend(QByteArray(2 * width - text.size(), ' '));
    return commondll::upacksU(text);
}

// Fills a short value up to the field's width first, because 2 * width characters are unpacked
// from it.
QString FragmentBooks::UnpackCode(const QByteArray& stored, int width)
{
    QByteArray padded = stored;
    if (padded.size() < width)
        padded.append(QByteArray(width - padded.size(), ' '));
    return CodePage::fromOem(commondll::upacksR(padded, 2 * width));
}

// Finds a key that no brand has. Nothing is written, so the key is not reserved in the table;
// m_counter keeps its value between calls, and that makes several keys taken in a row differ.
QByteArray FragmentBooks::NewMetka()
{
    // The view's tag, range and row are put back.
    dbf::Table& t = *m_marki;
    const int width = t.FieldByName("METKA").Size();
    const dbf::Bookmark here = t.GetBookmark();
    const QString tag = t.IndexName();
    t.DisableControls();
    QByteArray key;
    {
        TagScope scope(t, QStringLiteral("METKA_IND"));
        // The key must be new in the whole table and not just in the shown group.
        t.CancelRange();
        // With the counter at 4 and the keys of 5 and 6 taken, three turns are made and the key of
        // 7 is returned.
        do {
            key = PackCode(QString::number(++m_counter), width);
        } while (t.FindKeyBytes({key}));
    }
    // Comes after the block, so that TagScope has already put its tag back and cannot undo the one
    // chosen here.
    SetMarkaRange();
    if (!here.isNull())
        t.GotoBookmark(here);
    t.EnableControls();
    return key;
}

// Joins the slices in the order of their letters and stops at the first letter without a row. The
// result may end in a blank, so SaveMarkaName trims it before comparing.
QString FragmentBooks::LoadMarkaName(const QByteArray& metka) const
{
    if (!m_names)
        return {};
    dbf::Table& t = *m_names;
    TagScope scope(t, QStringLiteral("MET_R_IND"));
    const int width = t.FieldByName("NAIM").Size();
    QString name;
    for (int row = 0; row < kRowLetters; ++row) {
        if (!t.FindKeyBytes({metka, CodePage::toOem(rowLetter(row))}))
            break;
        QString slice = t.FieldByName("NAIM").AsText();
        // The blank at the end of a slice cannot be told from the field's padding, so a slice
        // shorter than the field gets one blank back. With a width of 6, "Труба 20" is stored as
        // "Труба " and "20"; without this it would be read as "Труба20".
        while (!slice.isEmpty() && slice.back() == u' ')
            slice.chop(1);
        if (slice.size() < width)
            slice += u' ';
        name += slice;
    }
    return name;
}

// Each deletion takes a row out of the range, so the loop needs no Next and ends when the range is
// empty. The range is cancelled and not restored, which suits the names and prices but not the
// brand table with its view.
void FragmentBooks::deleteRowsByMetka(dbf::Table& t, const QByteArray& metka)
{
    TagScope scope(t, QStringLiteral("METKA_IND"));
    t.SetRange({metka}, {metka});
    while (!t.IsEmpty())
        t.Delete();
    t.CancelRange();
}

bool FragmentBooks::SaveMarkaName(const QString& text)
{
    if (!m_names || MarkaCount() == 0)
        return false;
    const QByteArray metka = currentMetka();
    const QString name = WString::TrimCrLf(text.trimmed());
    const int width = m_names->FieldByName("NAIM").Size();
    // The number of slices is rounded up: 130 characters at a width of 60 need 3. It is checked
    // before any deletion, since there is no letter for a 65th slice.
    if ((name.size() + width - 1) / width > kRowLetters) {
        ui::messageBox(
            QStringLiteral("Наименование марки длиннее %1 строк по %2 символов.").arg(kRowLetters).arg(width), kCaption,
            ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    // An unchanged name counts as saved without making a command. An empty one goes on, so that
    // its rows are removed and none are written.
    if (name == LoadMarkaName(metka).trimmed() && !name.isEmpty())
        return true;
    dbf::Table& t = *m_names;
    return write(QStringLiteral("Изменить марку"), [&] {
        // All old slices go first; otherwise a shorter new name would keep the tail of the longer
        // one. Both steps are in one command.
        deleteRowsByMetka(t, metka);
        for (int row = 0; row * width < name.size(); ++row) {
            dbf::cancelPendingOnFailure(t, [&] {
                t.Append();
                t.FieldByName("METKA").SetAsString(metka);
                t.FieldByName("ROST").SetAsText(rowLetter(row));
                t.FieldByName("NAIM").SetAsText(name.mid(row * width, width));
                t.Post();
            });
        }
    });
}

QString FragmentBooks::GetGroupCode() const
{
    if (!m_groups || m_groups->RecordCount() == 0)
        return {};
    return UnpackCode(bytesOf(*m_groups, "KOD_GRP"), m_groups->FieldByName("KOD_GRP").Size());
}

QString FragmentBooks::GetGroupName() const
{
    if (!m_groups || m_groups->RecordCount() == 0)
        return {};
    return m_groups->FieldByName("NAIM").AsText();
}

QString FragmentBooks::GroupStatusText()
{
    if (!m_opened)
        return {};
    // Reads whichever group is current, so it must be called only once the groups table stands on
    // the wanted row.
    const auto text = [this] {
        return QStringLiteral(" Группа: ") + GetGroupCode().trimmed() + QStringLiteral(" \"") + GetGroupName() + u'"';
    };
    if (m_showGroup)
        return m_groups->RecordCount() > 0 ? text() : QString();
    if (MarkaCount() == 0)
        return QStringLiteral(" Нет группы.");
    // Without the group view the group comes from the current brand. The seek moves the groups
    // table to it, and `text` then reads that row.
    const QByteArray group = bytesOf(*m_marki, "KOD_GRP");
    TagScope tag(*m_groups, QStringLiteral("KODGRP_IND"));
    return m_groups->FindKeyBytes({group}) ? text() : QStringLiteral(" Нет группы.");
}

QString FragmentBooks::GetOKPName(const QByteArray& stored) const
{
    if (!m_okp0)
        return {};
    dbf::Table& t = *m_okp0;
    TagScope scope(t, QStringLiteral("KODOKP_IND"));
    const dbf::Bookmark here = t.GetBookmark();
    if (!t.FindKeyBytes({stored}))
        return {};
    QString name = t.FieldByName("NAIM").AsText();
    const dbf::Field& n = t.FieldByName("N_NAIM");
    const QByteArray digits = commondll::upacksR(n.AsString(), 2 * n.Size()).trimmed();
    qsizetype end = 0;
    while (end < digits.size() && digits[end] >= '0' && digits[end] <= '9')
        ++end;
    // N_NAIM holds the number of the row with the rest of the name, counted from 1: for 5 the
    // table goes to its first row and 4 further. Text without leading digits gives 0, and then the
    // name has no continuation.
    const int number = digits.left(end).toInt();
    if (number > 0 && m_okpN) {
        m_okpN->First();
        m_okpN->MoveBy(number - 1);
        name += m_okpN->FieldByName("NAIM").AsText();
    }
    t.GotoBookmark(here);
    return name;
}

QString FragmentBooks::GetGOSTName(const QByteArray& stored) const
{
    if (!m_gost)
        return {};
    TagScope scope(*m_gost, QStringLiteral("KODGST_IND"));
    return m_gost->FindKeyBytes({stored}) ? m_gost->FieldByName("NAIM").AsText() : QString();
}

// Gives the number of price rows and, through `price`, the price of the first one in the order of
// the tag. `price` is cleared at the start, so it is empty when the brand has no rows.
int FragmentBooks::CountPrices(const QByteArray& metka, QString& price) const
{
    price.clear();
    if (!m_prices)
        return 0;
    dbf::Table& t = *m_prices;
    TagScope scope(t, QStringLiteral("METKA_IND"));
    t.SetRange({metka}, {metka});
    const int count = int(t.RecordCount());
    if (count > 0)
        price = t.FieldByName("C5_O").AsText().trimmed();
    t.CancelRange();
    return count;
}

QString FragmentBooks::GetUnitName(const QByteArray& kei) const
{
    return WEdIzm::GetEdIzmName(PartOf<MainWindowState>(m_form).ED_IZM_Table.get(), kei);
}

// A blank type means that the brand refers to no norm and gives an empty text. A blank baseType
// falls back on the type of the open base.
QString FragmentBooks::FormatNormCode(const PositionKey& key, const QString& baseType) const
{
    if (key.tip.trimmed().isEmpty())
        return {};
    const QString type = baseType.trimmed().isEmpty() ? m_p.baseType : baseType.trimmed();
    return TForm1KodNormativa(m_form).MakeKodNormativaNB(key, type, false, false).trimmed();
}

QByteArray FragmentBooks::GetKeiByName(const QString& name) const
{
    return WEdIzm::GetEdIzmKod(PartOf<MainWindowState>(m_form).ED_IZM_Table.get(), name);
}

// Needs an open table with a current row; the callers test MarkaCount first.
QByteArray FragmentBooks::currentMetka() const
{
    return bytesOf(*m_marki, "METKA");
}

// One call is one command, so everything that belongs to a user's action has to be inside
// `writes`. Callers pass its false result on.
bool FragmentBooks::write(const QString& caption, const std::function<void()>& writes)
{
    return RunCommand(m_form, caption, writes);
}

bool FragmentBooks::InsertMarka(const QString& marka)
{
    if (!m_opened)
        return false;
    dbf::Table& t = *m_marki;
    // The key, the group and the unit are settled before the command starts; NewMetka switches
    // tags and rebuilds the view, which must not happen with an appended row pending.
    const QByteArray metka = NewMetka();
    const bool inGroup = m_showGroup && m_groups && m_groups->RecordCount() > 0;
    const QByteArray group = inGroup ? bytesOf(*m_groups, "KOD_GRP") : QByteArray();
    const QByteArray kei = GetKeiByName(QString());
    const bool done = write(QStringLiteral("Добавить марку"), [&] {
        dbf::cancelPendingOnFailure(t, [&] {
            t.Append();
            // The same filler that ClearCodeField writes, over the whole width of each field.
            for (const char* f : {"SBOR", "TABL", "POZ", "KOD_OKP", "KOD_GOST", "SBOR_R", "TABL_R", "POZ_R"})
                t.FieldByName(f).SetAsString(QByteArray(t.FieldByName(f).Size(), '\x11'));
            // In the group view the new brand joins the shown group, so GotoMetka can find it
            // below; otherwise it starts with the filler instead of a group.
            t.FieldByName("KOD_GRP").SetAsString(inGroup ? group : QByteArray(t.FieldByName("KOD_GRP").Size(), '\x11'));
            t.FieldByName("MARKA").SetAsText(marka);
            t.FieldByName("METKA").SetAsString(metka);
            for (const char* f : {"K_MARKA", "K_OKP", "K_RABOTA"})
                t.FieldByName(f).SetAsText(u"1.0");
            t.FieldByName("KEI").SetAsString(kei);
            t.FieldByName("DOP").SetAsText(m_p.baseType.left(1));
            t.FieldByName("DOP_R").SetAsText(m_p.baseType.left(1));
            t.Post();
        });
    });
    if (done)
        GotoMetka(metka);
    return done;
}

bool FragmentBooks::SetFieldText(const QByteArray& field, const QString& text)
{
    if (MarkaCount() == 0)
        return false;
    dbf::Table& t = *m_marki;
    const QByteArray metka = currentMetka();
    QString value = text;
    // T_KG is kept as a mark: "т" is stored as "*", and other text clears the field.
    if (field == "T_KG")
        value = text.trimmed() == QStringLiteral("т") ? QStringLiteral("*") : QString();
    const bool done = write(QStringLiteral("Изменить марку"), [&] {
        dbf::cancelPendingOnFailure(t, [&] {
            t.Edit();
            t.FieldByName(field).SetAsText(value);
            t.Post();
        });
    });
    GotoMetka(metka); // an edit of the sort field moves the row
    return done;
}

bool FragmentBooks::SetFieldBytes(const QByteArray& field, const QByteArray& stored)
{
    if (MarkaCount() == 0)
        return false;
    dbf::Table& t = *m_marki;
    const QByteArray metka = currentMetka();
    const bool done = write(QStringLiteral("Изменить марку"), [&] {
        dbf::cancelPendingOnFailure(t, [&] {
            t.Edit();
            t.FieldByName(field).SetAsString(stored);
            t.Post();
        });
    });
    // The brand may have left the shown group, so the range is rebuilt. GotoMetka then finds it
    // only if it is still in view, and the result reports the write and not the seek.
    if (field == "KOD_GRP")
        SetMarkaRange();
    GotoMetka(metka);
    return done;
}

bool FragmentBooks::ClearCodeField(const QByteArray& field)
{
    // Tested here as well as in SetFieldBytes, because the field's size is read from the table
    // before that call.
    if (MarkaCount() == 0)
        return false;
    return SetFieldBytes(field, QByteArray(m_marki->FieldByName(field).Size(), '\x11'));
}

// `work` selects the second set of fields, TIP_R to DOP_R. All five are posted together, so a key
// is not left beside the base letter of another norm.
bool FragmentBooks::SetNormKey(bool work, const PositionKey& key, const QString& baseType)
{
    if (MarkaCount() == 0)
        return false;
    dbf::Table& t = *m_marki;
    const QByteArray s = work ? "_R" : "";
    return write(QStringLiteral("Изменить марку"), [&] {
        dbf::cancelPendingOnFailure(t, [&] {
            t.Edit();
            t.FieldByName("TIP" + s).SetAsString(key.tip);
            t.FieldByName("SBOR" + s).SetAsString(key.sbor);
            t.FieldByName("TABL" + s).SetAsString(key.tabl);
            t.FieldByName("POZ" + s).SetAsString(key.poz);
            t.FieldByName("DOP" + s).SetAsText(baseType.left(1));
            t.Post();
        });
    });
}

bool FragmentBooks::DeleteMarki(QList<QByteArray> metki, bool ask)
{
    if (MarkaCount() == 0)
        return false;
    if (metki.isEmpty())
        metki.append(currentMetka());
    if (ask) {
        QString question = QStringLiteral("Удалить выбранные марки?");
        // Moves to the brand to read its name for the question. If it is not in the view, the
        // general question is asked instead.
        if (metki.size() == 1 && GotoMetka(metki.front()))
            question = QStringLiteral("Удалить марку: ") + m_marki->FieldByName("MARKA").AsText().trimmed() + u'?';
        if (ui::messageBox(question, kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1, true) !=
            ui::MsgResult::Yes)
            return false;
    }
    dbf::Table& t = *m_marki;
    t.DisableControls();
    const bool done = write(QStringLiteral("Удалить марки"), [&] {
        TagScope scope(t, QStringLiteral("METKA_IND"));
        // The range is dropped so that the listed brands are found in the whole table, whichever
        // group is shown.
        t.CancelRange();
        for (const QByteArray& metka : metki) {
            // Names and prices are tied to the brand by METKA alone, so they are deleted in the
            // same command and cannot be left without it.
            deleteRowsByMetka(*m_names, metka);
            deleteRowsByMetka(*m_prices, metka);
            if (t.FindKeyBytes({metka}))
                t.Delete();
        }
    });
    SetMarkaRange();
    t.EnableControls();
    return done;
}

// Adds to the rows already in `into`, so one list holds the rows of several brands and PasteMarki
// tells them apart by the METKA column. The field names are replaced by the same table's names,
// and a brand without rows leaves them alone.
void FragmentBooks::copyDependent(dbf::Table& t, const QByteArray& metka, FragmentClipboard::Rows& into)
{
    TagScope scope(t, QStringLiteral("METKA_IND"));
    t.SetRange({metka}, {metka});
    if (!t.IsEmpty()) {
        into.fields.clear();
        for (int i = 0; i < t.FieldCount(); ++i)
            into.fields.append(t.Fields(i)->FieldName().toLatin1());
        for (t.First(); !t.Eof(); t.Next()) {
            QList<QByteArray> row;
            for (int i = 0; i < t.FieldCount(); ++i)
                row.append(t.Fields(i)->AsString());
            into.rows.append(row);
        }
    }
    t.CancelRange();
}

void FragmentBooks::CopyMarki(QList<QByteArray> metki)
{
    if (MarkaCount() == 0)
        return;
    if (metki.isEmpty())
        metki.append(currentMetka());
    m_clipboard.clear();
    dbf::Table& t = *m_marki;
    for (int i = 0; i < t.FieldCount(); ++i)
        m_clipboard.marki.fields.append(t.Fields(i)->FieldName().toLatin1());
    const dbf::Bookmark here = t.GetBookmark();
    t.DisableControls();
    for (const QByteArray& metka : metki) {
        // GotoMetka looks in the current view, so a key outside it adds nothing to the clipboard.
        if (!GotoMetka(metka))
            continue;
        QList<QByteArray> row;
        for (int i = 0; i < t.FieldCount(); ++i)
            row.append(t.Fields(i)->AsString());
        m_clipboard.marki.rows.append(row);
        copyDependent(*m_names, metka, m_clipboard.names);
        copyDependent(*m_prices, metka, m_clipboard.prices);
    }
    t.GotoBookmark(here);
    t.EnableControls();
    m_clipboard.filled = true;
}

// The copy comes first because the deletion takes the names and prices with it. No question is
// asked. With an empty view both calls do nothing, and the clipboard keeps what it had.
bool FragmentBooks::CutMarki(const QList<QByteArray>& metki)
{
    CopyMarki(metki);
    return m_clipboard.filled && DeleteMarki(metki, false);
}

// Leaves the clipboard filled, so the same brands can be pasted again; each time they get new
// keys.
bool FragmentBooks::PasteMarki()
{
    if (!m_clipboard.filled || !m_opened)
        return false;
    dbf::Table& t = *m_marki;
    const bool inGroup = m_showGroup && m_groups && m_groups->RecordCount() > 0;
    const QByteArray group = inGroup ? bytesOf(*m_groups, "KOD_GRP") : QByteArray();
    const int metkaAt = int(m_clipboard.marki.fields.indexOf("METKA"));
    if (metkaAt < 0)
        return false;
    // The keys are made before the command, as NewMetka changes the tag and range. None is in the
    // table yet, and it is the running counter that keeps them from repeating.
    QList<QByteArray> keys;
    for (qsizetype i = 0; i < m_clipboard.marki.rows.size(); ++i)
        keys.append(NewMetka());
    const auto copyRows = [](dbf::Table& into, const FragmentClipboard::Rows& rows, const QByteArray& oldKey,
                             const QByteArray& newKey) {
        const int at = int(rows.fields.indexOf("METKA"));
        for (const QList<QByteArray>& row : rows.rows) {
            // Takes only the rows of the brand being pasted: if METKA 12 becomes 40, the rows
            // marked 12 are written with 40 and those of other brands are passed over.
            if (at < 0 || row.value(at) != oldKey)
                continue;
            dbf::cancelPendingOnFailure(into, [&] {
                into.Append();
                for (qsizetype i = 0; i < rows.fields.size(); ++i)
                    if (dbf::Field* f = into.FindField(QString::fromLatin1(rows.fields[i])))
                        f->SetAsString(i == at ? newKey : row.value(i));
                into.Post();
            });
        }
    };
    t.DisableControls();
    const bool done = write(QStringLiteral("Вставить марки"), [&] {
        for (qsizetype n = 0; n < m_clipboard.marki.rows.size(); ++n) {
            const QList<QByteArray>& row = m_clipboard.marki.rows[n];
            // A new key is known to be free only among the brands. Rows left under it in the names
            // or prices would become part of the pasted brand, so they are removed first.
            deleteRowsByMetka(*m_names, keys[n]);
            deleteRowsByMetka(*m_prices, keys[n]);
            copyRows(*m_names, m_clipboard.names, row.value(metkaAt), keys[n]);
            copyRows(*m_prices, m_clipboard.prices, row.value(metkaAt), keys[n]);
            dbf::cancelPendingOnFailure(t, [&] {
                t.Append();
                for (qsizetype i = 0; i < m_clipboard.marki.fields.size(); ++i) {
                    const QByteArray& name = m_clipboard.marki.fields[i];
                    dbf::Field* f = t.FindField(QString::fromLatin1(name));
                    if (!f)
                        continue;
                    // Two fields do not keep the copied bytes: the key, and in the group view the
                    // group, which becomes the shown one. Without the group view the brand stays
                    // in its former group.
                    if (name == "METKA")
                        f->SetAsString(keys[n]);
                    else if (name == "KOD_GRP" && inGroup)
                        f->SetAsString(group);
                    else
                        f->SetAsString(row.value(i));
                }
                t.Post();
            });
        }
    });
    SetMarkaRange();
    t.EnableControls();
    if (done && !keys.isEmpty())
        GotoMetka(keys.front());
    return done;
}

namespace {

// The main window's record of the open base, its current collection, region
// and zone row: the choosers work on them as on a scratch copy, which is put
// back however they end (an exception too).
class BaseChoiceScope {
public:
    // Saves full copies, so the dialogs may change any part of the four values while the scope
    // lives.
    explicit BaseChoiceScope(TForm1& form)
        : m_state(PartOf<MainWindowState>(form)), m_sbornik(PartOf<SbornikState>(form)),
          m_region(PartOf<RegionState>(form)), m_savedInstall(m_state.Install), m_savedSbornik(m_sbornik.CurSbornik),
          m_savedRayon(m_region.CurRayon), m_savedZonaRow(m_region.ZonaState.Row)
    {
    }
    ~BaseChoiceScope()
    {
        m_state.Install = m_savedInstall;
        m_sbornik.CurSbornik = m_savedSbornik;
        m_region.CurRayon = m_savedRayon;
        m_region.ZonaState.Row = m_savedZonaRow;
    }
    BaseChoiceScope(const BaseChoiceScope&) = delete;
    BaseChoiceScope& operator=(const BaseChoiceScope&) = delete;
    // Another base was chosen: its selections start afresh, as on opening a base.
    void OtherBaseChosen()
    {
        m_sbornik.CurSbornik.KodCopy.clear();
        m_region.CurRayon.Row = 0;
        m_region.ZonaState.Row = 0;
    }
    const MainWindowState::stInstall& Install() const { return m_state.Install; }
    const SbornikState::tSbornik& Chosen() const { return m_sbornik.CurSbornik; }

private:
    // The references must stay declared before the saved copies: members are initialised in the
    // order of declaration, and the copies are read through them.
    MainWindowState& m_state;
    SbornikState& m_sbornik;
    RegionState& m_region;
    MainWindowState::stInstall m_savedInstall;
    SbornikState::tSbornik m_savedSbornik;
    RegionState::sRayon m_savedRayon;
    int32_t m_savedZonaRow;
};

} // namespace

bool FragmentBooks::ChooseNormCode(BrandBookDialogs& dialogs, bool work, bool otherBase)
{
    if (MarkaCount() == 0)
        return false;
    // The dialogs may move the brand table, so the brand is remembered by its key and sought again
    // before the write.
    const QByteArray metka = currentMetka();
    PositionKey chosen;
    QString baseType = m_p.baseType;
    {
        // Each return inside the block also passes through the destructor, so a cancelled choice
        // leaves the main window's base as it was.
        BaseChoiceScope scope(m_form);
        if (otherBase) {
            if (dialogs.runSelectNormBase() != 1)
                return false;
            scope.OtherBaseChosen();
            // Copied out now, because the end of the scope puts the former Install back.
            baseType = scope.Install().TipNB;
        }
        // In another base the collections may only be chosen, hence otherBase as chooseOnly. Both
        // 0 and -1 mean no choice.
        if (dialogs.runSelectSbornik(otherBase) <= 0)
            return false;
        const SbornikState::tSbornik& s = scope.Chosen();
        const QString header =
            QStringLiteral(" Сборник: ") + s.KodSbornika + QStringLiteral(" \"") + s.Naim + QStringLiteral("\"");
        if (!dialogs.runViewCollection(s.TIP, s.SBOR, s.TABL, header, chosen))
            return false;
    }
    // The scope has ended, so the command runs with the main window's own base, collection and
    // region in place; only `chosen` and baseType were carried out of it.
    GotoMetka(metka);
    return SetNormKey(work, chosen, baseType);
}

// With `assign` the accepted group is written into the current brand; without it the group only
// becomes current and its brands are shown.
bool FragmentBooks::ChooseGroup(BrandBookDialogs& dialogs, bool assign)
{
    if (!m_opened || (assign && MarkaCount() == 0))
        return false;
    // The dialog works on a second instance of the table, so its moves and tags do not disturb the
    // groups behind the view.
    WDbfFile::TablePtr second;
    if (!WDbfFile().OpenEx(second, m_p.setFolder + fileOf(schema::TableId::SpG), 1, true,
                           definitions(schema::TableId::SpG), QStringLiteral("KODGRP_IND")))
        return false;
    QByteArray kod;
    const bool ok = dialogs.runEditTwoColumns(QStringLiteral("Группы"), *second, QStringLiteral("KODGRP_IND"),
                                              QStringLiteral("NAIM_IND"),
                                              CodeUsers{m_p.setFolder + fileOf(schema::TableId::SpO), "KOD_GRP"}, kod);
    WDbfFile().Close(second);
    // Done whatever the answer, since rows may have been edited in the dialog before it was
    // cancelled.
    m_groups->Refresh();
    bool done = false;
    if (ok && assign)
        done = SetFieldBytes("KOD_GRP", kod);
    if (ok && !assign) {
        TagScope tag(*m_groups, QStringLiteral("KODGRP_IND"));
        done = m_groups->FindKeyBytes({kod});
    }
    // Must follow the seek above, because the range is built from the group that is now current.
    SetMarkaRange();
    return done;
}

bool FragmentBooks::ChooseGost(BrandBookDialogs& dialogs)
{
    if (MarkaCount() == 0)
        return false;
    WDbfFile::TablePtr second;
    if (!WDbfFile().OpenEx(second, m_p.setFolder + fileOf(schema::TableId::SpGost), 1, true,
                           definitions(schema::TableId::SpGost), QStringLiteral("KODGST_IND")))
        return false;
    // Starts as the brand's present code, and the dialog replaces it through the reference. It is
    // written back only when the dialog was accepted.
    QByteArray kod = m_marki->FieldByName("KOD_GOST").AsString();
    const bool ok = dialogs.runEditTwoColumns(QStringLiteral("ГОСТы"), *second, QStringLiteral("KODGST_IND"),
                                              QStringLiteral("NAIM_IND"),
                                              CodeUsers{m_p.setFolder + fileOf(schema::TableId::SpO), "KOD_GOST"}, kod);
    WDbfFile().Close(second);
    m_gost->Refresh();
    return ok && SetFieldBytes("KOD_GOST", kod);
}

/*
 * Feeds a grid with the resource positions of one base and finds rows in it. Open sets the index
 * and filter on the grid model and opens separate handles on the positions, names and units
 * tables. The computed columns use those handles to turn a record into its code, name and unit
 * when a cell is asked for. The two searches return row numbers of the same model, so they find
 * nothing until Open has succeeded.
 */
#include "attributes/ResursPicker.h"

#include "core/ContinuedName.h"
#include "core/WDbfFile.h"
#include "core/WEdIzm.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "domain/WNameDictionary.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/grid/TableModel.h"
#include "schema/Schema.h"

#include <QFileInfo>

namespace {

const QString kPositionsTag = QStringLiteral("TSTPR_IND");

QString tablePath(const QString& folder, schema::TableId id)
{
    return NativePath::fromStored(folder).file(schema::table(id).place.path).str();
}

// A table of the base for reading by key; null when it is missing or unreadable.
std::unique_ptr<dbf::Table> openOptional(const QString& path, const QString& tag)
{
    if (!QFileInfo::exists(path))
        return nullptr;
    WDbfFile::TablePtr t;
    if (!WDbfFile().Open(t, path, 0))
        return nullptr;
    // The lookups go by key, so a table that lacks the wanted tag is treated like one that cannot
    // be opened.
    try {
        t->SetIndexName(tag);
    } catch (const dbf::DbfError&) {
        return nullptr;
    }
    return t;
}

} // namespace

ResursPicker::ResursPicker(TForm1& form) : m_form(form), m_model(std::make_unique<grid::TableModel>()) {}

ResursPicker::~ResursPicker() = default;

QString ResursPicker::PositionsPath(const QString& folder)
{
    return tablePath(folder, schema::TableId::OPoz);
}

QByteArray ResursPicker::Filter(const Kinds& kinds)
{
    // Keeping a term for a letter that is off means the brackets are never empty, even with every
    // switch off. With only T on, four terms compare TIP with '-' and the last one with 'Т'.
    const struct {
        char16_t letter;
        bool on;
    } letters[] = {{u'С', kinds.C}, {u'Х', kinds.X}, {u'З', kinds.Z}, {u'П', kinds.C}, {u'Т', kinds.T}};
    QByteArray tips;
    for (const auto& l : letters) {
        if (!tips.isEmpty())
            tips += " OR ";
        tips += "TIP = '" + (l.on ? CodePage::toOem(QString(QChar(l.letter))) : QByteArray("-")) + "'";
    }
    return "(" + tips + ") AND ROST = '" + CodePage::toOem(QStringLiteral("А")) + "'";
}

QChar ResursPicker::KodKey(QChar typed)
{
    static const struct {
        char16_t from;
        char16_t to;
    } keys[] = {{u'E', u'Е'}, {u'T', u'Т'}, {u'O', u'О'}, {u'P', u'Р'}, {u'A', u'А'}, {u'H', u'Н'}, {u'K', u'К'},
                {u'X', u'Х'}, {u'C', u'С'}, {u'B', u'В'}, {u'M', u'М'}, {u'J', u'О'}, {u'{', u'Х'}, {u'[', u'х'}};
    // Upper-casing first means the table needs only capital Latin letters: "c" becomes "C" and
    // then Cyrillic "С". A character without an entry comes back in upper case. The small "х" made
    // from "[" is raised again by FindByKod.
    const QChar c = typed.toUpper();
    for (const auto& k : keys)
        if (c == QChar(k.from))
            return QChar(k.to);
    return c;
}

bool ResursPicker::Open(const QString& folder, const QString& tipNB, const Kinds& kinds)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Closing first means that a false return leaves the picker empty instead of showing rows of
    // the previous base.
    Close();
    m_tipNB = tipNB;
    const QString path = PositionsPath(folder);
    if (!QFileInfo::exists(path))
        return false;
    // Kod chooses between its two code formatters by this flag. Both folders go through
    // NativePath, so the comparison does not rest on the raw stored strings.
    m_openBase = NativePath::fromStored(folder) == NativePath::fromStored(state.Install.PathNB);
    m_positions = openOptional(path, kPositionsTag);
    m_names = openOptional(tablePath(folder, schema::TableId::NPoz), QStringLiteral("KNR_IND"));
    const QString units = NativePath::fromStored(WEdIzm(tipNB, folder, state.Install.PathDop).GetFileName()).str();
    m_units = openOptional(units, QStringLiteral("KEI_IND"));

    QList<grid::Column> columns;
    // The column callbacks capture this; the model is owned by the picker, which must stay alive
    // while the grid asks for cells.
    columns << grid::Column::Computed(QStringLiteral("Код ресурса"), [this](dbf::Table& r) { return Kod(r); });
    columns << grid::Column::Computed(QStringLiteral("Наименование ресурса"),
                                      [this](dbf::Table& r) { return Naim(r); });
    grid::Column unit = grid::Column::Computed(QStringLiteral("Ед. изм."), [this](dbf::Table& r) { return EdIzm(r); });
    unit.alignment = Qt::AlignCenter;
    columns << unit;
    m_model->SetColumns(columns);
    // Unlike the optional lookup tables, a failure of the grid's own table reaches the caller,
    // after Close has dropped whatever was already open.
    try {
        m_model->Open(path);
        m_model->SetIndex(kPositionsTag);
        m_model->SetFilter(Filter(kinds));
    } catch (const dbf::DbfError&) {
        Close();
        throw;
    }
    return true;
}

void ResursPicker::Close()
{
    m_model->Close();
    m_positions.reset();
    m_names.reset();
    m_units.reset();
}

int ResursPicker::RowCount() const
{
    return m_model->IsOpen() ? m_model->rowCount() : 0;
}

PositionKey ResursPicker::keyOf(dbf::Table& record) const
{
    return {record.FieldByName("TIP").AsString().left(1), KeyPart3(record.FieldByName("SBOR").AsString()),
            KeyPart3(record.FieldByName("TABL").AsString()), KeyPart3(record.FieldByName("POZ").AsString()),
            record.FieldByName("ROST").AsString()};
}

QString ResursPicker::Kod(dbf::Table& record) const
{
    const PositionKey key = keyOf(record);
    const TForm1KodNormativa kods(m_form);
    return (m_openBase ? kods.MakeKodNormativa(key) : kods.MakeKodNormativaNB(key, m_tipNB, false, false)).trimmed();
}

QString ResursPicker::Naim(dbf::Table& record) const
{
    // The name is read through the separate positions handle, not through the record passed in,
    // which only supplies the key. Without a names table the text is put together from the
    // positions themselves, by a key that leaves out rost. A read error gives an empty cell rather
    // than an exception.
    if (!m_positions)
        return {};
    const PositionKey key = keyOf(record);
    try {
        if (m_names)
            return WNameDictionary::GetPositionNaim(*m_positions, *m_names, key).trimmed();
        return ReadContinuedName(*m_positions, {key.tip, key.sbor, key.tabl, key.poz}).Text.trimmed();
    } catch (const dbf::DbfError&) {
        return {};
    }
}

QString ResursPicker::EdIzm(dbf::Table& record) const
{
    return WEdIzm::GetEdIzmName(m_units.get(), record.FieldByName("KEI").AsString());
}

QString ResursPicker::KodOfRow(int row) const
{
    QString kod;
    m_model->ReadRecord(row, [&](dbf::Table& r) { kod = Kod(r); });
    return kod;
}

QString ResursPicker::NaimOfRow(int row) const
{
    QString naim;
    m_model->ReadRecord(row, [&](dbf::Table& r) { naim = Naim(r); });
    return naim;
}

int ResursPicker::FindByKod(const QString& text) const
{
    if (text.isEmpty() || RowCount() == 0)
        return -1;
    // The kind is 0 for an empty base type and also for a letter outside Latin-1, since toLatin1
    // returns 0 there.
    const char kind = m_tipNB.isEmpty() ? '\0' : m_tipNB.at(0).toLatin1();
    ClGetKod::Parts parts;
    if (!TForm1KodNormativa(m_form).ParseKod(text.toUpper(), kind, false, parts) || parts.tip.isEmpty())
        return -1;
    dbf::Table& t = m_model->Handle();
    // The parts follow the order of the index: one type byte, three parts from KeyPart3, then ROST
    // "А", the value the filter admits. The search moves the model's own table, and the record it
    // stops at is then translated into a grid row.
    t.FindNearest({KeyBytes(parts.tip, 0, 1), KeyPart3(parts.sbor), KeyPart3(parts.tabl), KeyPart3(parts.poz),
                   CodePage::toOem(QStringLiteral("А"))});
    return m_model->RowOf(t.RecNo());
}

int ResursPicker::FindByName(const QString& text, int current) const
{
    const QString wanted = text.trimmed().toLower();
    if (RowCount() == 0 || !m_positions || (!m_positions->FindField("NAIM_W") && !m_positions->FindField("NAIM")))
        return -1;
    // Each row tested has its name built by Naim, so a long search reads the tables many times. A
    // current of -1 starts at row 0, and passing the last hit continues after it. An empty text is
    // contained in every name, so it matches the next row.
    return m_model->FindRow([&](dbf::Table& r) { return Naim(r).toLower().contains(wanted); }, current + 1);
}

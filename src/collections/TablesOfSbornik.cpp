#include "collections/TablesOfSbornik.h"

#include "collections/TForm1Sbornik.h"
#include "contents/WKnigaID.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"

#include <QFileInfo>

namespace {

const QByteArray& mainRow()
{
    static const QByteArray a = growth::Letter(0);
    return a;
}

// A unit name: the Windows field when the table has it, else the DOS one.
QString unitName(dbf::Table& t, const char* ansi, const char* oem, bool& shortOfWidth)
{
    const dbf::Field* f = t.FindField(ansi);
    const dbf::TextCodec codec = f ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem;
    if (!f)
        f = t.FindField(oem);
    if (!f)
        return {};
    const QByteArray raw = f->AsString();
    QByteArray kept = raw;
    while (kept.endsWith(' '))
        kept.chop(1);
    shortOfWidth = kept.size() < f->Size();
    return codec == dbf::TextCodec::Ansi ? CodePage::fromAnsi(kept) : CodePage::fromOem(kept);
}

} // namespace

TablesOfSbornik::TablesOfSbornik(TForm1& form) : m_form(form)
{
    m_model.SetColumns({grid::Column::Computed(QStringLiteral("Наименование таблицы"), {}),
                        grid::Column::Computed(QStringLiteral("Шифр"), {})});
}

void TablesOfSbornik::SetParams(char tipNB, const QString& pathNB, const QByteArray& tip, const QByteArray& sbor)
{
    TipNB = tipNB;
    PathNB = pathNB;
    Tip = tip;
    Sbor = sbor;
}

void TablesOfSbornik::Close()
{
    m_model.Close();
    m_list.reset();
    m_names.reset();
    m_ei1.reset();
    m_ei2.reset();
}

bool TablesOfSbornik::Fill()
{
    Close();
    const QString folder = StoredPath::withSlash(StoredPath::resolve(PathNB));
    OpenBase::Options o;
    o.index = QStringLiteral("TSTR_IND");
    o.showError = 1;
    if (!OpenBase::OpenFile(m_list, folder + QStringLiteral("ZEN/n_tabl.dbf"), o))
        return false;
    o.showError = 0;
    if (!OpenBase::OpenFile(m_names, folder + QStringLiteral("ZEN/n_tabl.dbf"), o)) {
        Close();
        return false;
    }
    o.index = QStringLiteral("KEI_IND");
    for (auto [slot, name] : {std::pair{&m_ei1, "ei_1.dbf"}, {&m_ei2, "ei_2.dbf"}}) {
        const QString path = StoredPath::resolve(folder + QLatin1StringView(name));
        if (QFileInfo::exists(path) && !OpenBase::OpenFile(*slot, path, o))
            slot->reset();
    }
    std::vector<quint32> rows;
    try {
        dbf::Table& t = *m_list;
        t.SetRange({Tip, Sbor}, {Tip, Sbor});
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("ROST").AsString() == mainRow())
                rows.push_back(t.RecNo());
        t.CancelRange();
        m_model.Open(t);
        m_model.SetIndex(QStringLiteral("TSTR_IND"));
        m_model.SetRecNos(std::move(rows));
    } catch (const dbf::DbfError&) {
        Close();
        return false;
    }
    QList<grid::Column> columns = m_model.Columns();
    columns[0].text = [this](dbf::Table& r) {
        return GetTableName(*m_names, r.FieldByName("TIP").AsString(), r.FieldByName("SBOR").AsString(),
                            r.FieldByName("TABL").AsString());
    };
    columns[1].text = [this](dbf::Table& r) {
        MainWindowState& state = PartOf<MainWindowState>(m_form);
        if (!state.CommonDll)
            return QString();
        return MakeKodTablicy(*state.CommonDll, state.Install.TipNB, r.FieldByName("TIP").AsString(),
                              r.FieldByName("SBOR").AsString(), r.FieldByName("TABL").AsString(), TipNB);
    };
    m_model.SetColumns(columns);
    return true;
}

int TablesOfSbornik::RowCount() const
{
    return IsOpen() ? m_model.rowCount() : 0;
}

bool TablesOfSbornik::KeyOfRow(int row, QByteArray& tip, QByteArray& sbor, QByteArray& tabl) const
{
    if (row < 0 || row >= RowCount())
        return false;
    return m_model.ReadRecord(row, [&](dbf::Table& r) {
        tip = r.FieldByName("TIP").AsString();
        sbor = TForm1Sbornik::Padded3(r.FieldByName("SBOR").AsString());
        tabl = TForm1Sbornik::Padded3(r.FieldByName("TABL").AsString());
    });
}

QString TablesOfSbornik::NameOfRow(int row) const
{
    QByteArray tip, sbor, tabl;
    if (!KeyOfRow(row, tip, sbor, tabl))
        return {};
    return GetTableName(*m_names, tip, sbor, tabl);
}

QString TablesOfSbornik::EdIzmOfRow(int row) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll || row < 0 || row >= RowCount())
        return {};
    QString text;
    m_model.ReadRecord(row, [&](dbf::Table& r) {
        const dbf::Field* k0 = r.FindField("KEI_0");
        const dbf::Field* k1 = r.FindField("KEI_1");
        const dbf::Field* k2 = r.FindField("KEI_2");
        if (k0 && k1 && k2)
            text = MakeEdIzmText(*state.CommonDll, m_ei1.get(), m_ei2.get(), k0->AsString(), k1->AsString(),
                                 k2->AsString());
    });
    return text;
}

int TablesOfSbornik::FindTable(const QString& typed) const
{
    const QString code = typed.trimmed().toUpper();
    if (code.isEmpty() || RowCount() == 0)
        return -1;
    // A table code without its position does not always parse back to the
    // table's key (it may read as collection and position), so the shown
    // codes are compared: the first table the text begins, else the first
    // table after it in list order, else the last.
    const int rows = RowCount();
    int after = -1;
    for (int row = 0; row < rows; ++row) {
        const QString shown = m_model.index(row, 1).data().toString().toUpper();
        if (shown.startsWith(code))
            return row;
        if (after < 0 && shown > code)
            after = row;
    }
    return after >= 0 ? after : rows - 1;
}

QString TablesOfSbornik::MakeKodSbornika() const
{
    return TForm1Sbornik(m_form).MakeKodSbornikaByType(Tip, Sbor, "   ", QString(QLatin1Char(TipNB)));
}

QString TablesOfSbornik::MakeKodTablicy(const TCommonDLL& dll, const QString& openBaseType, const QByteArray& tip,
                                        const QByteArray& sbor, const QByteArray& tabl, char baseType)
{
    Q_UNUSED(openBaseType);
    return WKnigaID(dll, QString(QLatin1Char(baseType))).MakeNodeKod(tip, sbor, tabl, WKnigaID::KodForm::Table);
}

QString TablesOfSbornik::MakeEdIzmText(const TCommonDLL& dll, dbf::Table* ei1, dbf::Table* ei2, const QByteArray& kei0,
                                       const QByteArray& kei1, const QByteArray& kei2)
{
    if (!ei1 || !ei2)
        return {};
    QString text;
    bool ok = false;
    const int exponent = QString::fromLatin1(dll.Upacks_r(kei0, 4)).trimmed().toInt(&ok);
    if (ok && exponent > 0 && exponent <= 18) {
        qint64 multiplicity = 1;
        for (int i = 0; i < exponent; ++i)
            multiplicity *= 10;
        text = QString::number(multiplicity);
    }
    bool shortOfWidth = false;
    try {
        if (ei1->FindKey({kei1}))
            text += u' ' + unitName(*ei1, "ED_IZ_W", "ED_IZ", shortOfWidth);
        if (ei2->FindKey({kei2})) {
            QString extension = unitName(*ei2, "ED_IZ_W", "ED_IZ", shortOfWidth);
            if (shortOfWidth)
                extension += u' ';
            text += u' ' + extension;
            bool unused = false;
            text += unitName(*ei2, "ED_IZ2_W", "ED_IZ2", unused);
        }
    } catch (const dbf::DbfError&) {
    }
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString TablesOfSbornik::GetTableName(dbf::Table& names, const QByteArray& tip, const QByteArray& sbor,
                                      const QByteArray& tabl)
{
    try {
        return ReadContinuedNameByFields(names, {{"TIP", tip}, {"SBOR", sbor}, {"TABL", tabl}}).Text;
    } catch (const dbf::DbfError&) {
        return {};
    }
}

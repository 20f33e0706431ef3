#include "secondbase/WNormBase.h"

#include "basefiles/TForm1Normativ.h"
#include "core/ContinuedName.h"
#include "core/TCommonDLL.h"
#include "core/TaskModalBox.h"
#include "core/WEdIzm.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "ground/TForm1.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

#include <QFileInfo>

namespace {

using schema::TableId;

constexpr OpenBase::Slot kPositions{TableId::OPoz, 0};

OpenBase::Options tagged(const char* tag, const QString& caption)
{
    OpenBase::Options o;
    o.index = QString::fromLatin1(tag);
    o.description = caption;
    return o;
}

} // namespace

WNormBase::CenaArray& ClearCenaValues(WNormBase::CenaArray& values)
{
    values.fill(0);
    return values;
}

WNormBase::WNormBase(TForm1& form) : m_form(form) {}

WNormBase::~WNormBase()
{
    Close();
}

void WNormBase::SetPath(const QString& pathForBase, const QString& tipNormBase, const QString& pathForSM_D)
{
    PathForBase = WString::AddBackslash(pathForBase);
    TipNormBase = tipNormBase;
    PathForSM_D = WString::AddBackslash(pathForSM_D);
}

void WNormBase::SetInstall(const TForm1::stInstall& install)
{
    SetPath(install.PathNB, install.TipNB, install.PathDop);
}

void WNormBase::SetRayon(const QString& rayon, const QString& rayonX, const QString& poyas, const QString& zona)
{
    CurRayon = {rayon, rayonX, poyas};
    Zona = zona;
}

TableId WNormBase::unitsTable() const
{
    return WNormBaseInfo::IsMtsn(TipNormBase) ? TableId::Ei2 : TableId::Ei1;
}

bool WNormBase::Open()
{
    Close();
    if (!m_form.CommonDll) {
        showTaskModalBox(QStringLiteral("Не найден файл:\n%1!").arg(TCommonDLL::LibraryPath()), ClassCaption);
        return false;
    }
    m_base.SetFolders(PathForBase, PathForSM_D);

    const QString nbIni = m_base.BaseFile(u"nb.ini").str();
    WIniFile ini;
    m_kodRemont = m_base2022 = bBUR_MatProchie = false;
    ini.ReadBool(nbIni, QStringLiteral("Calculation"), QStringLiteral("KodRemontSbornik_GESN"), m_kodRemont);
    ini.ReadBool(nbIni, QStringLiteral("Calculation"), QStringLiteral("KodPerevozki2022"), m_base2022);
    MoneyUnit = QStringLiteral("руб.");
    ini.ReadString(nbIni, QStringLiteral("Unit"), QStringLiteral("MoneyUnit"), MoneyUnit);
    MoneyUnit = MoneyUnit.trimmed();
    ini.ReadBool(nbIni, QStringLiteral("Calculation"), QStringLiteral("BUR_MatProchie"), bBUR_MatProchie);

    if (!m_base.Open(kPositions, tagged("TSTPR_IND", ClassCaption)))
        return false;
    OpenBase::Options units = tagged("KEI_IND", ClassCaption);
    units.path = NativePath::fromStored(WEdIzm(TipNormBase, PathForBase, PathForSM_D).GetFileName());
    if (!m_base.Open({unitsTable(), 0}, units))
        return false;
    // A price file that cannot be opened leaves its kind without prices.
    for (int i = 0; i < TForm1::kPriceFileCount; ++i) {
        const TableId id = TForm1::PriceTableId(i);
        const char kind = schema::priceKinds[i];
        if ((kind == 't' || kind == 'u') && !QFileInfo(m_base.File(id).str()).isFile())
            continue;
        m_base.Open({id, 0}, tagged("TSTP_IND", ClassCaption));
    }
    return true;
}

void WNormBase::Close()
{
    m_base.CloseAll();
}

bool WNormBase::IsOpen() const
{
    return m_base.IsOpen(kPositions);
}

bool WNormBase::FindPoz(const PositionKey& key)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* t = m_base.Table(kPositions);
    if (!t || !t->Active())
        return false;
    try {
        return t->FindKey({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz), growth::Letter(0)});
    } catch (const dbf::DbfError&) {
        return false;
    }
}

int WNormBase::readNormativ(bool full)
{
    PositionKey key;
    dbf::Table* t = m_base.Table(kPositions);
    if (t && t->Active() && !t->Eof() && !t->Bof()) {
        key = {t->FieldByName("TIP").AsString(), KeyPart3(t->FieldByName("SBOR").AsString()),
               KeyPart3(t->FieldByName("TABL").AsString()), KeyPart3(t->FieldByName("POZ").AsString())};
    }
    // What a read sets before it looks for the row.
    auto& v = m_read.Values;
    for (size_t i = 0; i <= 5; ++i)
        v[i] = -1;
    v[6] = v[7] = v[9] = 0;
    PositionState::stNormativ::stEdRaszenka& r = m_read.Normativ.EdRaszenka;
    r.NR_R = r.SP_R = r.C3PR_R = r.C4PR_R = r.TR4PR_R = r.C5PR_R = r.TN5PR_R = 0;
    m_read.MassNetto.clear();
    m_read.MassBrutto.clear();
    m_read.Normativ.X.clear();
    m_read.Normativ.Y.clear();

    TForm1::sRayon region;
    region.RAYON = CurRayon.Rayon;
    region.RAYON_X = CurRayon.Rayon_X;
    region.POYAS = CurRayon.Poyas;
    int result = 0;
    if (m_form.CommonDll) {
        const TCommonDLL::ModesScope modes(*m_form.CommonDll, m_kodRemont, m_base2022);
        TForm1Normativ reader(m_form, m_read, {region, &m_base, TipNormBase});
        result = reader.ReadNormativ(key, full);
    }
    CenaValues = {v[0], v[1], v[2], v[3], v[4], v[6], v[7], v[8], v[9]};
    Normativ = m_read.Normativ;
    return result;
}

bool WNormBase::GetCenaPoz(CenaArray& values, long double& nr, long double& sp, QString& t1, QString& t2, QString& t3,
                           QString& t4)
{
    readNormativ(false);
    values = CenaValues;
    nr = Normativ.EdRaszenka.NR_R;
    sp = Normativ.EdRaszenka.SP_R;
    t1 = m_read.MassNetto;
    t2 = m_read.MassBrutto;
    t3 = Normativ.X;
    t4 = Normativ.Y;
    return true;
}

WNormBase::stNormativ WNormBase::GetNormativ()
{
    readNormativ(true);
    return Normativ;
}

QString WNormBase::GetEdIzmPoz()
{
    dbf::Table* t = m_base.Table(kPositions);
    if (!t || !t->Active() || t->Eof() || t->Bof() || !t->FindField("KEI"))
        return {};
    return WEdIzm::GetEdIzmName(m_base.Table({unitsTable(), 0}), t->FieldByName("KEI").AsString());
}

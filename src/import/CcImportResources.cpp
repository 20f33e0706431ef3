// The resource-part step (R): the exchange rows of a norm repacked into the
// base's slots, resource codes and consumptions through the correspondence.

#include "import/CcImport.h"

#include "import/ImportFields.h"
#include "import/ResourceSlots.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"

#include <algorithm>

namespace ImpEx {

using importfields::openTable;
using importfields::trimRight;

namespace {

// Case is changed in Unicode, since the letter may be a non-Latin OEM byte that a byte-wise
// conversion would leave alone.
QByteArray upperOem(const QByteArray& letter)
{
    return CodePage::toOem(CodePage::fromOem(letter).toUpper());
}

QByteArray lowerOem(const QByteArray& letter)
{
    return CodePage::toOem(CodePage::fromOem(letter).toLower());
}

} // namespace

// Reads the table of old and new position codes into m_correspondence. It starts from an empty
// map, so a second call does not mix two files, and with no file set the map stays empty and
// lookups fail.
void CcImport::LoadCorrespondence()
{
    m_correspondence.clear();
    if (m_correspondenceFile.isEmpty())
        return;
    dbf::Table t;
    t.SetTableName(StoredPath::resolve(m_correspondenceFile));
    t.Open();
    dbf::Field* old[4] = {&t.FieldByName("TIP_OLD"), &t.FieldByName("SBOR_OLD"), &t.FieldByName("TABL_OLD"),
                          &t.FieldByName("POZ_OLD")};
    dbf::Field* now[4] = {&t.FieldByName("TIP"), &t.FieldByName("SBOR"), &t.FieldByName("TABL"), &t.FieldByName("POZ")};
    dbf::Field& kv = t.FieldByName("KV_");
    // Old and new codes get the same fixed form of 1 + 3 + 3 + 3 = 10 bytes, the form in which
    // lookups are made and the new code is later cut apart.
    auto key = [](dbf::Field* const(&f)[4]) {
        QByteArray k;
        for (int i = 0; i < 4; ++i)
            k += f[i]->AsString().leftJustified(i == 0 ? 1 : 3, ' ', true);
        return k;
    };
    for (t.First(); !t.Eof(); t.Next()) {
        // A blank factor converts nothing.
        const QString text =
            QString::fromLatin1(Dll().Upacks_r(kv.Bytes(), 2 * kv.Def().width)).trimmed().replace(u',', u'.');
        bool ok = false;
        const double factor = text.toDouble(&ok);
        // The first row of an old code in tag order: the first in record order.
        m_correspondence.emplace(key(old), Correspondent{key(now), ok ? factor : 1.0});
    }
}

// Looks up a 10-byte code under its upper-case type letter and carries the letter's case over to
// the result. On a miss newCode is empty and factor is 1.0, so the caller can keep the old code
// with its consumption unscaled.
bool CcImport::FindPositionCorrespondence(const QByteArray& code, QByteArray& newCode, double& factor) const
{
    newCode.clear();
    factor = 1.0;
    if (code.size() != 10)
        return false;
    const QByteArray tip = code.left(1), upper = upperOem(tip);
    const auto found = m_correspondence.find(upper + code.mid(1));
    if (found == m_correspondence.end())
        return false;
    newCode = found->second.code;
    // With a row C001002003 to M004005006, the code c001002003 is found under C and comes back as
    // m004005006.
    if (tip != upper)
        newCode = lowerOem(newCode.left(1)) + newCode.mid(1);
    factor = found->second.factor;
    return true;
}

// Reads the whole exchange table, groups its rows by norm and lets ResourceSlots turn each group
// into base rows, since the two tables may hold resources in different slot layouts. Codes and
// units are converted through the callbacks set below, which also collect what could not be
// converted for the closing reports.
bool CcImport::Import_R()
{
    const QString caption = QStringLiteral("Загрузка ресурсной части");
    const QString exchangePath = ExchangePath('R');
    const QString basePath = StoredPath::resolve(m_baseFolder + QStringLiteral("ZEN/r_poz_c.dbf"));
    if (!BeginStep(caption, exchangePath, basePath))
        return false;

    dbf::Table exchange, base;
    openTable(exchange, exchangePath);
    openTable(base, basePath);
    LoadCorrespondence();
    const qint64 rows = exchange.RecordCount();
    std::set<QByteArray> existing;
    qint64 old = 0;
    if (!ClearWithProgress(caption, exchange, base, existing, old))
        return false;

    // The text before the line break is the message and the text after it the detail; without a
    // break, value(1) gives an empty detail.
    auto fail = [this](const QString& textAndDetail) {
        const QStringList parts = textAndDetail.split(u'\n');
        MessageOrLog(parts.value(0), parts.value(1), MbOk, true);
        return false;
    };
    const int codeWidth = m_baseKind == '4' ? 4 : 10;
    ResourceSlots::Layout exLayout, baseLayout;
    try {
        exLayout = ResourceSlots::LayoutOf(exchange, codeWidth);
        baseLayout = ResourceSlots::LayoutOf(base, codeWidth);
    } catch (const ELocException& e) {
        return fail(e.Message());
    }
    ResourceSlots repack(Dll(), exLayout, baseLayout);
    if (repack.mode() == ResourceSlots::Mode::Unsupported)
        return fail(QStringLiteral("Ошибка при внесении расхода ресурса\nCcImport::Import_R Rash"));

    std::set<QString> unfilled, unmatched, unmapped;
    // Shared with convertUnit, which prints it in its report: it must hold the current norm before
    // Repack is called.
    ClGetKod::Parts norm;
    const bool correspondence = !m_correspondenceFile.isEmpty();
    repack.convertCode = [&](const QByteArray& code, double& factor) {
        if (!correspondence)
            return code;
        QByteArray to;
        // On a miss the lookup has set factor to 1.0, so the old code returned below goes with an
        // unchanged consumption.
        if (FindPositionCorrespondence(code, to, factor))
            return to;
        const QString shown = MakeKodFromPacked(m_sbornikKind, code);
        if (!shown.isEmpty())
            unmatched.insert(shown);
        return code;
    };
    repack.convertUnit = [&](const QByteArray& kei) {
        if (const auto m = m_unitCodes.find(kei); m != m_unitCodes.end())
            return m->second;
        // An empty unit, or one made up wholly of the filler byte, means no unit was given and is
        // not reported; both still give an empty code.
        if (!kei.isEmpty() && !importfields::allBytes(kei, '\x11'))
            unmapped.insert(QStringLiteral("R_KEI (") + PrintKey(norm) + u')');
        return QByteArray();
    };

    dbf::Field* exKod = exchange.FindField("KOD");
    dbf::Field& exRash = exchange.FieldByName(exLayout.rashField);
    dbf::Field* exKpriv = exchange.FindField("R_KPRIV");
    dbf::Field* exKei = exchange.FindField("R_KEI");
    dbf::Field& exTabl = exchange.FieldByName("TABL");
    dbf::Field& exPoz = exchange.FieldByName("POZ");
    // A missing KOD is reported here, and the loop below then skips each norm, because rows
    // without resource codes cannot be repacked.
    if (!exKod)
        unfilled.insert(QStringLiteral("KOD"));
    if (baseLayout.kpriv && !exKpriv)
        unfilled.insert(QStringLiteral("R_KPRIV"));
    if (baseLayout.kei && !exKei)
        unfilled.insert(QStringLiteral("R_KEI"));
    for (const auto& [name, size] : baseLayout.other)
        if (!exLayout.other.count(name))
            unfilled.insert(base.FieldByName(name).FieldName());

    // The exchange rows in TABL+POZ order, each norm's in record order.
    struct Source {
        QByteArray tabl, poz;
        ResourceSlots::Row row;
    };
    std::vector<Source> sources;
    sources.reserve(size_t(rows));
    std::vector<dbf::Field*> exOther;
    for (const auto& [name, size] : exLayout.other)
        exOther.push_back(&exchange.FieldByName(name));
    for (exchange.First(); !exchange.Eof(); exchange.Next()) {
        Source s;
        s.tabl = exTabl.Bytes().toByteArray();
        s.poz = exPoz.Bytes().toByteArray();
        if (exKod)
            s.row.kod = exKod->Bytes().toByteArray();
        s.row.rash = exRash.Bytes().toByteArray();
        if (exKpriv)
            s.row.kpriv = exKpriv->Bytes().toByteArray();
        if (exKei)
            s.row.kei = exKei->Bytes().toByteArray();
        // Stored under upper-case names, as the writing loop looks them up that way whatever the
        // case in either table.
        for (dbf::Field* f : exOther)
            s.row.other[f->FieldName().toUpper()] = f->Bytes().toByteArray();
        sources.push_back(std::move(s));
    }
    // Grouping below relies on the rows of a norm being adjacent: without the sort, rows of norms
    // 1, 2, 1 would make three groups and norm 1 would be repacked in two parts. The sort has to
    // be stable to keep the record order of resources within a norm.
    std::stable_sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) {
        return std::tie(a.tabl, a.poz) < std::tie(b.tabl, b.poz);
    });

    dbf::Field* to[4] = {&base.FieldByName("TIP"), &base.FieldByName("SBOR"), &base.FieldByName("TABL"),
                         &base.FieldByName("POZ")};
    dbf::Field* toKod = base.FindField("KOD");
    dbf::Field& toRash = base.FieldByName(baseLayout.rashField);
    // Null unless both tables have the field, so a base field without a source is not written; the
    // same holds for R_KEI.
    dbf::Field* toKpriv = exKpriv ? base.FindField("R_KPRIV") : nullptr;
    dbf::Field* toKei = exKei ? base.FindField("R_KEI") : nullptr;
    std::vector<dbf::Field*> copied; // the base's other fields the exchange table has
    for (const auto& [name, size] : baseLayout.other)
        if (exLayout.other.count(name))
            copied.push_back(&base.FieldByName(name));

    qint64 counter = old, shown = old;
    for (size_t i = 0; i < sources.size();) {
        size_t end = i;
        while (end < sources.size() && sources[end].tabl == sources[i].tabl && sources[end].poz == sources[i].poz)
            ++end;
        // Progress counts exchange rows, not the rows written, and takes in norms that are skipped
        // below.
        counter += qint64(end - i);
        if (!StepNow(counter, shown))
            return false;
        norm = TargetKey(sources[i].tabl, sources[i].poz);
        // In append mode a norm already in the base is left out whole; its resources are not
        // merged with the existing ones.
        if ((m_appendMode && existing.count(norm.joined())) || !exKod) {
            i = end;
            continue;
        }
        std::vector<ResourceSlots::Row> in;
        for (size_t k = i; k < end; ++k)
            in.push_back(sources[k].row);
        std::vector<ResourceSlots::Row> out;
        try {
            // The whole norm is repacked before its first row is appended, so an overflow leaves
            // no part of this norm in the base, though earlier norms are already posted.
            out = repack.Repack(in);
        } catch (const ResourceSlots::SlotOverflow& o) {
            QString resource = MakeKodFromPacked(m_sbornikKind, o.code);
            // A code that cannot be printed is shown as hex, so the message still identifies the
            // resource.
            if (resource.isEmpty())
                resource = QString::fromLatin1(o.code.toHex());
            MessageOrLog(QStringLiteral("Расход ресурса ") + resource + QStringLiteral(" норматива ") + PrintKey(norm) +
                             QStringLiteral(" не помещается в поле ") + baseLayout.rashField,
                         QString(), MbOk, true);
            return false;
        }
        // The number of rows can differ from that read, as it depends on how the resources fit the
        // base's slots; each gets the same norm key.
        for (const ResourceSlots::Row& r : out) {
            base.Append();
            to[0]->SetAsString(norm.tip);
            to[1]->SetAsString(norm.sbor);
            to[2]->SetAsString(norm.tabl);
            to[3]->SetAsString(norm.poz);
            if (toKod)
                toKod->SetAsString(r.kod);
            toRash.SetAsString(r.rash);
            if (toKpriv)
                toKpriv->SetAsString(r.kpriv);
            if (toKei)
                toKei->SetAsString(r.kei);
            for (dbf::Field* b : copied)
                if (const auto v = r.other.find(b->FieldName().toUpper()); v != r.other.end())
                    b->SetAsString(v->second.left(b->Def().width));
            base.Post();
        }
        i = end;
    }
    base.Close();
    exchange.Close();
    ReportUnfilledFields(unfilled, basePath, caption);
    ReportUnfilledFields(unmapped, basePath, caption);
    ReportUnmatchedResources(unmatched, caption);
    return true;
}

} // namespace ImpEx

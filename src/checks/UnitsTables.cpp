/*
 * Checks the tables of extended units and the contents nodes that refer to them, writing
 * unnumbered protocol lines. CheckKEIUnique looks for repeated KEI values inside one units table,
 * whose path Extended can build. CheckTablEdIzm loads both units tables into lists of names by
 * KEI, then walks the contents once and looks up the keys of each table node. Both drive the
 * progress bar through Steps, and a cancel gives the same false as a failed check but adds no line
 * of its own.
 */
#include "checks/UnitsTables.h"

#include "checks/BaseCheck.h"
#include "collections/TablesOfSbornik.h"
#include "core/WDbfFile.h"
#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "schema/Schema.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// Progress of a closing step: the bar from 0 to count, cancel looked at
// each new whole percentage.
class Steps {
public:
    Steps(ui::Feedback* progress, qint64 count) : m_progress(progress), m_count(count)
    {
        if (m_progress) {
            m_progress->setRange(count);
            m_progress->setValue(0);
        }
    }
    // False once cancelled.
    bool At(qint64 i)
    {
        // Whole percentages, rounded down: with 250 records, i = 2 gives 0 and i = 3 gives 1. A
        // count of zero gives 0 instead of a division by zero.
        const qint64 percent = m_count > 0 ? i * 100 / m_count : 0;
        // The shown value starts at 0, so nothing is asked of the progress object until 1 percent
        // is reached; without one the walk cannot be cancelled.
        if (percent <= m_shown || !m_progress)
            return true;
        m_shown = percent;
        if (m_progress->isCanceled())
            return false;
        m_progress->setValue(i);
        return true;
    }

private:
    ui::Feedback* m_progress;
    qint64 m_count;
    qint64 m_shown = 0;
};

QString unitName(dbf::Table& t)
{
    // ED_IZ_W wins whenever the field exists, even if its text is empty; the two fields need
    // different codecs. A table with neither gives an empty name.
    if (dbf::Field* w = t.FindField("ED_IZ_W"))
        return w->AsText(dbf::TextCodec::Ansi);
    if (dbf::Field* oem = t.FindField("ED_IZ"))
        return oem->AsText(dbf::TextCodec::Oem);
    return {};
}

} // namespace

QString UnitsTables::Extended(const MainWindowState& form, int n)
{
    const bool mtsn = WNormBaseInfo::IsMtsn(form.Install.TipNB);
    const QString name = (mtsn ? QStringLiteral("ei%1.dbf") : QStringLiteral("ei_%1.dbf")).arg(n);
    // The table id distinguishes only 1 from the rest, while the file name carries n itself, so n
    // has to be 1 or 2.
    return form.Base.File(n == 1 ? schema::TableId::Ei_1 : schema::TableId::Ei_2, name).str();
}

bool UnitsTables::CheckKEIUnique(const QString& path, CheckRun& run)
{
    if (!QFileInfo::exists(path)) {
        run.protocol.Unnumbered(QStringLiteral("Не найден файл: ") + path);
        return false;
    }
    WDbfFile files;
    WDbfFile::TablePtr t;
    // The index on KEI brings equal keys next to each other, which the search for duplicates below
    // depends on.
    if (!files.OpenEx(t, path, 1, true, {{QStringLiteral("KEI_IND"), QStringLiteral("KEI"), QStringLiteral("KEI")}},
                      QStringLiteral("KEI_IND")))
        return false;
    const qint64 count = t->RecordCount();
    Steps steps(run.progress, count);
    // The records in KEI order; a KEI held by more than one gives a line for each.
    struct Unit {
        QByteArray kei;
        QString name;
    };
    std::vector<Unit> units;
    units.reserve(size_t(count));
    dbf::Field& kei = t->FieldByName("KEI");
    t->First();
    for (qint64 i = 0; i < count && !t->Eof(); ++i) {
        if (!steps.At(i)) {
            files.Close(t);
            return false;
        }
        units.push_back({kei.AsString(), unitName(*t)});
        t->Next();
    }
    // The collected units hold their own copies of key and name, so the table can be closed before
    // the comparison.
    files.Close(t);
    bool unique = true;
    // Each pass takes one run of equal keys. For the keys 1, 2, 2, 3 the pass at i = 1 stops with
    // j = 3, reports records 1 and 2, and goes on from 3. Comparing neighbours is enough only
    // because the records came in KEI order.
    for (size_t i = 0; i < units.size();) {
        size_t j = i + 1;
        while (j < units.size() && units[j].kei == units[i].kei)
            ++j;
        if (j - i > 1) {
            unique = false;
            for (size_t k = i; k < j; ++k)
                run.protocol.Unnumbered(QStringLiteral("Дублирование идентификатора KEI у единицы измерения: ") +
                                        units[k].name);
        }
        i = j;
    }
    return unique;
}

bool UnitsTables::CheckTablEdIzm(CheckRun& run)
{
    const MainWindowState& f = PartOf<MainWindowState>(run.form);
    WDbfFile files;
    WDbfFile::TablePtr tables, ei1, ei2;
    if (!files.OpenEx(tables, f.Base.File(schema::TableId::NTabl).str(), 1, true,
                      {{QStringLiteral("TSTR_IND"), QStringLiteral("TIP+SBOR+TABL+ROST"), QStringLiteral("TIP")}},
                      QStringLiteral("TSTR_IND")))
        return false;
    if (!files.Open(ei1, Extended(f, 1), 1) || !files.Open(ei2, Extended(f, 2), 1))
        return false;
    // The names of each extended-units table by KEI, the first record of a KEI winning.
    const auto names = [](dbf::Table& t) {
        std::vector<std::pair<QByteArray, QString>> all;
        dbf::Field& kei = t.FieldByName("KEI");
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray k = kei.AsString();
            // Later records of a repeated KEI are dropped without a line; reporting them is the
            // job of CheckKEIUnique.
            if (std::none_of(all.begin(), all.end(), [&k](const auto& u) { return u.first == k; }))
                all.emplace_back(k, unitName(t));
        }
        return all;
    };
    const auto units1 = names(*ei1), units2 = names(*ei2);
    const auto find = [](const auto& units, const QByteArray& k) -> const QString* {
        for (const auto& u : units)
            if (u.first == k)
                return &u.second;
        return nullptr;
    };
    // The first letter of the base type, or a zero character when the type is empty, since at(0)
    // needs a non-empty string.
    const char type = f.Install.TipNB.isEmpty() ? '\0' : f.Install.TipNB.at(0).toLatin1();
    const qint64 count = tables->RecordCount();
    Steps steps(run.progress, count);
    bool ok = true;
    tables->First();
    for (qint64 i = 0; i < count && !tables->Eof(); ++i, tables->Next()) {
        if (!steps.At(i))
            return false;
        // Only nodes of kind T in the first row letter are looked at, so a table repeated under
        // other letters is not reported again for them.
        if (tables->FieldByName("VID").AsText().trimmed() != QStringLiteral("T") ||
            tables->FieldByName("ROST").AsString() != f.RowLetterFirst)
            continue;
        const QByteArray k0 = tables->FieldByName("KEI_0").AsString();
        const QByteArray k1 = tables->FieldByName("KEI_1").AsString();
        const QByteArray k2 = tables->FieldByName("KEI_2").AsString();
        // Without the common library the code is empty, and the lines below are still written,
        // just without a table code.
        const QString kod = f.CommonDll ? TablesOfSbornik::MakeKodTablicy(*f.CommonDll, f.Install.TipNB,
                                                                          tables->FieldByName("TIP").AsString(),
                                                                          tables->FieldByName("SBOR").AsString(),
                                                                          tables->FieldByName("TABL").AsString(), type)
                                        : QString();
        QString line;
        const QString* name1 = nullptr;
        const QString* name2 = nullptr;
        // The order matters: each lookup runs only after the tests before it have passed, so the
        // last branch has both name pointers set. That branch reports only when both names are
        // blank; one filled name is enough. A node gets one line at most, for the first problem
        // found.
        if (k0.trimmed().isEmpty() || k1.trimmed().isEmpty() || k2.trimmed().isEmpty())
            line = QStringLiteral("У таблицы %1 не заданы расширенные единицы измерения");
        else if (!(name1 = find(units1, k1)))
            line = QStringLiteral("У таблицы %1 не задан KEI в файле ei_1.dbf");
        else if (!(name2 = find(units2, k2)))
            line = QStringLiteral("У таблицы %1 не задан KEI в файле ei_2.dbf");
        else if ((name1->trimmed() + name2->trimmed()).isEmpty())
            line = QStringLiteral("Таблица %1 не содержит единицу измерения");
        if (!line.isEmpty()) {
            run.protocol.Unnumbered(line.arg(kod));
            ok = false;
        }
    }
    return ok;
}

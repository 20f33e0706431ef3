// The units of a collection's tables (A into ei_1.dbf, B into ei_2.dbf):
// both exchange tables read and checked before anything is written.

#include "import/CcImport.h"

#include "import/ImportFields.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>

#include <algorithm>

namespace ImpEx {

using importfields::setTextPair;
using importfields::textOf;
using importfields::UnitFields;
using importfields::unitFieldsOf;

namespace {

// One exchange unit: its key, name, note and KOL, and the base key it takes.
struct PlannedUnit {
    // key is the KEI the unit already has in the base, or a new one from NextKei; several oldKey
    // values may share one key. added marks the one unit of a new name that gets a base row.
    QByteArray oldKey, key;
    QString name, note;
    QByteArray kol;
    bool added = false;
};

} // namespace

// Fills the two maps from exchange KEI to base KEI in two phases, planning and writing. A failure
// logged during the checks and planning returns false with both maps still empty; a failure while
// writing leaves by exception.
bool CcImport::ImportTableUnits()
{
    // Cleared ahead of the early return, so that a collection of kind 'M' does not keep the codes
    // of an earlier load.
    m_tableUnitCodes1.clear();
    m_tableUnitCodes2.clear();
    if (m_sbornikKind == 'M')
        return true;
    const QString caption = QStringLiteral("Загрузка единиц измерений для таблиц");
    const char letters[2] = {'A', 'B'};
    const QString names[2] = {QStringLiteral("Ei_1.dbf"), QStringLiteral("Ei_2.dbf")};
    // Index 0 ties letter A, Ei_1.dbf and the first map together, index 1 the second set; the
    // loops below rely on these arrays staying in step.
    std::map<QByteArray, QByteArray>* maps[2] = {&m_tableUnitCodes1, &m_tableUnitCodes2};
    // Returns false so that a failed check can log and leave in one statement.
    auto log = [this](const QString& text) {
        MessageOrLog(text, QString(), MbOk, true);
        return false;
    };
    QString exchangePaths[2], basePaths[2];
    for (int i = 0; i < 2; ++i) {
        exchangePaths[i] = ExchangePath(letters[i]);
        if (!QFileInfo::exists(exchangePaths[i]))
            return log(QStringLiteral("Не могу найти файл ") + exchangePaths[i]);
    }
    for (int i = 0; i < 2; ++i) {
        basePaths[i] = StoredPath::resolve(m_baseFolder + names[i]);
        if (!QFileInfo::exists(basePaths[i]))
            return log(QStringLiteral("Не создана резервная копия Ei_%1").arg(i + 1) + basePaths[i]);
    }
    if (!StartProgress(caption, 0))
        return log(QStringLiteral("Ошибка: ProgressSetParamsAndShow"));

    // Both tables read and their units matched first; nothing is written
    // unless both are sound.
    std::vector<PlannedUnit> plans[2];
    for (int i = 0; i < 2; ++i) {
        dbf::Table exchange, base;
        exchange.SetTableName(exchangePaths[i]);
        base.SetTableName(basePaths[i]);
        try {
            exchange.Open();
        } catch (const std::exception&) {
            return log(QStringLiteral("Ошибка при открытии таблицы: ") + exchangePaths[i]);
        }
        try {
            base.Open();
        } catch (const std::exception&) {
            return log(QStringLiteral("Ошибка при открытии таблицы: ") + basePaths[i]);
        }
        try {
            CheckKeiField(base);
        } catch (const std::exception& e) {
            return log(QString::fromUtf8(e.what()));
        }
        const UnitFields ex = unitFieldsOf(exchange), to = unitFieldsOf(base);
        dbf::Field* exKei = exchange.FindField("KEI");
        // Name and KEI are required: one is what units are matched by, the other is the key of the
        // map. A missing note or KOL field just reads as empty.
        if (!ex.name || !exKei)
            return log(QStringLiteral("Не найдено поле ED_IZ или KEI в таблице ") + exchangePaths[i]);
        if (!to.name)
            return log(QStringLiteral("Не найдено поле ED_IZ в таблице ") + basePaths[i]);
        std::map<QString, QByteArray> byName;
        dbf::Field& baseKei = base.FieldByName("KEI");
        // Names are compared as decoded, trimmed text, so the two tables may store them in
        // different code pages. For a repeated name the first base row supplies the key.
        for (base.First(); !base.Eof(); base.Next())
            byName.emplace(textOf(to.name, to.nameAnsi), baseKei.AsString());
        dbf::Field* exKol = exchange.FindField("KOL");
        // Holds the index in plans[i] of the unit that introduced a name. If "м3" is not in the
        // base and the exchange has it under KEI 5 and again under 9, both map to one new key and
        // one row is appended.
        std::map<QString, size_t> added;
        for (exchange.First(); !exchange.Eof(); exchange.Next()) {
            PlannedUnit u;
            u.oldKey = exKei->AsString();
            u.name = textOf(ex.name, ex.nameAnsi);
            u.note = textOf(ex.note, ex.noteAnsi);
            if (exKol)
                u.kol = exKol->AsString();
            if (const auto f = byName.find(u.name); f != byName.end()) {
                u.key = f->second;
            } else if (const auto a = added.find(u.name); a != added.end()) {
                u.key = plans[i][a->second].key;
            } else {
                u.key = NextKei();
                u.added = true;
                // Taken before push_back, the size is the index this unit is about to get.
                added[u.name] = plans[i].size();
            }
            plans[i].push_back(u);
        }
    }

    // A write that fails now fails the collection.
    try {
        for (int i = 0; i < 2; ++i) {
            // When every unit already exists in the base there is nothing to write, so the file is
            // neither backed up nor opened and the map alone is filled.
            if (std::none_of(plans[i].begin(), plans[i].end(), [](const PlannedUnit& u) { return u.added; })) {
                for (const PlannedUnit& u : plans[i])
                    (*maps[i])[u.oldKey] = u.key;
                continue;
            }
            // The backup has to precede the first Append; if it fails, this file is not touched.
            if (!BackupFile(basePaths[i]))
                throw ELocException(QStringLiteral("Не создана резервная копия Ei_%1").arg(i + 1) + basePaths[i]);
            if (!StartProgress(caption, int(plans[i].size())))
                throw EAbortLocExcept(QStringLiteral("Ошибка: ProgressSetParamsAndShow"));
            dbf::Table base;
            base.SetTableName(basePaths[i]);
            base.Open();
            dbf::Field& kei = base.FieldByName("KEI");
            dbf::Field* kol = base.FindField("KOL");
            int handled = 0, shown = 0;
            for (const PlannedUnit& u : plans[i]) {
                // The progress moves at units 101, 202 and so on. Matched units count too, as the
                // total is the size of the whole plan.
                if (++handled - shown > 100) {
                    shown = handled;
                    if (!StepProgress(handled))
                        throw EAbortLocExcept(QStringLiteral("Ошибка: ProgressSetParamsAndShow"));
                }
                (*maps[i])[u.oldKey] = u.key;
                // The map entry is already made at this point, so matched and repeated units are
                // translated although they get no row.
                if (!u.added)
                    continue;
                base.Append();
                kei.SetAsString(u.key);
                setTextPair(base, "ED_IZ", "ED_IZ_W", u.name);
                setTextPair(base, "ED_COOT", "ED_COOT_W", u.note);
                if (kol)
                    kol->SetAsString(u.kol.left(kol->Def().width));
                base.Post();
            }
        }
    } catch (const EAbortLocExcept&) {
        // Handlers are tried in order, so this one stands first to let an abort through without
        // the log entry below.
        throw;
    } catch (const std::exception& e) {
        // The cause is logged here because the exception thrown next no longer carries it.
        MessageOrLog(QString::fromUtf8(e.what()), QString(), MbOk, true);
        throw ELocException(QStringLiteral("A"));
    }
    return true;
}

} // namespace ImpEx

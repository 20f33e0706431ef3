/*
 * Picks a handful of positions out of a generated plan and damages the base's DBF tables at those
 * positions, with each fault tied to an index that stays -1 when the plan offers no candidate.
 * plantFaults drives everything: it takes the choice from plantedFaults, changes records in place
 * through editRecords, and opens tables itself where rows have to be appended. Records are matched
 * to positions by a 10-byte key built the same way on both sides. The order of the steps matters,
 * because some of them copy a row that an earlier step has changed or spared.
 */
#include "tools/PlantFaults.h"

#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/commondll/CodeGrammar.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "tools/BasePlan.h"

#include <QFileInfo>
#include <QSet>

#include <functional>
#include <iterator>

namespace basegen {

namespace {

// Each record of a table in record order; edit() returns true to post it.
void editRecords(const QString& path, const std::function<bool(dbf::Table&)>& edit)
{
    // The table opens and closes within one call, so a caller that needs several passes over a
    // file simply calls again and starts from the first record.
    dbf::Table t;
    t.SetDatabaseName(QFileInfo(path).absolutePath());
    t.SetTableName(QFileInfo(path).fileName());
    t.Open();
    for (t.First(); !t.Eof();) {
        // The record is in edit mode before the callback sees it, so a callback may set fields
        // straight away. One that wants to delete has to leave edit mode first with its own
        // Cancel.
        t.Edit();
        if (edit(t)) {
            t.Post();
        } else {
            // Also reached after a callback has deleted a record and returned false, by which time
            // it has already cancelled the edit itself.
            t.Cancel();
        }
        // There is no early exit: callbacks that want just the first match keep a flag and return
        // false for the rest. Callbacks that delete call Prior to make up for this step, so that
        // the record after the deleted one is still visited.
        t.Next();
    }
    t.Close();
}

QByteArray keyOf(dbf::Table& t)
{
    // The parts blank-padded to their widths, as the plan's keys are.
    const auto part = [&t](const char* name, int width) {
        // The last argument makes leftJustified cut as well as pad, so the width is exact even for
        // a longer value.
        return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
    };
    // The key is 1 + 3 + 3 + 3 = 10 bytes, with SBOR at offset 1, TABL at 4 and POZ at 7. The
    // mid() calls that split keys further down depend on these offsets.
    return part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3);
}

QByteArray packedSlice(QByteArrayView text, int width)
{
    // Packing puts two characters into a byte, so the text is first brought to twice the byte
    // width: for a 6-byte slice "0" becomes 12 characters. The result then fills the slice and
    // overwrites what was there.
    return commondll::upacksU(commondll::setDlina(text, 2 * width));
}

// The key of a printable code of the kind (TIP SBOR TABL POZ); empty when it
// does not parse.
QByteArray keyOfCode(const QString& code, char kind)
{
    // The code goes in as OEM bytes, as the tables store it.
    const auto parts = commondll::razlNorm(CodePage::toOem(code), kind, {false, false});
    if (!parts || parts->subtype.isEmpty())
        return {};
    // A failed packing gives the same empty result as a failed parse, so callers have one
    // condition to test.
    return commondll::upakNorm(parts->text, kind).value_or(QByteArray());
}

// Collections and a table without positions: "Е98" and "Е99" (twice) in the
// book, and after a deleted copy of the last table node of "Е01", its table
// "Е01-01-099" in the contents; then a node whose parent has no record and a
// cycle of two nodes, none of them with positions.
void plantContentsFaults(const QString& books, const QString& contents, char kind)
{
    const QByteArray first = CodePage::toOem(u"А");
    // This code serves as the probe for the kind: if it does not parse, nothing is added to either
    // table.
    const QByteArray lostTable = keyOfCode(QStringLiteral("Е01-01-099-01"), kind);
    if (lostTable.isEmpty())
        return;
    const auto open = [](dbf::Table& t, const QString& path) {
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
    };
    {
        dbf::Table t;
        open(t, books);
        // The TABL and POZ parts make these complete codes that can be parsed, but just TIP and
        // SBOR are taken from the keys. The third entry repeats the second on purpose, which gives
        // the doubled collection.
        for (const QString& code :
             {QStringLiteral("Е98-01-001-01"), QStringLiteral("Е99-01-001-01"), QStringLiteral("Е99-01-001-01")}) {
            const QByteArray key = keyOfCode(code, kind);
            t.Append();
            t.FieldByName("TIP").SetAsString(key.left(1));
            t.FieldByName("SBOR").SetAsString(key.mid(1, 3));
            t.FieldByName("ROST").SetAsString(first);
            t.FieldByName("NAIM").SetAsText(u"Сборник без позиций");
            if (dbf::Field* w = t.FindField("NAIM_W"))
                w->SetAsText(u"Сборник без позиций", dbf::TextCodec::Ansi);
            t.Post();
        }
        t.Close();
    }
    dbf::Table t;
    open(t, contents);
    // The last table node of the collection (the first has lost its measure).
    QList<QByteArray> values;
    // The scan does not stop at a match. Each one replaces the values kept so far, so the last
    // matching node is left at the end. The first four bytes of lostTable are its TIP and SBOR,
    // which limits the match to the collection "Е01".
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName("VID").AsText().trimmed() == QStringLiteral("T") &&
            t.FieldByName("ROST").AsString() == first &&
            t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString() == lostTable.left(4)) {
            values.clear();
            for (int i = 0; i < t.FieldCount(); ++i)
                values << t.Fields(i)->AsString();
        }
    // With no node to copy, the orphan and the cycle further down are not added either.
    if (values.isEmpty())
        return;
    const auto append = [&] {
        t.Append();
        for (int i = 0; i < t.FieldCount(); ++i)
            t.Fields(i)->SetAsString(values[i]);
    };
    // This copy exists to be deleted, so that a deleted record stands just before the live one
    // appended next. A reader that counts records without regard to deletion marks would go wrong
    // here.
    append();
    t.Post();
    t.Delete();
    append();
    // The fields set from here on replace those of the copy. DED is not among them, so the new
    // table hangs under the same parent as the node it was copied from.
    t.FieldByName("ID").SetAsString(lostTable.left(1) + QByteArray(3, '\x11') + "999");
    t.FieldByName("TABL").SetAsString(lostTable.mid(4, 3));
    t.FieldByName("NAIM").SetAsText(u"Таблица без позиций");
    if (dbf::Field* w = t.FindField("NAIM_W"))
        w->SetAsText(u"Таблица без позиций", dbf::TextCodec::Ansi);
    // Index 8 is the terminating zero of "TABL_KOD" but the second underscore of "TABL_KOD_W", so
    // the first name is written as OEM and the second as ANSI.
    for (const char* name : {"TABL_KOD", "TABL_KOD_W"})
        if (dbf::Field* f = t.FindField(name))
            f->SetAsText(u"01-099", name[8] ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem);
    t.Post();

    // A node whose parent has no record, and two nodes each the other's parent.
    const QByteArray id = lostTable.left(1) + QByteArray(3, '\x11');
    // The ids share the prefix of the lost table's id and differ in the last three digits. 996
    // appears as a parent but is not added as a node, while 994 and 995 name each other. Code that
    // climbs DED from either of those two never reaches a root unless it guards against loops.
    const struct {
        const char* id;
        const char* ded;
        const char16_t* name;
    } nodes[] = {
        {"997", "996", u"Узел без родителя"}, {"994", "995", u"Узел цикла 1"}, {"995", "994", u"Узел цикла 2"}};
    for (const auto& node : nodes) {
        t.Append();
        t.FieldByName("ID").SetAsString(id + node.id);
        t.FieldByName("DED").SetAsString(id + node.ded);
        t.FieldByName("VID").SetAsString("G");
        t.FieldByName("ROST").SetAsString(first);
        t.FieldByName("NAIM").SetAsText(node.name);
        if (dbf::Field* w = t.FindField("NAIM_W"))
            w->SetAsText(node.name, dbf::TextCodec::Ansi);
        t.Post();
    }
    t.Close();
}

// The technical parts of the first collection alone: the other rows of
// TT\tt.dbf deleted (before the rates' faults add theirs), so that the
// positions of the other collections lie in no technical part.
void plantTechPartFaults(const QString& tt)
{
    // The first record is spared for two reasons: Prior then has a record to step back to, and
    // plantRateFaults later copies this row to build its ranges.
    bool kept = false;
    editRecords(tt, [&kept](dbf::Table& t) {
        if (!kept) {
            kept = true;
            return false;
        }
        t.Cancel();
        t.Delete();
        t.Prior();
        return false;
    });
}

} // namespace

PlantedFaults plantedFaults(const Plan& plan)
{
    // Members start at -1, and a plan with fewer than 11 materials returns them untouched.
    // plantFaults tests noUnit alone to recognise that case.
    PlantedFaults p;
    const std::vector<int>& m = plan.materials;
    if (m.size() < 11)
        return p;
    // Each fault takes a material of its own, so the checks can be told apart by position. A new
    // fault added here must also raise the minimum of 11 and the start of the search below.
    p.noUnit = m[0];
    p.blankOpr = m[1];
    p.digitOpr = m[2];
    p.noNameStart = m[3];
    p.noName = m[4];
    p.noFirstRow = m[5];
    p.removed = m[6];
    p.otherUnit = m[7];
    p.badVersion = m[8];
    p.smallName = m[9];
    p.mixedWord = m[10];
    // The four prices need materials of price kind 'c', and next moves on just when one is found.
    // If m[11] is of another kind and m[12] to m[15] are 'c', zeroPrice becomes m[12] and
    // tinyPrice m[15]. When there are too few, the later members stay -1.
    int* const prices[] = {&p.zeroPrice, &p.belowRelease, &p.noRelease, &p.tinyPrice};
    size_t next = 0;
    for (size_t i = 11; i < m.size() && next < std::size(prices); ++i)
        if (plan.positions[size_t(m[i])].priceKind == 'c')
            *prices[next++] = m[i];
    for (size_t i = 0; i < plan.positions.size() && p.smallMaterials < 0; ++i)
        if (plan.positions[i].priceKind == 'e' && int(i) != p.rate)
            (p.noDirectCost < 0 ? p.noDirectCost : p.smallMaterials) = int(i);
    for (size_t i = 0; i < plan.positions.size(); ++i)
        if (plan.positions[i].role == Role::Norm && plan.positions[i].resources >= 2) {
            p.rate = int(i);
            break;
        }
    for (size_t i = 0; i < plan.positions.size(); ++i) {
        const char k = plan.positions[i].priceKind;
        if (k == 'l' && p.twice < 0)
            p.twice = int(i);
        else if (k == 'x' && p.thrice < 0)
            p.thrice = int(i);
    }
    std::vector<int> enlarged;
    for (size_t i = 0; i < plan.positions.size(); ++i) {
        const Position& pos = plan.positions[i];
        if (pos.priceKind == 'u')
            enlarged.push_back(int(i));
    }
    for (size_t i = 0; i < plan.positions.size() && p.raisedC2 < 0; ++i)
        if (plan.positions[i].priceKind == 'z' && plan.positions[i].role == Role::Norm)
            p.raisedC2 = int(i);
    // The three indices are set together or not at all, which is why plantRateFaults tests just
    // noNrSp. The first enlarged rate, enlarged[0], is not chosen for these faults.
    if (enlarged.size() >= 4) {
        p.noNrSp = enlarged[1];
        p.noNr = enlarged[2];
        p.noSp = enlarged[3];
    }
    for (size_t i = 0; i < plan.positions.size() && p.noPart < 0; ++i)
        if (plan.positions[i].machine >= 0)
            p.noPart = int(i);
    // The machine at index 0 is passed over, so a plan needs at least two machines for this fault.
    if (plan.machines.size() >= 2)
        p.noDiesel = plan.machines[1];
    return p;
}

namespace {

// The faults of the wage and enlarged-rate checks.
void plantRateFaults(const QString& baseFolder, const Plan& plan, const PlantedFaults& p)
{
    const auto path = [&](schema::TableId id) {
        return baseFolder + QLatin1Char('/') + StoredPath::toNative(schema::table(id).place.path);
    };
    const auto keyAt = [&](int i) { return plan.positions[size_t(i)].key; };
    // The first two machines whose machinists' wage reads 0 in every region.
    int z1000Machine = -1, labourMachine = -1;
    {
        // A read-only pass over the machine prices: the callback returns false each time and the
        // keys of the unpaid machines collect in the set. One non-zero C4_X field in any region is
        // enough to leave a machine out.
        QSet<QByteArray> unpaid;
        editRecords(path(schema::TableId::ZPozX), [&](dbf::Table& t) {
            bool zero = true;
            for (int i = 0; i < t.FieldCount() && zero; ++i) {
                dbf::Field& f = *t.Fields(i);
                if (f.FieldName().startsWith(u"C4_X")) {
                    const QByteArray text = commondll::upacksR(f.AsString(), 2 * f.Size()).trimmed();
                    zero = text.isEmpty() || text.toDouble() == 0;
                }
            }
            if (zero)
                unpaid.insert(keyOf(t));
            return false;
        });
        // Candidates are taken in plan order, not table order. The first goes to z1000Machine and
        // the second to labourMachine, which ends the loop. The machine whose price record is
        // repeated is skipped so that it does not carry two faults.
        for (size_t i = 0; i < plan.positions.size() && labourMachine < 0; ++i)
            if (plan.positions[i].priceKind == 'x' && int(i) != p.thrice && unpaid.contains(keyAt(int(i))))
                (z1000Machine < 0 ? z1000Machine : labourMachine) = int(i);
    }
    if (p.noNrSp >= 0) {
        editRecords(path(schema::TableId::ZPozU), [&](dbf::Table& t) {
            const QByteArray key = keyOf(t);
            // The position noNrSp sets both flags, while the other two set one each, so a single
            // pass serves all three faults.
            const bool nr = key == keyAt(p.noNrSp) || key == keyAt(p.noNr);
            const bool sp = key == keyAt(p.noNrSp) || key == keyAt(p.noSp);
            if (!nr && !sp)
                return false;
            for (int i = 0; i < t.FieldCount(); ++i) {
                dbf::Field& f = *t.Fields(i);
                if ((nr && f.FieldName().startsWith(u"NR_PRC_R")) || (sp && f.FieldName().startsWith(u"SP_PRC_R")))
                    f.SetAsString(packedSlice("0", f.Size()));
            }
            return true;
        });
    }
    // Inside this function the name hides the file-level keyOfCode: the key comes from the plan
    // and not from parsing. A code the plan lacks gives an empty key, which addPart treats as an
    // absent resource.
    const auto keyOfCode = [&](const QString& code) {
        for (const Position& pos : plan.positions)
            if (pos.code == code)
                return pos.key;
        return QByteArray();
    };
    // A record of six slots added to a position's resource part, the lines first.
    const auto addPart = [&](int machine, const std::vector<std::pair<QString, const char*>>& lines) {
        // Without the first resource no record is written at all. A later line that is missing
        // merely leaves its slot empty.
        if (machine < 0 || keyOfCode(lines.front().first).size() != 10)
            return;
        dbf::Table t;
        const QString file = path(schema::TableId::RPozC);
        t.SetDatabaseName(QFileInfo(file).absolutePath());
        t.SetTableName(QFileInfo(file).fileName());
        t.Open();
        dbf::Field* kodField = t.FindField("KOD");
        dbf::Field* rashField = t.FindField("RASH_6");
        dbf::Field* idField = t.FindField("ID_RES");
        // 60 bytes are six slots of 10-byte keys. With another size the slots built below would
        // not line up with the field, so the table is left as it was.
        if (!kodField || !rashField || !idField || kodField->Size() != 60) {
            t.Close();
            return;
        }
        // Each slot has an equal share of RASH_6: a field of 36 bytes would give 6 bytes a slot,
        // room for 12 characters.
        const int w = rashField->Size() / 6;
        QByteArray kod, rash, id;
        for (size_t slot = 0; slot < 6; ++slot) {
            const QByteArray key = slot < lines.size() ? keyOfCode(lines[slot].first) : QByteArray();
            if (key.size() == 10) {
                kod += key;
                rash += packedSlice(lines[slot].second, w);
                // The second byte follows the slot, 0x12 for the first and 0x13 for the next, so
                // ids differ within the record and none equals the 0x11 0x11 pair of an empty
                // slot.
                id += QByteArray("\x11") + char(0x12 + slot);
            } else {
                // Empty slots still add their full width to all three fields. That keeps slot n at
                // n * 10 in KOD, n * w in RASH_6 and n * 2 in ID_RES.
                kod += QByteArray("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10);
                rash += QByteArray(w, '\x11');
                id += QByteArray("\x11\x11", 2);
            }
        }
        const QByteArray key = keyAt(machine);
        t.Append();
        t.FieldByName("TIP").SetAsString(key.mid(0, 1));
        t.FieldByName("SBOR").SetAsString(key.mid(1, 3));
        t.FieldByName("TABL").SetAsString(key.mid(4, 3));
        t.FieldByName("POZ").SetAsString(key.mid(7, 3));
        kodField->SetAsString(kod);
        rashField->SetAsString(rash);
        idField->SetAsString(id);
        t.Post();
        t.Close();
    };
    if (p.raisedC2 >= 0) {
        editRecords(path(schema::TableId::ZPozZ), [&](dbf::Table& t) {
            if (keyOf(t) != keyAt(p.raisedC2))
                return false;
            for (int i = 0; i < t.FieldCount(); ++i) {
                dbf::Field& f = *t.Fields(i);
                if (!f.FieldName().startsWith(u"C2_R"))
                    continue;
                // The price has to be unpacked before it can be added to. "12.5" becomes "13.50",
                // and a blank price reads as 0 and becomes "1.00".
                const double c2 = commondll::upacksR(f.AsString(), 2 * f.Size()).trimmed().toDouble();
                f.SetAsString(packedSlice(QByteArray::number(c2 + 1, 'f', 2), f.Size()));
            }
            return true;
        });
    }
    // Technical parts: a range of one resource (both bounds its code), one
    // of the first three Ц rates, and one whose lower bound does not split.
    {
        QStringList rates;
        QString material;
        for (const Position& pos : plan.positions) {
            if (pos.priceKind == 'z' && pos.role == Role::Norm && rates.size() < 3)
                rates << pos.code;
            if (pos.priceKind == 'c' && material.isEmpty())
                material = pos.code;
        }
        dbf::Table t;
        const QString file = baseFolder + QStringLiteral("/TT/tt.dbf");
        // The ranges need all three rates, a material and the file itself; if one is absent, none
        // of the ranges is added.
        if (rates.size() == 3 && !material.isEmpty() && QFileInfo::exists(file)) {
            t.SetDatabaseName(QFileInfo(file).absolutePath());
            t.SetTableName(QFileInfo(file).fileName());
            t.Open();
            // The first row is the template for the added ones: just OT and DO are replaced, and
            // all other fields repeat it. It is read before the first Append moves away from it.
            t.First();
            QList<QByteArray> values;
            for (int i = 0; i < t.FieldCount(); ++i)
                values << t.Fields(i)->AsString();
            const std::pair<QString, QString> added[] = {
                {material, material}, {rates[0], rates[2]}, {QStringLiteral("Ъ"), rates[2]}};
            for (const auto& [from, to] : added) {
                t.Append();
                for (int i = 0; i < t.FieldCount(); ++i)
                    t.Fields(i)->SetAsString(values[i]);
                t.FieldByName("OT").SetAsString(CodePage::toOem(from));
                t.FieldByName("DO").SetAsString(CodePage::toOem(to));
                t.Post();
            }
            t.Close();
        }
    }
    // Both calls do nothing when the search above found no machine for them or when the plan lacks
    // the first code.
    addPart(z1000Machine, {{QStringLiteral("З1000-0001"), "1"}});
    addPart(labourMachine, {{QStringLiteral("З1-0010"), "0.5"}, {QStringLiteral("З1-0015"), "0.1"}});
}

} // namespace

void plantFaults(const QString& baseFolder, const Plan& plan, char kind)
{
    const PlantedFaults p = plantedFaults(plan);
    if (p.noUnit < 0)
        return;
    const auto path = [&](schema::TableId id) {
        return baseFolder + QLatin1Char('/') + StoredPath::toNative(schema::table(id).place.path);
    };
    const auto keyAt = [&](int i) { return plan.positions[size_t(i)].key; };
    const QByteArray first = CodePage::toOem(u"А");

    // Filled in by the pass below and used by the block after it: the unit the position had before
    // the change, and the place of its row.
    QByteArray own;
    dbf::Bookmark ownRow;
    // The tests run from top to bottom and the first that matches returns, so a row gets one
    // fault. Those that also ask for firstRow change just the row "А", while the others change
    // each row of the position.
    editRecords(path(schema::TableId::OPoz), [&](dbf::Table& t) {
        const QByteArray key = keyOf(t);
        const bool firstRow = t.FieldByName("ROST").AsString() == first;
        // Edit mode is left before the delete, and Prior steps back because editRecords will call
        // Next. Without it the following row could be passed over.
        if (key == keyAt(p.removed)) {
            t.Cancel();
            t.Delete();
            t.Prior();
            return false;
        }
        if (key == keyAt(p.noUnit) && firstRow) {
            t.FieldByName("KEI").SetAsString("!");
            return true;
        }
        if (key == keyAt(p.blankOpr)) {
            t.FieldByName("OPR").SetAsString(" ");
            return true;
        }
        if (key == keyAt(p.digitOpr)) {
            t.FieldByName("OPR").SetAsString("9");
            return true;
        }
        if (key == keyAt(p.noNameStart)) {
            t.FieldByName("KOD_NAIM").SetAsString("\x7F\x7F\x7F");
            return true;
        }
        if (key == keyAt(p.noName)) {
            for (const char* name : {"NAIM", "NAIM_W"})
                if (dbf::Field* f = t.FindField(name))
                    f->SetAsString("");
            t.FieldByName("KOD_NAIM").SetAsString("\xFE\xFE\xFE");
            return true;
        }
        if (key == keyAt(p.badVersion)) {
            dbf::Field& red = t.FieldByName("RED");
            red.SetAsString(packedSlice("9", red.Size()));
            return true;
        }
        if ((key == keyAt(p.smallName) || key == keyAt(p.mixedWord)) && firstRow) {
            const bool small = key == keyAt(p.smallName);
            const auto change = [small](QString text) {
                if (small)
                    return text.isEmpty() ? text : text.left(1).toLower() + text.mid(1);
                // Just the first Cyrillic letter is replaced, and a name without one is left as it
                // is.
                const qsizetype at = text.indexOf(u'о');
                if (at >= 0)
                    text[at] = u'o';
                return text;
            };
            // The ANSI and OEM copies of the name get the same change, so they go on agreeing with
            // each other.
            if (dbf::Field* w = t.FindField("NAIM_W"))
                w->SetAsText(change(w->AsText(dbf::TextCodec::Ansi)), dbf::TextCodec::Ansi);
            dbf::Field& naim = t.FieldByName("NAIM");
            naim.SetAsText(change(naim.AsText()));
            return true;
        }
        if (key == keyAt(p.otherUnit) && firstRow) {
            // The old unit has to be saved before KEI is overwritten, because the row added later
            // needs it.
            own = t.FieldByName("KEI").AsString();
            ownRow = t.GetBookmark();
            for (const Unit& unit : plan.units)
                if (unit.code != own) {
                    t.FieldByName("KEI").SetAsString(unit.code);
                    return true;
                }
            return false;
        }
        if (key == keyAt(p.noFirstRow) && firstRow) {
            t.FieldByName("ROST").SetAsString(CodePage::toOem(u"Я"));
            t.FieldByName("KEI").SetAsString("!");
            return true;
        }
        return false;
    });

    // The row "Б" of the position of another unit, with its own unit.
    {
        dbf::Table t;
        const QString positions = path(schema::TableId::OPoz);
        t.SetDatabaseName(QFileInfo(positions).absolutePath());
        t.SetTableName(QFileInfo(positions).fileName());
        t.Open();
        // The bookmark was taken through another Table object, closed since then, so it must hold
        // across a reopening of the file. Adding the row here and not in the callback keeps the
        // table from growing during the pass.
        t.GotoBookmark(ownRow);
        QList<QByteArray> values;
        for (int i = 0; i < t.FieldCount(); ++i)
            values << t.Fields(i)->AsString();
        t.Append();
        for (int i = 0; i < t.FieldCount(); ++i)
            t.Fields(i)->SetAsString(values[i]);
        t.FieldByName("ROST").SetAsString(CodePage::toOem(u"Б"));
        // The copied row already carries the foreign unit, so the position's own one is put back
        // here.
        t.FieldByName("KEI").SetAsString(own);
        t.Post();
        t.Close();
    }

    // A second unit of the first KEI of the measures.
    {
        dbf::Table t;
        const QString ei1 = path(schema::TableId::Ei_1);
        t.SetDatabaseName(QFileInfo(ei1).absolutePath());
        t.SetTableName(QFileInfo(ei1).fileName());
        t.Open();
        t.First();
        const QByteArray kei = t.FieldByName("KEI").AsString();
        t.Append();
        t.FieldByName("KEI").SetAsString(kei);
        t.FieldByName("ED_IZ").SetAsText(u"дубль");
        if (dbf::Field* w = t.FindField("ED_IZ_W"))
            w->SetAsText(u"дубль", dbf::TextCodec::Ansi);
        t.Post();
        t.Close();
    }

    // The first table node without its measure.
    if (kind != 'M') {
        // Blanking happens before plantContentsFaults copies a node of the same table. That
        // function takes the last node, so that its copy normally keeps a measure.
        bool done = false;
        editRecords(path(schema::TableId::NTabl), [&](dbf::Table& t) {
            if (done || t.FieldByName("VID").AsText().trimmed() != QStringLiteral("T") ||
                t.FieldByName("ROST").AsString() != first)
                return false;
            t.FieldByName("KEI_1").SetAsString("");
            done = true;
            return true;
        });
    }

    // The compositions of one table all named by one position; the first
    // composition row begins with a small letter.
    {
        bool lowered = false;
        editRecords(path(schema::TableId::Sostav), [&](dbf::Table& t) {
            if (lowered)
                return false;
            lowered = true;
            // "01. Разработка ..." becomes "разрабoтка ..." with a Latin "o".
            const auto lower = [](QString text) {
                // The number has to go first, or the lower-casing would act on the digit "0". In
                // "разработка" the letter then replaced is the one at index 6.
                if (text.startsWith(QStringLiteral("01. ")))
                    text.remove(0, 4);
                text = text.left(1).toLower() + text.mid(1);
                const qsizetype at = text.indexOf(u'о');
                if (at >= 0)
                    text[at] = u'o';
                return text;
            };
            if (dbf::Field* w = t.FindField("NAIM_W"))
                w->SetAsText(lower(w->AsText(dbf::TextCodec::Ansi)), dbf::TextCodec::Ansi);
            dbf::Field& naim = t.FieldByName("NAIM");
            naim.SetAsText(lower(naim.AsText()));
            return true;
        });
        QByteArray table, norm;
        // A separate read-only pass finds the table and its NORM, since rows with a blank NORM may
        // stand before the first one that has a value.
        editRecords(path(schema::TableId::Sostav), [&](dbf::Table& t) {
            dbf::Field* field = t.FindField("NORM");
            if (!field)
                return false;
            const QByteArray key = t.FieldByName("TIP").AsString().leftJustified(1, ' ', true) +
                                   t.FieldByName("SBOR").AsString().leftJustified(3, ' ', true) +
                                   t.FieldByName("TABL").AsString().leftJustified(3, ' ', true);
            if (table.isEmpty() && !field->AsString().trimmed().isEmpty()) {
                table = key;
                norm = field->AsString();
            }
            return false;
        });
        if (!table.isEmpty())
            editRecords(path(schema::TableId::Sostav), [&](dbf::Table& t) {
                dbf::Field& field = t.FieldByName("NORM");
                const QByteArray key = t.FieldByName("TIP").AsString().leftJustified(1, ' ', true) +
                                       t.FieldByName("SBOR").AsString().leftJustified(3, ' ', true) +
                                       t.FieldByName("TABL").AsString().leftJustified(3, ' ', true);
                // Rows that name a position already keep it; just the blank ones, which apply to
                // the whole table, are narrowed to norm.
                if (key != table || !field.AsString().trimmed().isEmpty())
                    return false;
                field.SetAsString(norm);
                return true;
            });
    }

    // The rate's first resource-part record: slot 1 "---" on a closed
    // resource, slot 2 a consumption of 0, slot 3 a malformed "1.5.2".
    {
        bool done = false;
        editRecords(path(schema::TableId::RPozC), [&](dbf::Table& t) {
            if (done || keyOf(t) != keyAt(p.rate))
                return false;
            done = true;
            dbf::Field& kod = t.FieldByName("KOD");
            dbf::Field& rash = t.FieldByName("RASH_6");
            QByteArray k = kod.AsString();
            QByteArray r = rash.AsString();
            const int w = rash.Size() / 6;
            if (k.size() >= 10)
                k[0] = CodePage::toOem(CodePage::fromOem(k.left(1)).toUpper()).at(0);
            kod.SetAsString(k);
            const auto setSlice = [&](int l, QByteArrayView text) {
                const QByteArray packed = packedSlice(text, w);
                // The packed text is exactly w bytes, so the replacement does not shift the slots
                // behind it. With w = 6 the third slot, l = 2, covers bytes 12 to 17.
                r.replace(l * w, w, packed);
            };
            setSlice(0, "---");
            setSlice(1, "0");
            setSlice(2, "1.5.2");
            rash.SetAsString(r);
            return true;
        });
    }
    if (p.zeroPrice >= 0) {
        editRecords(path(schema::TableId::ZPozC), [&](dbf::Table& t) {
            // A null pointer means the field group is left alone. The position belowRelease gets
            // both values, 10 against 12.5; zeroPrice and tinyPrice change just C5_R, and
            // noRelease just TN5_R.
            const QByteArray key = keyOf(t);
            const char* c5 = key == keyAt(p.zeroPrice)      ? "0"
                             : key == keyAt(p.belowRelease) ? "10"
                             : key == keyAt(p.tinyPrice)    ? "0.00000000005"
                                                            : nullptr;
            const char* tn5 = key == keyAt(p.belowRelease) ? "12.5" : key == keyAt(p.noRelease) ? "0" : nullptr;
            if (!c5 && !tn5)
                return false;
            for (int i = 0; i < t.FieldCount(); ++i) {
                dbf::Field& f = *t.Fields(i);
                if (c5 && f.FieldName().startsWith(u"C5_R"))
                    f.SetAsString(packedSlice(c5, f.Size()));
                if (tn5 && f.FieldName().startsWith(u"TN5_R"))
                    f.SetAsString(packedSlice(tn5, f.Size()));
            }
            return true;
        });
    }
    // Repeated price records: copies of the position's record appended.
    const auto repeat = [&](schema::TableId id, int position, int copies) {
        if (position < 0)
            return;
        dbf::Table t;
        const QString file = path(id);
        t.SetDatabaseName(QFileInfo(file).absolutePath());
        t.SetTableName(QFileInfo(file).fileName());
        t.Open();
        QList<QByteArray> values;
        // The search ends at the first matching record, whose raw field values are kept. Next
        // still runs once after the match, which does no harm because the values are already
        // copied.
        for (t.First(); !t.Eof() && values.isEmpty(); t.Next())
            if (keyOf(t) == keyAt(position))
                for (int i = 0; i < t.FieldCount(); ++i)
                    values << t.Fields(i)->AsString();
        for (int n = 0; n < copies && !values.isEmpty(); ++n) {
            t.Append();
            for (int i = 0; i < t.FieldCount(); ++i)
                t.Fields(i)->SetAsString(values[i]);
            t.Post();
        }
        t.Close();
    };
    // One copy makes two records of the labour resource; the two copies for the machine below make
    // three.
    repeat(schema::TableId::ZPozL, p.twice, 1);

    if (kind == 'G')
        plantContentsFaults(path(schema::TableId::NKnig), path(schema::TableId::NTabl), kind);
    repeat(schema::TableId::ZPozX, p.thrice, 2);

    // Has to come before plantRateFaults, because it deletes all rows but the first and would take
    // the added ranges with it.
    plantTechPartFaults(path(schema::TableId::TechT));
    plantRateFaults(baseFolder, plan, p);
    if (p.noPart >= 0)
        editRecords(path(schema::TableId::RPozC), [&](dbf::Table& t) {
            // All records with the key are deleted, as a part with more lines than the six slots
            // of one record needs several.
            if (keyOf(t) != keyAt(p.noPart))
                return false;
            t.Cancel();
            t.Delete();
            t.Prior();
            return false;
        });
    if (p.noDiesel >= 0)
        editRecords(path(schema::TableId::ZPozX), [&](dbf::Table& t) {
            if (keyOf(t) != keyAt(p.noDiesel))
                return false;
            for (int i = 0; i < t.FieldCount(); ++i)
                if (dbf::Field& f = *t.Fields(i); f.FieldName().startsWith(u"DT_X"))
                    f.SetAsString(packedSlice("0", f.Size()));
            return true;
        });
    if (p.noDirectCost >= 0) {
        editRecords(path(schema::TableId::ZPozE), [&](dbf::Table& t) {
            const QByteArray key = keyOf(t);
            if (key != keyAt(p.noDirectCost) && key != keyAt(p.smallMaterials))
                return false;
            const char* c5 = key == keyAt(p.noDirectCost) ? "0" : "0.01";
            for (int i = 0; i < t.FieldCount(); ++i) {
                dbf::Field& f = *t.Fields(i);
                const QString& name = f.FieldName();
                if (name.startsWith(u"C2_R"))
                    f.SetAsString(packedSlice("0", f.Size()));
                else if (name.startsWith(u"C3_R"))
                    f.SetAsString(packedSlice("", f.Size()));
                else if (name.startsWith(u"C5_R"))
                    f.SetAsString(packedSlice(c5, f.Size()));
            }
            return true;
        });
    }
}

} // namespace basegen

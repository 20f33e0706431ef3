/*
 * Finds the resources of the shown collection that no rate uses, in up to three passes. The first
 * walks all positions and notes the rates, the second lists the collection's resources, and the
 * third matches the code slots of the rates' parts to those resources. With a where-used index the
 * first pass marks used resources directly and the third is skipped. Keys are packed into small
 * fixed values so that the lookups need no allocation. What is left unmarked goes to the protocol,
 * which is shown once the tables are closed.
 */
#include "checks/CheckUseResurs.h"

#include "basefiles/ResursPartLayout.h"
#include "checks/CheckProtocol.h"
#include "collections/Protocols.h"
#include "core/WDbfFile.h"
#include "domain/PositionKey.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TNormRes.h"
#include "schema/Schema.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The type letter followed by three three-byte parts: 10 bytes for a one-byte letter, the most a
// ShortKey can hold.
QByteArray keyOf(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    return tip.toByteArray() + commondll::setDlina(sbor, 3) + commondll::setDlina(tabl, 3) +
           commondll::setDlina(poz, 3);
}

// The key with its type letter in lower case.
QByteArray lowerOf(const QByteArray& key)
{
    // The letter is a byte of the OEM code page, so it goes through Unicode to be lowered;
    // lowering the bytes directly would change ASCII letters only. The rest of the key is kept as
    // it is.
    return CodePage::toOem(CodePage::fromOem(key.left(1)).toLower()) + key.mid(1);
}

// A stored key or slot of at most 10 bytes as numbers with its length: the
// sets are looked up once a record and a slot without making a byte array.
struct ShortKey {
    quint64 head = 0;
    quint16 tail = 0;
    // The length takes part in the comparison, so a short key differs from a longer one that ends
    // in zero bytes.
    quint8 size = 0;
    bool operator==(const ShortKey&) const = default;
};
struct ShortKeyHash {
    size_t operator()(const ShortKey& k) const noexcept
    {
        // Length in the low byte, tail above it, mixed with the multiplied head. Two keys may
        // share a hash; the equality of all three fields decides.
        return std::hash<quint64>()(k.head * 0x9E3779B97F4A7C15ULL ^ (quint64(k.tail) << 8 | k.size));
    }
};
// The first 8 bytes go to head and the next 2 to tail. The buffer is zeroed first, so equal short
// inputs give equal numbers, and bytes beyond the tenth are dropped. The numbers depend on the
// machine's byte order and are good only for comparing in memory.
ShortKey shortKey(QByteArrayView bytes)
{
    char b[10] = {};
    const size_t n = size_t(std::min<qsizetype>(bytes.size(), 10));
    std::memcpy(b, bytes.data(), n);
    ShortKey k;
    std::memcpy(&k.head, b, 8);
    std::memcpy(&k.tail, b + 8, 2);
    k.size = quint8(n);
    return k;
}
// keyOf's bytes, made in place.
ShortKey shortKeyOf(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    char b[10];
    // Blanks first, then each part is copied over them, cut at 3 bytes. Parts "1", "2" and "15"
    // thus fill nine bytes as "1  2  15 " after the letter.
    std::memset(b, ' ', sizeof b);
    const qsizetype t = std::min<qsizetype>(tip.size(), 1);
    std::memcpy(b, tip.data(), size_t(t));
    qsizetype at = t;
    for (QByteArrayView part : {sbor, tabl, poz}) {
        std::memcpy(b + at, part.data(), size_t(std::min<qsizetype>(part.size(), 3)));
        at += 3;
    }
    // The fixed layout holds only for a letter of exactly one byte; any other length goes the
    // slower way through keyOf, so both functions agree.
    if (tip.size() != 1)
        return shortKey(keyOf(tip, sbor, tabl, poz));
    return shortKey(QByteArrayView(b, at));
}

// Takes either case, since an open slot has the letter in lower case. The whole text must be the
// one letter; an empty or longer one is no resource.
bool isResourceLetter(QByteArrayView tipOem)
{
    const QString t = CodePage::fromOem(tipOem).toLower();
    return t == u"с" || t == u"х" || t == u"з";
}

} // namespace

CheckEngine::Outcome CheckUseResurs(TForm1& form, Protocols* protocols)
{
    using Outcome = CheckEngine::Outcome;
    MainWindowState& state = PartOf<MainWindowState>(form);
    const SbornikState::tSbornik& sbornik = PartOf<SbornikState>(form).CurSbornik;
    // Only a set letter of another kind is refused here; an empty TIP goes on.
    if (!sbornik.TIP.isEmpty() && !isResourceLetter(sbornik.TIP)) {
        ui::messageBox(QStringLiteral("Сборник \"%1\" не содержит ресурсов: проверка использования ресурса "
                                      "выполняется для сборника ресурсов.")
                           .arg(sbornik.KodSbornika.trimmed()),
                       QStringLiteral("Проверка"), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return Outcome::Failed;
    }
    CheckProtocol protocol(state.ProtocolFile());
    {
        ui::BusyCursor busy;
        WDbfFile files;
        WDbfFile::TablePtr positions, collection, parts;
        const QString poz = state.Base.File(schema::TableId::OPoz).str();
        // Positions and collection are two handles on the same file: the range set on one must not
        // narrow the other's pass over all rates.
        if (!files.Open(positions, poz, 1) || !files.Open(collection, poz, 1) ||
            !files.Open(parts, state.Base.File(schema::TableId::RPozC).str(), 1))
            return Outcome::Failed;
        const QByteArray first = state.RowLetterFirst;
        // The where-used index stands for the pass over the parts while it
        // describes them (ten-byte slots only).
        const TNormRes* index = state.Install.TipNB == QStringLiteral("4") ? nullptr : CurrentNormRes(form);
        collection->SetIndexName(QStringLiteral("TSTPR_IND"));
        // The same pair as lower and upper bound keeps just the records of this one collection.
        collection->SetRange({sbornik.TIP, sbornik.SBOR}, {sbornik.TIP, sbornik.SBOR});

        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QStringLiteral("Проверка"), true);
        if (!protocol.OpenBare(QStringLiteral("Протокол проверки использования ресурса в расценках."))) {
            // Takes the progress window away before the box appears.
            progress.reset();
            protocol.ShowCannotCreate(state.ProgramTitle);
            return Outcome::Failed;
        }
        // The parts count towards the total only when they will be read.
        const qint64 total = positions->RecordCount() + (index ? 0 : parts->RecordCount()) + collection->RecordCount();
        progress->setRange(total);
        progress->setValue(0);
        ui::PercentPoll poll(*progress, total);
        qint64 done = 0;
        // Called once a record in every pass; it counts the record and returns false when the user
        // has stopped.
        const auto step = [&]() { return poll.Continue(done++); };
        const auto cancelled = [&protocol, &done, total] {
            // The step that found the stop has already counted its record, so one is taken off: a
            // stop at the fifth record reports 4.
            protocol.Cancelled(QStringLiteral("при просмотре записей"), done - 1, total);
            protocol.Close();
            return Outcome::Cancelled;
        };

        // The rates: first rows of every position outside the resource collections.
        std::unordered_set<ShortKey, ShortKeyHash> rates;
        // One flag for each resource number of the index, all 0 at first; empty when there is no
        // index.
        std::vector<char> usedByRate(index ? size_t(index->Resources()) : 0); // by the index's number
        {
            dbf::Field& rost = positions->FieldByName("ROST");
            dbf::Field& tip = positions->FieldByName("TIP");
            dbf::Field& sbor = positions->FieldByName("SBOR");
            dbf::Field& tabl = positions->FieldByName("TABL");
            dbf::Field& pos = positions->FieldByName("POZ");
            for (positions->First(); !positions->Eof(); positions->Next()) {
                if (!step())
                    return cancelled();
                // Skips continuation rows and the resources themselves, so what one resource's
                // part names does not count as use.
                if (rost.Bytes() != QByteArrayView(first) || isResourceLetter(tip.Bytes()))
                    continue;
                if (index)
                    for (const quint32 r :
                         index->RateResources(PositionKey(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), pos.Bytes())))
                        usedByRate[r] = 1;
                else
                    rates.insert(shortKeyOf(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), pos.Bytes()));
            }
        }
        // The resources of the collection, with their keys as a slot names
        // them closed and open.
        struct Resource {
            QString kod;
            bool used = false;
        };
        std::vector<Resource> resources;
        // One slot key can lead to several resources, as when two records have the same key; a
        // match then marks them all.
        std::unordered_map<ShortKey, std::vector<size_t>, ShortKeyHash> bySlot;
        {
            const TForm1KodNormativa codes(form);
            dbf::Field& rost = collection->FieldByName("ROST");
            dbf::Field& tip = collection->FieldByName("TIP");
            dbf::Field& sbor = collection->FieldByName("SBOR");
            dbf::Field& tabl = collection->FieldByName("TABL");
            dbf::Field& pos = collection->FieldByName("POZ");
            for (collection->First(); !collection->Eof(); collection->Next()) {
                if (!step())
                    return cancelled();
                if (rost.Bytes() != QByteArrayView(first))
                    continue;
                const QString kod =
                    codes.MakeKodNormativa(PositionKey(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), pos.Bytes()));
                if (kod.isEmpty())
                    continue;
                if (index) {
                    // A negative number means the index does not know the resource, which then
                    // counts as unused. The number must be tested before it is used as a
                    // subscript.
                    const qsizetype r =
                        index->ResourceNumber(PositionKey(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), pos.Bytes()));
                    resources.push_back({kod, r >= 0 && usedByRate[size_t(r)]});
                    continue;
                }
                const QByteArray key = keyOf(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), pos.Bytes());
                // The current size is the position the resource will get when it is appended
                // below, so both registrations must come before that push.
                bySlot[shortKey(key)].push_back(resources.size());
                const QByteArray lower = lowerOf(key);
                // A letter already in lower case gives the same key, which is not registered
                // twice.
                if (lower != key)
                    bySlot[shortKey(lower)].push_back(resources.size());
                resources.push_back({kod});
            }
        }
        // Every code slot of the rates' resource parts marks its resource.
        if (!index) {
            // A file with the field RASH_1 has one code slot a record; otherwise KOD holds six.
            const int count = parts->FindField("RASH_1") ? 1 : 6;
            const int width = state.Install.TipNB == QStringLiteral("4") ? 4 : 10;
            dbf::Field& tip = parts->FieldByName("TIP");
            dbf::Field& sbor = parts->FieldByName("SBOR");
            dbf::Field& tabl = parts->FieldByName("TABL");
            dbf::Field& pos = parts->FieldByName("POZ");
            dbf::Field& kod = parts->FieldByName("KOD");
            QByteArray padded;
            for (parts->First(); !parts->Eof(); parts->Next()) {
                if (!step())
                    return cancelled();
                // This lookup is what leaves out the parts of machines and other resources: only
                // keys gathered in the first pass are in the set.
                if (!rates.contains(shortKeyOf(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), pos.Bytes())))
                    continue;
                for (int i = 0; i < count; ++i) {
                    const auto found =
                        bySlot.find(shortKey(ResursPartLayout::SliceView(kod.Bytes(), i, width, padded)));
                    // A slot that matches nothing is passed over, as when it names a resource of
                    // another collection.
                    if (found != bySlot.end())
                        for (size_t r : found->second)
                            resources[r].used = true;
                }
            }
        }
        // The lines come in the order of the collection's index, as the resources were appended.
        for (const Resource& r : resources)
            if (!r.used)
                protocol.Line(QStringLiteral("Ресурс %1: не используется ни в одном сборнике.").arg(r.kod));
        protocol.Close();
    }
    return CheckEngine::Show(protocol, protocols);
}

#include "checks/CheckUseResurs.h"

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
#include "schema/Schema.h"

#include <QSet>

#include <memory>

namespace {

QByteArray keyOf(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    return tip.toByteArray() + commondll::setDlina(sbor, 3) + commondll::setDlina(tabl, 3) +
           commondll::setDlina(poz, 3);
}

// The key with its type letter in lower case.
QByteArray lowerOf(const QByteArray& key)
{
    return CodePage::toOem(CodePage::fromOem(key.left(1)).toLower()) + key.mid(1);
}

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
    CheckProtocol protocol(state.ProtocolFile());
    {
        ui::BusyCursor busy;
        WDbfFile files;
        WDbfFile::TablePtr positions, collection, parts;
        const QString poz = state.Base.File(schema::TableId::OPoz).str();
        if (!files.Open(positions, poz, 1) || !files.Open(collection, poz, 1) ||
            !files.Open(parts, state.Base.File(schema::TableId::RPozC).str(), 1))
            return Outcome::Failed;
        const QByteArray first = state.RowLetterFirst;
        collection->SetIndexName(QStringLiteral("TSTPR_IND"));
        collection->SetRange({sbornik.TIP, sbornik.SBOR}, {sbornik.TIP, sbornik.SBOR});

        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QStringLiteral("Проверка"), true);
        if (!protocol.OpenBare(QStringLiteral("Протокол проверки использования ресурса в расценках."))) {
            progress.reset();
            protocol.ShowCannotCreate(state.ProgramTitle);
            return Outcome::Failed;
        }
        const qint64 total = positions->RecordCount() + parts->RecordCount() + collection->RecordCount();
        progress->setRange(total);
        progress->setValue(0);
        ui::PercentPoll poll(*progress, total);
        qint64 done = 0;
        const auto step = [&]() { return poll.Continue(done++); };
        const auto cancelled = [&protocol] {
            protocol.Close();
            return Outcome::Cancelled;
        };

        // The rates: first rows of every position outside the resource collections.
        QSet<QByteArray> rates;
        {
            dbf::Field& rost = positions->FieldByName("ROST");
            dbf::Field& tip = positions->FieldByName("TIP");
            dbf::Field& sbor = positions->FieldByName("SBOR");
            dbf::Field& tabl = positions->FieldByName("TABL");
            dbf::Field& pos = positions->FieldByName("POZ");
            for (positions->First(); !positions->Eof(); positions->Next()) {
                if (!step())
                    return cancelled();
                if (rost.Bytes() == QByteArrayView(first) && !isResourceLetter(tip.Bytes()))
                    rates.insert(keyOf(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), pos.Bytes()));
            }
        }
        // Every code slot of the rates' resource parts.
        QSet<QByteArray> used;
        {
            const int count = parts->FindField("RASH_1") ? 1 : 6;
            const int width = state.Install.TipNB == QStringLiteral("4") ? 4 : 10;
            dbf::Field& tip = parts->FieldByName("TIP");
            dbf::Field& sbor = parts->FieldByName("SBOR");
            dbf::Field& tabl = parts->FieldByName("TABL");
            dbf::Field& pos = parts->FieldByName("POZ");
            dbf::Field& kod = parts->FieldByName("KOD");
            for (parts->First(); !parts->Eof(); parts->Next()) {
                if (!step())
                    return cancelled();
                if (!rates.contains(keyOf(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), pos.Bytes())))
                    continue;
                const QByteArray stored = commondll::setDlina(kod.Bytes(), count * width);
                for (int i = 0; i < count; ++i)
                    used.insert(stored.mid(i * width, width));
            }
        }
        // The resources of the collection.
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
            const QByteArray key = keyOf(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), pos.Bytes());
            if (used.contains(key) || used.contains(lowerOf(key)))
                continue;
            protocol.Line(QStringLiteral("Ресурс %1: не используется ни в одном сборнике.").arg(kod));
        }
        protocol.Close();
    }
    return CheckEngine::Show(protocol, protocols);
}

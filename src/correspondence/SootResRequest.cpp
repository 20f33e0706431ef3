/*
 * Copies listed source positions into the open base and marks them there, as one command. Add
 * opens the source base, and for a key found in it calls `paste`, sets STATUS on the base row of
 * the inserted key and collects the source key; afterwards one pass over the list file deletes the
 * collected rows. A key is collected as the last step, so an earlier failure leaves its row
 * listed. Holds makes the same base-row lookup without writing.
 */
#include "correspondence/SootResRequest.h"

#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "correspondence/SootResProtocol.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"
#include "undo/RunCommand.h"

#include <QFileInfo>

#include <set>

const QString SootResRequest::kCaption = QStringLiteral("Добавить ресурс в НБ как заявочный");

QList<PositionKey> SootResRequest::Add(const SecondBase& sourceBase, const QList<PositionKey>& keys, const Paste& paste)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    WNormBase source(m_form);
    source.SetPath(sourceBase.base.PathNB, sourceBase.base.TipNB, sourceBase.base.PathDop);
    source.SetRayon(sourceBase.rayon.RAYON, sourceBase.rayon.RAYON_X, sourceBase.rayon.POYAS, QString());
    if (!source.Open())
        return {};
    // From here on the source base is closed on each way out, also when `paste` or the command
    // throws.
    struct BaseCloser {
        WNormBase& b;
        ~BaseCloser() { b.Close(); }
    } closeSource{source};

    const QString listPath = SootResProtocol::TablePath(state.Base.BaseFolder().str());
    dbf::setWorkFile(listPath);
    // The fifth part of the TSTPR_IND key; with it the search lands on the base row of a position.
    const QByteArray baseRow = CodePage::toOem(u"А");
    QList<PositionKey> done;
    std::set<QByteArray> listed; // the list rows to remove
    const bool ran = RunCommand(m_form, kCaption, [&] {
        done.clear();
        listed.clear();
        for (const PositionKey& key : keys) {
            if (!source.FindPoz(key))
                continue;
            PositionKey inserted = key;
            if (!paste(source.GetCopyNorma(), inserted))
                continue;
            // Opened after the paste and closed before the next key, so this handle is not held
            // while `paste` runs.
            WDbfFile::TablePtr positions;
            OpenBase::Options opts;
            opts.index = QStringLiteral("TSTPR_IND");
            if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), opts))
                continue;
            const bool found = positions->FindKey({inserted.tip, inserted.sbor, inserted.tabl, inserted.poz, baseRow});
            if (found) {
                positions->Edit();
                positions->FieldByName("STATUS").SetAsString(CodePage::toOem(u"З"));
                positions->Post();
            }
            WDbfFile().Close(positions);
            if (!found)
                continue;
            done << inserted;
            // The source's key, not the inserted one: the list row carries it even when the user
            // typed another code.
            listed.insert(key.Position().Stored());
        }
        // With no list file the copies still stand.
        if (!listed.empty() && QFileInfo::exists(listPath)) {
            dbf::Table list;
            list.SetTableName(listPath);
            list.Open();
            // A delete moves on to the next record: the next one is not skipped.
            for (list.First(); !list.Eof();)
                if (listed.count(
                        PositionKey::StoredOf(list.FieldByName("TIP").Bytes(), list.FieldByName("SBOR").Bytes(),
                                              list.FieldByName("TABL").Bytes(), list.FieldByName("POZ").Bytes())))
                    list.Delete();
                else
                    list.Next();
            list.Close();
        }
    });
    // `done` may already hold keys when the command fails, so it is dropped then.
    return ran ? done : QList<PositionKey>();
}

bool SootResRequest::Holds(TForm1& form, const PositionKey& key)
{
    WDbfFile::TablePtr positions;
    OpenBase::Options opts;
    opts.index = QStringLiteral("TSTPR_IND");
    if (!OpenBase::OpenFile(positions, PartOf<MainWindowState>(form).Base.File(schema::TableId::OPoz).str(), opts))
        return false;
    const bool found = positions->FindKey({key.tip, key.sbor, key.tabl, key.poz, CodePage::toOem(u"А")});
    WDbfFile().Close(positions);
    return found;
}

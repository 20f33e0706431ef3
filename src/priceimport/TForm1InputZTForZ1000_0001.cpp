#include "priceimport/TForm1InputZTForZ1000_0001.h"

#include "calculation/TableBookmarkScope.h"
#include "collections/Protocols.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/NormaPricing.h"
#include "edits/TForm1RabochieRazryad.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/TForm1.h"
#include "ground/TForm1Settings.h"
#include "openbase/TForm1User.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1Texts.h"
#include "priceimport/MachinistLabour.h"
#include "priceimport/ResursPartRows.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

const QString TForm1InputZTForZ1000_0001::kTekSbornikCaption = QStringLiteral("Для текущего сборника");
const QString TForm1InputZTForZ1000_0001::kAllNBCaption = QStringLiteral("Для всей нормативной базы");
const QString TForm1InputZTForZ1000_0001::kTekSbornikQuestion =
    QStringLiteral("Внести расчетные значения затрат труда машинистов в З1000-0001 для текущего сборника?");
const QString TForm1InputZTForZ1000_0001::kAllNBQuestion =
    QStringLiteral("Внести расчетные значения затрат труда машинистов в З1000-0001 для всей нормативной базы?");
const QString TForm1InputZTForZ1000_0001::kHeading =
    QStringLiteral("Протокол внесения расчетных значений затрат труда машинистов в З1000-0001");

int TForm1InputZTForZ1000_0001::InputZTForZ1000_0001ForTekSbornikItem1Click()
{
    return run(kTekSbornikCaption, kTekSbornikQuestion, true);
}

int TForm1InputZTForZ1000_0001::InputZTForZ1000_0001AllNBItem1Click()
{
    return run(kAllNBCaption, kAllNBQuestion, false);
}

std::vector<PositionKey> TForm1InputZTForZ1000_0001::ViewKeys() const
{
    std::vector<PositionKey> keys;
    dbf::Table* t = m_form.O_POZ_Table.get();
    if (!t || !t->Active())
        return keys;
    const TableBookmarkScope keep(t);
    const dbf::Field& tip = t->FieldByName("TIP");
    const dbf::Field& sbor = t->FieldByName("SBOR");
    const dbf::Field& tabl = t->FieldByName("TABL");
    const dbf::Field& poz = t->FieldByName("POZ");
    for (t->First(); !t->Eof(); t->Next())
        keys.emplace_back(tip.AsString(), KeyPart3(sbor.AsString()), KeyPart3(tabl.AsString()),
                          KeyPart3(poz.AsString()));
    return keys;
}

std::vector<PositionKey> TForm1InputZTForZ1000_0001::AllKeys(dbf::Table& positions, const QByteArray& first)
{
    std::vector<PositionKey> keys;
    const dbf::Field& tip = positions.FieldByName("TIP");
    const dbf::Field& sbor = positions.FieldByName("SBOR");
    const dbf::Field& tabl = positions.FieldByName("TABL");
    const dbf::Field& poz = positions.FieldByName("POZ");
    const dbf::Field& rost = positions.FieldByName("ROST");
    for (positions.First(); !positions.Eof(); positions.Next())
        if (rost.AsString() == first)
            keys.emplace_back(tip.AsString(), KeyPart3(sbor.AsString()), KeyPart3(tabl.AsString()),
                              KeyPart3(poz.AsString()));
    return keys;
}

int TForm1InputZTForZ1000_0001::run(const QString& caption, const QString& question, bool tekSbornik)
{
    TForm1& f = m_form;
    m_changed = 0;
    if (!f.Base.HasFolders())
        return -1;
    if (ui::messageBox(question, ui::applicationTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return -1;
    WDbfFile::TablePtr positions;
    OpenBase::Options options;
    options.index = QStringLiteral("TSTPR_IND");
    if (!OpenBase::OpenFile(positions, f.Base.File(schema::TableId::OPoz).str(), options))
        return -1;
    ResursPartRows rows(f);
    if (!rows.Open())
        return -1;
    const std::vector<PositionKey> keys = tekSbornik ? ViewKeys() : AllKeys(*positions, f.RowLetterFirst);

    const QString path = f.ProtocolFile();
    QDir().mkpath(QFileInfo(path).path());
    QFile protocol(path);
    if (!protocol.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ui::cursor().reset();
        ui::messageBox(QStringLiteral("Ошибка при создании файла: ") + QDir::toNativeSeparators(path),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return -1;
    }
    protocol.write(CodePage::toAnsi(kHeading) + "\r\n\r\n");

    int lines = 0;
    int result = 0;
    {
        ui::BusyCursor busy;
        std::unique_ptr<ui::Feedback> feedback = ui::progress().begin(caption);
        const CommandSpan span(f, caption);
        result = InputZTForZ1000_0001(keys, *positions, rows, *feedback, protocol, lines, caption);
    }
    protocol.close();
    if (m_changed > 0)
        ++f.ChangeCount;
    if (result < 0)
        return -1;
    if (result == 0)
        return m_changed;
    if (Protocols* protocols = f.Ports.Find<Protocols>()) {
        if (lines == 0)
            protocols->ShowProtocolFile();
        else
            protocols->ViewProtocolFile(path);
    }
    return m_changed;
}

int TForm1InputZTForZ1000_0001::InputZTForZ1000_0001(const std::vector<PositionKey>& keys, dbf::Table& positions,
                                                     ResursPartRows& rows, ui::Feedback& feedback, QIODevice& protocol,
                                                     int& lines, const QString& caption, int chunk)
{
    TForm1& f = m_form;
    m_changed = 0;
    NormaPricing* pricing = f.Ports.Find<NormaPricing>();
    if (!pricing)
        return 1;
    const NormaPricing::ZtmOfRows ztm = pricing->MachinistLabour();
    const MachinistLabour labour = MachinistLabour::Of(f);
    WZamenaResurs history(f.Base, f.CommonDll.get());
    history.UserName = TForm1User(f, m_view).GetUserName();
    history.Email = TForm1Settings(f.IniFileName).ReadUser().Email;
    TForm1ResursWriter writer(f, m_view);
    TForm1RabochieRazryad remover(f, m_view);
    const TForm1KodNormativa codes(f);
    auto standOn = [&](const PositionKey& key) { return positions.FindKey({key.tip, key.sbor, key.tabl, key.poz}); };

    // One rate brought in line; the protocol lines of its changes.
    auto rateInLine = [&](const PositionKey& key, QStringList& found) {
        if (!WResurs::IsKodGroupE(CodePage::fromOem(key.tip)))
            return;
        const QString kod = codes.MakeKodNormativa(key);
        if (kod.isEmpty())
            return;
        const std::vector<TForm1::RV> rate = rows.Read(key, true);
        const long double y = TForm1Texts::RoundTo(WString::StrToFloat(ztm(rate, kod).trimmed()), 2);
        const QString t = TForm1Texts::TrimZeros(WString::FloatToStr(y));
        const qsizetype before = found.size();
        bool present = false;
        for (const TForm1::RV& row : rate) {
            if (!MachinistLabour::Is(row))
                continue;
            present = true;
            const QList<QByteArray> resurs = {row.TIP, row.SBOR, row.TABL, row.POZ};
            if (std::fabs(y) < 1e-10L) {
                if (standOn(key)) {
                    remover.DeleteResursFromNorma(positions, resurs, false);
                    found << QStringLiteral("Расценка %1: удален ресурс З1000-0001.").arg(kod);
                }
                break;
            }
            if (std::fabs(row.Rashod - y) < 1e-10L)
                continue;
            writer.WriteRashResursaAt(key, resurs, t, row.Row);
            found << QStringLiteral("Расценка %1: ресурс З1000-0001 расход %2 заменен на %3.")
                         .arg(kod, TForm1Texts::TrimZeros(row.RashodText), t);
            const PositionKey r(row.TIP, row.SBOR, row.TABL, row.POZ);
            history.AddZamenaResursEx(key, r, row.RashodText, r, t);
        }
        if (!present && y != 0 && labour.inBase && standOn(key)) {
            TForm1ResursWriter::NewResurs r;
            r.key = labour.key;
            r.rash = t;
            r.kei = labour.kei;
            QByteArray idRes;
            writer.WriteResursParty(positions, r, idRes);
            found << QStringLiteral("Расценка %1: ресурс З1000-0001 добавлен с расходом %2.").arg(kod, t);
        }
        if (found.size() > before)
            ++m_changed;
    };

    const qint64 count = qint64(keys.size());
    feedback.setRange(count);
    qint64 shown = -1, i = 0;
    int result = 1;
    while (result == 1 && i < count) {
        QStringList found;
        int changed = 0;
        // Rates are brought in line whole, `chunk` a guard: the locks and
        // before-images a guard holds stay bounded on a large base.
        const bool ok = TWriteGuard::Run(caption, [&] {
            const int from = m_changed;
            for (int done = 0; done < chunk && i < count; ++done, ++i) {
                const qint64 percent = i * 100 / count;
                if (percent > shown) {
                    shown = percent;
                    if (feedback.isCanceled()) {
                        result = 0;
                        break;
                    }
                    feedback.setValue(i);
                }
                rateInLine(keys[size_t(i)], found);
            }
            changed = m_changed - from;
        });
        if (!ok) {
            m_changed -= changed;
            return -1;
        }
        for (const QString& line : found)
            protocol.write(CodePage::toAnsi(QString::number(++lines) + QStringLiteral(": ") + line) + "\r\n");
    }
    if (result == 1)
        feedback.setValue(count);
    return result;
}

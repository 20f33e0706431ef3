/*
 * Compares the transport costs of the open base with those of a second base, material by material,
 * and writes each finding to a numbered protocol. Dialogs come first, then the keys of the
 * materials are collected, the second base is opened and the protocol is created; only then does
 * the comparing loop run. Each key is read twice, once through the region reader into a local
 * record and once through the second base. The variant chosen by the menu item decides how two
 * nonzero costs are measured against each other.
 */
#include "transport/TForm1CheckTranspRashod.h"
#include "ground/PositionRecords.h"

#include "basefiles/TForm1Normativ.h"
#include "collections/Protocols.h"
#include "core/NumberText.h"
#include "core/TypedNumber.h"
#include "core/WDbfFile.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PercentSteps.h"
#include "regions/ProtocolFile.h"
#include "regions/TrCalcIds.h"
#include "schema/Schema.h"
#include "secondbase/SecondBase.h"
#include "secondbase/WNormBase.h"
#include "transport/TransportDialogPort.h"

#include <QFile>

#include <vector>

const QString TForm1CheckTranspRashod::kHeading =
    QStringLiteral("Протокол проверки составных показателей цен транспортных расходов");

namespace {

// Costs and prices are computed numbers, so anything up to this bound is treated as zero instead
// of being compared with 0 exactly.
constexpr long double kZero = 1e-10L;

// A threshold as AskPercent took it.
long double threshold(const QString& text)
{
    return NumberText::readFloatPrefix(QStringView(text).trimmed());
}

QString money(long double value)
{
    return QString::asprintf("%.2f", double(value));
}

} // namespace

bool TForm1CheckTranspRashod::AskPercent(const QString& name, QString& text)
{
    return AskTypedNumber(QStringLiteral("Ввод значения"), name + u':', text,
                          TypedNumber{.field = name, .negative = true})
        .has_value();
}

int TForm1CheckTranspRashod::CheckTranspRashodTwoNB(int variant, TransportDialogPort& dialogs, Protocols* protocols)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    RegionState& regions = PartOf<RegionState>(f);
    SecondBase second = SecondBase::Read(state.IniFileName);
    if (!dialogs.runSelectSecondBase(second))
        return -1;
    second.Write(state.IniFileName);

    // Both limits start at 100. For variants 1 and 2 that is the ratio of equal costs, so any
    // difference passes the limit; for variant 0 it means a cost that differs by more than the
    // whole of the other.
    QString trText = QStringLiteral("100"), c1Text = QStringLiteral("100");
    if (!AskPercent(QStringLiteral("Процент расхождения ТР"), trText))
        return -1;
    // Only variant 2 compares prices, so only it asks for the second limit.
    if (variant == 2 && !AskPercent(QStringLiteral("Процент расхождения С1"), c1Text))
        return -1;
    const long double pTr = threshold(trText), pC1 = threshold(c1Text);

    // The main rows of the materials, in record order.
    std::vector<PositionKey> materials;
    // The keys are copied out and the table is released with this block, before the second base is
    // opened. The field references are taken once and show the values of whichever record is
    // current.
    try {
        ui::BusyCursor busy;
        auto t = OpenPlainTable(state.Base.File(schema::TableId::OPoz).str());
        const QByteArray tip = CodePage::toOem(u"С");
        const dbf::Field& fTip = t->FieldByName(u"TIP");
        const dbf::Field& fRost = t->FieldByName(u"ROST");
        const dbf::Field& fSbor = t->FieldByName(u"SBOR");
        const dbf::Field& fTabl = t->FieldByName(u"TABL");
        const dbf::Field& fPoz = t->FieldByName(u"POZ");
        for (t->First(); !t->Eof(); t->Next())
            if (fTip.Bytes() == tip && fRost.Bytes() == state.RowLetterFirst)
                materials.push_back({fTip.Bytes(), fSbor.Bytes(), fTabl.Bytes(), fPoz.Bytes()});
    } catch (const dbf::DbfError& e) {
        ui::messageBox(WDbfFile::FailureText(e), state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return -1;
    }

    // Path and region are set before Open. A failure here returns before the protocol is created,
    // so an earlier protocol is still there.
    WNormBase other(f);
    other.SetPath(second.base.PathNB, second.base.TipNB, second.base.PathDop);
    other.SetRayon(second.rayon.RAYON, second.rayon.RAYON_X, second.rayon.POYAS, QString());
    if (!other.Open())
        return -1;

    const QString path = state.ProtocolFile();
    QFile protocol(path);
    if (!NewProtocolFile(protocol, kHeading, false)) {
        ui::messageBox(QStringLiteral("Ошибка при создании файла: ") + path, state.ProgramTitle, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return -1;
    }
    const auto write = [&protocol](const QString& text) { protocol.write(CodePage::toAnsi(text)); };
    write(QStringLiteral("текущей НБ ") + state.Install.NameNB.trimmed() + QStringLiteral(" район ") +
          regions.CurRayon.KOD_RAYON + QStringLiteral(": ") + regions.CurRayon.Naim + QStringLiteral("\r\n") +
          QStringLiteral("по исходной НБ ") + second.base.NameNB.trimmed() + QStringLiteral(" район ") +
          second.rayon.KOD_RAYON + QStringLiteral(": ") + second.rayon.Naim + QStringLiteral("\r\n") +
          QStringLiteral("с процентом расхождения цен: ") + trText + QStringLiteral("%\r\n\r\n"));

    int number = 0;
    // Numbers the findings from 1; the last number is also the result of the check and decides
    // below how the protocol is shown.
    const auto finding = [&](const QString& text) {
        write(QString::number(++number) + QStringLiteral(": ") + text + QStringLiteral("\r\n"));
    };
    PositionRecords::stNormativRead own;
    // The reader fills own, so each ReadNormativ overwrites the values of the material before;
    // whatever is needed must be taken from own before the next turn.
    TForm1Normativ reader(f, own);
    const TForm1KodNormativa codes(f);
    const qint64 n = qint64(materials.size());
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString());
    progress->setRange(n);
    ui::PercentSteps steps(*progress, n);
    bool cancelled = false;
    for (qint64 i = 0; i < n; ++i) {
        // A false answer is the user's cancel. The loop is left by break so that the protocol and
        // the second base are still closed below.
        if (!steps.at(i)) {
            cancelled = true;
            break;
        }
        const PositionKey& key = materials[size_t(i)];
        const QString kod = codes.MakeKodNormativa(key);
        reader.ReadNormativ(key, true);
        const long double c = own.Values[6];
        const long double l = own.Normativ.Material.TR_R;
        // A material without a price in the current region is passed over before the second base
        // is searched, so it gives no finding even if that base lacks it.
        if (c <= kZero)
            continue;
        // FindPoz selects the material in the second base; GetNormativ and GetCenaPoz below read
        // the one it found.
        if (!other.FindPoz(key)) {
            finding(QStringLiteral("Ресурс %1 текущей базы не найден в исходной базе").arg(kod));
            continue;
        }
        const long double h = other.GetNormativ().Material.TR_R;
        // A cost present on one side only has no percentage, so these two cases get messages of
        // their own, whatever the limit.
        if (l < kZero && h > kZero) {
            finding(QStringLiteral("У ресурса %1 транспортные расходы равны 0 при ненулевых в исходной НБ.").arg(kod));
            continue;
        }
        if (l > kZero && h < kZero) {
            finding(QStringLiteral("У ресурса %1 транспортные расходы в исходной НБ равны 0.").arg(kod));
            continue;
        }
        // Two zero costs agree and give no finding. Past this line both costs are above kZero,
        // which the divisions below rely on.
        if (!(l > kZero && h > kZero))
            continue;
        if (variant == 0) {
            // The difference is measured against the second base: with h = 100 and l = 120 or l =
            // 80 it is 20 percent. It must exceed the limit; an equal value is not reported.
            const long double d = (l > h ? l - h : h - l) * 100 / h;
            if (d > pTr)
                finding(
                    QStringLiteral("У ресурса %1 транспортные расходы исходной НБ %2 и текущей НБ %3 отличаются на %4%")
                        .arg(kod, money(h), money(l), money(d)));
            continue;
        }
        const bool sourceLarger = h >= l;
        // The larger cost as a percentage of the smaller, so it never falls below 100: h = 150 and
        // l = 100 give 150, and so do h = 100 and l = 150.
        const long double r = sourceLarger ? h * 100 / l : l * 100 / h;
        if (r <= pTr)
            continue;
        // The price of the second base is read only for materials whose costs already differ
        // enough.
        if (variant == 2) {
            WNormBase::CenaArray values;
            ClearCenaValues(values);
            long double nr = 0, sp = 0;
            QString t1, t2, t3, t4;
            other.GetCenaPoz(values, nr, sp, t1, t2, t3, t4);
            const long double s = values[WNormBase::kCena1];
            // The same ratio for the prices, larger to smaller: c = 200 and s = 210 give 105,
            // close for a limit of 105 or more. A zero s is tested before it would become the
            // divisor and counts as close; c is above zero since the test at the top of the loop.
            const bool close = s >= c ? s * 100 / c <= pC1 : (s <= kZero || c * 100 / s <= pC1);
            if (!close)
                continue;
        }
        finding(sourceLarger ? QStringLiteral("У ресурса %1 транспортные расходы исходной НБ больше текущей НБ на %2%")
                                   .arg(kod, money(r))
                             : QStringLiteral("У ресурса %1 транспортные расходы текущей НБ больше исходной НБ на %2%")
                                   .arg(kod, money(r)));
    }
    protocol.close();
    other.Close();
    // The progress display is taken down before the protocol is shown.
    progress.reset();
    if (cancelled)
        return -1;
    if (protocols) {
        if (number > 0)
            protocols->ViewProtocolFile(path);
        else
            protocols->ShowProtocolFile();
    }
    return number;
}

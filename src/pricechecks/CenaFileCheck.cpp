/*
 * Walks the chosen price files record by record and writes a protocol line for each finding.
 * CheckCenaFiles asks for the files and options, opens the protocol and hands over to CheckFiles,
 * which calls checkFile for each ticked table; CheckFile reaches the same walk by file name. The
 * walk first filters a record by position status and material code, then tests it according to the
 * kind. Its Walk result decides whether the file counts as one with findings or the whole run
 * stops. The protocol must be open before either walk method is called.
 */
#include "pricechecks/CenaFileCheck.h"

#include "basefiles/TForm1Normativ.h"
#include "checks/CheckProtocol.h"
#include "collections/Protocols.h"
#include "core/CStr.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/WDbfFile.h"
#include "core/WEdIzm.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/ViewDialogPort.h"
#include "schema/Schema.h"
#include "transport/KtrTarif.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const QString kSection = QStringLiteral("SravnitCena");
// The order is shared with the value arrays in Read and Write, which pair up with the keys by
// index; a new setting goes into the same place in all three.
const char* const kKeys[] = {"bUsedKorzina", "bUsedZayavka", "bUsedCxxx_9xxx"};
// The reader's first and second prices (-1 absent) and TRUD_4.
constexpr size_t kFirstPrice = 6;
constexpr size_t kSecondPrice = 7;
constexpr size_t kTrud4 = 9;
constexpr long double kZero = 1e-10L;

// TIP, SBOR, TABL and POZ of the record as stored.
QByteArray storedKey(const dbf::Field& tip, const dbf::Field& sbor, const dbf::Field& tabl, const dbf::Field& poz)
{
    // The bytes are joined without conversion, so that keys gathered through one handle of the
    // file equal those looked up through the other.
    QByteArray key;
    for (const dbf::Field* part : {&tip, &sbor, &tabl, &poz})
        key.append(part->Bytes());
    return key;
}

// The labelled values kind 29 tests in a price file's record, in order; a
// value whose field the file does not have for the region is left out.
struct Labelled {
    const char* label;
    long double value;
};
// Expects the file name in lower case and returns the values in the order their lines are to
// appear. The slot behind a label depends on the file: C1 is v[0] in z_poz_u.dbf, v[6] in
// z_poz_l.dbf and v[2] in z_poz_x.dbf. An unknown name gives an empty list, so kind 29 finds
// nothing there.
std::vector<Labelled> valuesOf(const QString& file, const PositionRecords::stNormativRead& read, bool releasePrice,
                               bool hasC5pr)
{
    const std::array<long double, 10>& v = read.Values;
    const PositionRecords::stNormativ& n = read.Normativ;
    const PositionRecords::stNormativ::stEdRaszenka& r = n.EdRaszenka;
    const PositionRecords::stNormativ::stMashine& m = n.Mashine;
    if (file == u"z_poz_e.dbf" || file == u"z_poz_z.dbf") {
        std::vector<Labelled> out{{"C2", v[1]}, {"C3", v[2]}, {"C4", v[3]}, {"C5", v[4]}};
        if (hasC5pr)
            out.push_back({"C5 прочие", v[5]});
        return out;
    }
    if (file == u"z_poz_u.dbf")
        return {{"C1", v[0]},
                {"C2", v[1]},
                {"C3", v[2]},
                {"C4", v[3]},
                {"C5", v[4]},
                {"НР", r.NR_R},
                {"СП", r.SP_R},
                {"Прочие", r.PR_R},
                {"Оборуд.", r.OBORUD_R},
                {"C1 без оборуд.", r.C1NOOB_R}};
    if (file == u"z_poz_t.dbf")
        return {{"C2", v[1]}, {"C3", v[2]}, {"C4", v[3]}, {"C5", v[4]}, {"НР", r.NR_R}, {"СП", r.SP_R}};
    if (file == u"z_poz_l.dbf")
        return {{"C1", v[6]}};
    if (file == u"z_poz_m.dbf" || file == u"z_poz_c.dbf") {
        std::vector<Labelled> out{{"C1", v[4]}};
        // An absent price is read as -1 and would be reported as below zero, so C2 is listed only
        // where the base has a release price.
        if (releasePrice)
            out.push_back({"C2", v[3]});
        if (file == u"z_poz_c.dbf") {
            out.push_back({"ТР", n.Material.TR_R});
            out.push_back({"ЗСР", n.Material.STORE_R});
        }
        return out;
    }
    if (file == u"z_poz_x.dbf")
        return {{"C1", v[2]},
                {"C2", v[3]},
                {"Амортизация", m.AMORT_X},
                {"Ремонт и ТО", m.RTO_X},
                {"Замена БЧ", m.ZAMENA_X},
                {"Смаз. материалы", m.SMAZKA_X},
                {"Перебазировка", m.ZPB_X},
                {"Бензин", m.BENZ.X},
                {"Диз. топливо", m.DT.X},
                {"Электроэнергия", m.ELECT.X},
                {"Сжатый воздух", m.AIR.X},
                {"Гидр. жидкость", m.HYDRA.X},
                {"НР", m.NR_X},
                {"СП", m.SP_X}};
    if (file == u"z_poz_g.dbf" || file == u"z_poz_p.dbf" || file == u"z_poz_o.dbf")
        return {{"C1", v[4]}};
    return {};
}

} // namespace

SravnitCenaOptions SravnitCenaOptions::Read(const QString& iniFile)
{
    SravnitCenaOptions o;
    WIniFile ini;
    // Pointers to the members, so that one loop can fill them; the ktr table is no part of it and
    // stays null in the result.
    bool* values[] = {&o.korzina, &o.zayavka, &o.cxxx9};
    for (int i = 0; i < 3; ++i)
        ini.ReadBool(iniFile, kSection, QString::fromLatin1(kKeys[i]), *values[i]);
    return o;
}

void SravnitCenaOptions::Write(const QString& iniFile) const
{
    WIniFile ini;
    const bool values[] = {korzina, zayavka, cxxx9};
    for (int i = 0; i < 3; ++i)
        ini.WriteBool(iniFile, kSection, QString::fromLatin1(kKeys[i]), values[i]);
}

bool CenaFileCheck::IsBuilt(int kind)
{
    // Kinds 27 and 28 are accepted here although Phrase has no text for them.
    return kind == 0 || kind == 1 || kind == 2 || kind == 5 || kind == 8 || kind == 27 || kind == 28 || kind == 29;
}

QString CenaFileCheck::Phrase(int kind)
{
    switch (kind) {
    case 2:
        return QStringLiteral("сметных и оптовых цен.");
    case 0:
        return QStringLiteral("наличия сметной цены.");
    case 1:
        return QStringLiteral("наличия отпускной цены и ЗПМ.");
    case 8:
        return QStringLiteral("наличия прямых затрат.");
    case 29:
        return QStringLiteral("наличия отрицательных и некорректных цен.");
    case 5:
        return QStringLiteral("дублирования записей в ценовых файлах.");
    default:
        return {};
    }
}

CenaFileCheck::Outcome CenaFileCheck::CheckCenaFiles(int kind, ViewDialogPort& files, CenaOptionsPort& dialog,
                                                     Protocols* protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    price_places::Ticks ticks = price_places::ReadTicks(state.IniFileName);
    if (!files.runCheckCenaDialog(ticks))
        return Outcome::NotStarted;
    SravnitCenaOptions options = SravnitCenaOptions::Read(state.IniFileName);
    // Both dialogs come before the protocol is opened, so a cancel in either ends the command with
    // no check begun. The options are saved only after this one is confirmed.
    if (!dialog.runCenaOptions(options))
        return Outcome::NotStarted;
    options.Write(state.IniFileName);

    CheckProtocol protocol(state.ProtocolFile());
    int filesWithFindings = 0;
    {
        // The inner block ends the busy cursor before the result is shown.
        ui::BusyCursor busy;
        if (!protocol.OpenBare(QStringLiteral("Протокол проверки ") + Phrase(kind))) {
            protocol.ShowCannotCreate(state.ProgramTitle);
            return Outcome::Failed;
        }
        const bool done = CheckFiles(kind, ticks, options, protocol, filesWithFindings);
        // Closed before the cancel is looked at, so the protocol is closed on both ways out and
        // complete when the viewer opens it.
        protocol.Close();
        if (!done)
            return Outcome::Cancelled;
    }
    // One file with findings is enough for Text. A file that could not be walked after its first
    // opening counts too, a skipped one does not.
    const Outcome outcome = filesWithFindings ? Outcome::Text : Outcome::Success;
    if (protocols) {
        if (outcome == Outcome::Success)
            protocols->ShowProtocolFile();
        else
            protocols->ViewProtocolFile(protocol.path());
    }
    return outcome;
}

bool CenaFileCheck::CheckFiles(int kind, const price_places::Ticks& ticks, const SravnitCenaOptions& options,
                               CheckProtocol& protocol, int& filesWithFindings)
{
    for (int table = 0; table < MainWindowState::kPriceFileCount; ++table) {
        // Ticks are kept per place in the dialog, not per table, so the table index has to be
        // translated before it is used.
        if (!ticks[size_t(price_places::PlaceOfTable(table))])
            continue;
        switch (checkFile(table, kind, options, protocol)) {
        case Walk::Cancelled:
            return false;
        case Walk::Findings:
            // Only added to, never reset: the caller provides the starting value.
            ++filesWithFindings;
            break;
        case Walk::Clean:
        case Walk::Skipped:
            break;
        }
    }
    return true;
}

bool CenaFileCheck::recomputeFromTransport(const QString& kod, const PositionRecords::stNormativRead& read,
                                           dbf::Table& ktr, CheckProtocol& protocol)
{
    const PositionRecords::stNormativ::stMaterial& m = read.Normativ.Material;
    const long double p1 = read.Values[kFirstPrice], p2 = read.Values[kSecondPrice];
    // The mass is stored as text; a decimal comma is turned into a point so that "1,5" is read as
    // 1.5.
    const long double mass = NumberText::readFloatPrefix(read.MassBrutto.trimmed().replace(u',', u'.'));
    const long double storePrc = m.STORE_PRC, t0 = m.TR_R;
    transport::TransportParams in;
    in.rayon = CodePage::toOem(PartOf<RegionState>(m_form).CurRayon.RAYON);
    in.displayCode = kod;
    in.number = m.KTR;
    in.mass = mass;
    in.massUnit = WEdIzm::GetEdIzmName(PartOf<MainWindowState>(m_form).ED_IZM_Table.get(), CodePage::toOem(m.MAS_KEI))
                      .toLower()
                      .trimmed();
    in.c2 = p2;
    long double tr = 0, percent = 0;
    QStringList causes;
    int counter = 0;
    const bool computed = transport::CheckTransportParams(ktr, in, tr, percent, &causes, counter);
    // Its lines are numbered from 0 here; the protocol numbers them on.
    for (const QString& cause : causes)
        protocol.Line(cause.section(QStringLiteral(": "), 1).chopped(cause.endsWith(u'\n') ? 1 : 0));
    // Rounded before it enters the storage costs and the comparison, since both work with amounts
    // of two decimals.
    tr = rounding::halfAwayTolerant(tr, 2);
    // The causes are already in the protocol at this point; this line closes them, and no prices
    // are compared without a transport cost.
    if (!computed) {
        protocol.Line(kod + QStringLiteral(" Не удалось рассчитать транспортные расходы."));
        return false;
    }
    // The storage rate is a percentage of release price plus transport: with p2 = 100, tr = 10 and
    // a rate of 2 the costs are 110 * 2 * 0.01 = 2.20 and the estimate price is 112.20.
    const long double store = rounding::halfAwayTolerant((p2 + tr) * storePrc * 0.01L, 2);
    long double estimate = p2 + tr + store;
    // A release price of -1 (absent) can make the sum negative; it then counts as 0.
    if (estimate < kZero)
        estimate = 0;
    estimate = rounding::halfAwayTolerant(estimate, 2);
    // Causes alone make the record a finding, even if both amounts agree, because their lines have
    // been written.
    bool clean = causes.isEmpty();
    // Compared with a tolerance, since the stored and the computed value may differ in the last
    // binary digits. The price below is tested separately, so one material can give both lines.
    if (std::fabs(t0 - tr) > kZero) {
        protocol.Line(kod + QStringLiteral(" Рассчетные транспортные расходы (") + WString::FloatToStr(tr) +
                      QStringLiteral(") не совпадают с базовыми (") + WString::FloatToStr(t0) + QStringLiteral(")."));
        clean = false;
    }
    if (std::fabs(estimate - p1) > kZero) {
        protocol.Line(kod + QStringLiteral(" Рассчетная сметная цена (") + WString::FloatToStr(estimate) +
                      QStringLiteral(") не совпадает с базовой (") + WString::FloatToStr(p1) + QStringLiteral(")."));
        clean = false;
    }
    return clean;
}

CenaFileCheck::Walk CenaFileCheck::CheckFile(const QString& table, int kind, const SravnitCenaOptions& options,
                                             CheckProtocol& protocol)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The name is compared with the file part of each table's path, and the first match is walked.
    for (int i = 0; i < MainWindowState::kPriceFileCount; ++i)
        if (QFileInfo(state.Base.File(MainWindowState::PriceTableId(i)).str())
                .fileName()
                .compare(table, Qt::CaseInsensitive) == 0)
            return checkFile(i, kind, options, protocol);
    return Walk::Skipped;
}

CenaFileCheck::Walk CenaFileCheck::checkFile(int table, int kind, const SravnitCenaOptions& options,
                                             CheckProtocol& protocol)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& f = m_form;
    const QString path = state.Base.File(MainWindowState::PriceTableId(table)).str();
    const QString name = QFileInfo(path).fileName();
    WDbfFile files;
    WDbfFile::TablePtr first, walk, positions;
    // Failing here means Skipped, while a failure of any later opening returns Findings, so that a
    // file which exists but could not be checked shows up in the count.
    if (!files.Open(first, path, 1))
        return Walk::Skipped;
    if (!files.OpenEx(walk, path, 1, true,
                      {{QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"), QString()}},
                      QStringLiteral("TSTP_IND")))
        return Walk::Findings;
    // Key order puts equal keys next to each other, which the counting for kind 5 relies on.
    first->SetIndexName(QStringLiteral("TSTP_IND"));
    // The status of a position, on a handle of its own.
    if (!options.korzina || !options.zayavka) {
        // Needed only if basket or request positions are to be left out; with both options on, the
        // lookup per record is saved.
        if (!files.Open(positions, state.Base.File(schema::TableId::OPoz).str(), 1))
            return Walk::Findings;
        positions->SetIndexName(QStringLiteral("TSTPR_IND"));
    }
    const QString lowerName = name.toLower();
    const bool materials = lowerName == u"z_poz_c.dbf";
    // Kind 29: the other-materials price of unit rates only where the file has it for the region.
    const bool hasC5pr = first->FindField(QStringLiteral("C5PR_R") + PartOf<RegionState>(f).CurRayon.RAYON.trimmed());
    const QString tipNB = state.Install.TipNB.trimmed();
    const bool releasePrice = tipNB == u"G" || tipNB == u"9" || tipNB == u"1";
    // Unit and enlarged rates have no price as a resource (absent: a rate
    // without costs is check 8's); freight rates have it at 0.
    const QChar letter = MainWindowState::PriceLetter(table);
    const bool firstPrice = letter != u'e' && letter != u'z' && letter != u'u';

    // One record serves the whole walk: the reader is bound to it and fills it at each
    // ReadNormativ, so values must be used before the next call.
    PositionRecords::stNormativRead read;
    TForm1Normativ reader(f, read);
    TForm1KodNormativa kods(f);
    const QByteArray firstRow = state.RowLetterFirst;
    // Null when the positions were not opened, which also switches the status filter off in the
    // loop.
    dbf::Field* status = positions ? positions->FindField("STATUS") : nullptr;
    // The fields are looked up once; through these references the loop sees the bytes of whichever
    // record the walk stands on.
    dbf::Field& tip = walk->FieldByName("TIP");
    dbf::Field& sbor = walk->FieldByName("SBOR");
    dbf::Field& tabl = walk->FieldByName("TABL");
    dbf::Field& poz = walk->FieldByName("POZ");

    // Kind 5: the keys with more than one record and their counts, from one
    // pass over the first handle in key order.
    QHash<QByteArray, int> repeated;
    if (kind == 5) {
        const dbf::Field& ftip = first->FieldByName("TIP");
        const dbf::Field& fsbor = first->FieldByName("SBOR");
        const dbf::Field& ftabl = first->FieldByName("TABL");
        const dbf::Field& fpoz = first->FieldByName("POZ");
        QByteArray last;
        int run = 0;
        // The loop has no end condition because the last run must still be closed at the end of
        // the file. Keys A A B C C C leave A with 2 and C with 3 in the table; B, with a run of 1,
        // is not entered. An empty file ends in the first turn with run still 0.
        for (first->First();; first->Next()) {
            const QByteArray k = first->Eof() ? QByteArray() : storedKey(ftip, fsbor, ftabl, fpoz);
            if (run > 0 && k == last) {
                ++run;
                continue;
            }
            if (run > 1)
                repeated.insert(last, run);
            if (first->Eof())
                break;
            last = k;
            run = 1;
        }
    }

    const qint64 count = walk->RecordCount();
    std::unique_ptr<ui::Feedback> progress =
        ui::progress().begin(QStringLiteral("Обработка файла ") + name + QStringLiteral(". Ждите..."), true);
    progress->setRange(count);
    progress->setValue(0);
    bool clean = true;
    ui::PercentPoll poll(*progress, count);
    walk->First();
    // Next stands in the loop header, so that every continue below still moves to the following
    // record.
    for (qint64 i = 0; i < count; ++i, walk->Next()) {
        // A cancel leaves in the middle of the file; lines written so far are not taken back.
        if (!poll.Continue(i))
            return Walk::Cancelled;
        const PositionKey key(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), poz.Bytes());
        // A record whose position is not found has no status to go by and is checked like the
        // others.
        if (status && positions->FindKeyBytes({tip.Bytes(), sbor.Bytes(), tabl.Bytes(), poz.Bytes(), firstRow})) {
            // Converted from the OEM code page first, as the letters it is compared with are
            // Cyrillic.
            const QString s = CodePage::fromOem(status->AsString()).trimmed();
            if ((!options.korzina && s == u"К") || (!options.zayavka && s == u"З"))
                continue;
        }
        // Empty means not built yet. The filters and the tests fill it on demand, so a record
        // without a finding often needs no code at all.
        QString kod;
        if (materials && !options.cxxx9) {
            kod = kods.MakeKodNormativa(key);
            if (WResurs::IsGesnMaterial9(kod, state.Install.TipNB))
                continue;
        }
        // Kind 28 sees the abstract materials alone.
        if (materials && kind == 28 && options.cxxx9) {
            kod = kods.MakeKodNormativa(key);
            if (!WResurs::IsGesnMaterial9(kod, state.Install.TipNB))
                continue;
        }
        if (kind == 29) {
            // A position the reader cannot read has no values.
            if (!reader.ReadNormativ(key, true))
                continue;
            for (const Labelled& x : valuesOf(lowerName, read, releasePrice, hasC5pr)) {
                const QString label = QString::fromUtf8(x.label);
                // The two tests are independent: -1.234 gives a line for the sign and one for the
                // decimals. For the second, 1.234 is rounded to 1.23 and differs by 0.004, while
                // 12.50 does not differ.
                if (x.value < -kZero) {
                    protocol.Line(kods.MakeKodNormativa(key) + QStringLiteral(" Значение \"") + label +
                                  QStringLiteral("\" меньше нуля."));
                    clean = false;
                }
                if (std::fabs(x.value - rounding::halfAwayTolerant(x.value, 2)) > kZero) {
                    protocol.Line(kods.MakeKodNormativa(key) + QStringLiteral(" Значение \"") + label +
                                  QStringLiteral("\" количество знаков больше 2 (") + WString::FloatToStr(x.value) +
                                  QStringLiteral(")."));
                    clean = false;
                }
            }
            continue;
        }
        if (kind == 27) {
            // Without the ktr table, or in a file other than the materials, kind 27 passes over
            // the records and writes nothing.
            if (materials && options.ktr) {
                if (kod.isEmpty())
                    kod = kods.MakeKodNormativa(key);
                // The record is shared by the walk, so a mass left from the material before would
                // otherwise enter this calculation.
                read.MassBrutto.clear();
                reader.ReadNormativ(key, true);
                // The &= evaluates its right side even when clean is already false; a && with the
                // call on its right would stop the recomputation after the first finding.
                clean &= recomputeFromTransport(kod, read, *options.ktr, protocol);
            }
            continue;
        }
        if (kind == 28) {
            if (!reader.ReadNormativ(key, true))
                continue;
            if (kod.isEmpty())
                kod = kods.MakeKodNormativa(key);
            const PositionRecords::stNormativ::stMaterial& m = read.Normativ.Material;
            // The release price only where the base type has one (else it is absent).
            const struct {
                const char* what;
                long double value;
                // Keeps the -1 of an absent release price from being reported as an amount other
                // than zero.
                bool given;
            } values[] = {{"Транспортные расходы", m.TR_R, true},
                          {"Заготовительно-складские расходы", m.STORE_R, true},
                          {"Сметная цена", read.Values[kFirstPrice], true},
                          {"Отпускная цена", read.Values[kSecondPrice], releasePrice}};
            for (const auto& v : values)
                if (v.given && std::fabs(v.value) > kZero) {
                    protocol.Line(kod + u' ' + QString::fromUtf8(v.what) + QStringLiteral(" = ") +
                                  WString::FloatToStr(v.value) + u'.');
                    clean = false;
                }
            continue;
        }
        // Stays empty as long as nothing is found; the kinds below only set the text, and the end
        // of the loop adds the code and writes it.
        QString line;
        if (kind == 5) {
            // Its count needs no reading of the position.
            const int times = repeated.value(storedKey(tip, sbor, tabl, poz), 1);
            // Each record of a repeated key gets the line: three equal ones give three lines, each
            // saying 3.
            if (times > 1)
                line = QStringLiteral("повторяется %1 раз").arg(times);
        } else {
            reader.ReadNormativ(key, true);
        }
        // For the rate files both become -1, which none of the kinds 0, 1 and 2 reports: it is not
        // zero, and -1 is not below -1. Kind 5 has not read the record, and its branch of the
        // switch does not use them.
        const long double c1 = firstPrice ? read.Values[kFirstPrice] : -1;
        const long double c2 = firstPrice ? read.Values[kSecondPrice] : -1;
        switch (kind) {
        case 0:
            // Only a stored zero is a finding; an absent price of -1 passes.
            if (std::fabs(c1) < kZero)
                line = QStringLiteral("C1=0.0");
            break;
        case 1:
            if (std::fabs(c2) >= kZero)
                break;
            // The code is needed before there is a line, because it decides whether the record is
            // a machine.
            if (kod.isEmpty())
                kod = kods.MakeKodNormativa(key);
            // A machine: its machinists' wage missing while it has machinists.
            if (WResurs::IsMashina(kod)) {
                const long double trud4 = read.Values[kTrud4];
                // A machine without machinists rightly has no wage, so its zero C2 gives no line.
                if (std::fabs(trud4) > kZero)
                    line = QStringLiteral("C2=0.0 при этом кол-во машинистов (TRUD_4)=") + WString::FloatToStr(trud4) +
                           QLatin1Char('.');
            } else {
                line = QStringLiteral("C2=0.0");
            }
            break;
        case 2:
            // C1 = 95 and C2 = 100 give "C1=95.00 < C2=100.00". An absent C2 of -1 cannot exceed a
            // C1 of zero or more.
            if (c1 < c2)
                line = SPrintfL("C1=%.2f < C2=%.2f", c1, c2);
            break;
        case 8: {
            // The unit-rate components C2, C3, C5; a negative or absent one counts as 0.
            long double sum = 0;
            // Raising each part to at least 0 keeps an absent -1 from cancelling a real cost: -1,
            // 0 and 12.5 add up to 12.5 and pass, -1, 0 and -1 to 0 and give the line.
            for (size_t c : {size_t(1), size_t(2), size_t(4)})
                sum += std::max(read.Values[c], 0.0L);
            // Written as a negation so that a sum that is not a number is reported as well.
            if (!(sum > 0))
                line = QStringLiteral("C1=0.");
            break;
        }
        default:
            break;
        }
        if (!line.isEmpty()) {
            if (kod.isEmpty())
                kod = kods.MakeKodNormativa(key);
            protocol.Line(kod + QLatin1Char(' ') + line);
            clean = false;
        }
    }
    return clean ? Walk::Clean : Walk::Findings;
}

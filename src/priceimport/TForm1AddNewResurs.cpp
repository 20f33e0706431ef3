/*
 * Turns the lines that the converter returns into position and price rows of the open base and
 * reports the lines that could not be placed. AddNewResursItem1Click drives it: it takes the
 * target place and the labour codes, runs the converter, opens the protocol and then handles the
 * lines inside one RunCommand. For each line the code is split into a key, the key is looked up, a
 * contents node is settled, and AddResursFromPrice writes the position rows before the price row.
 * The methods share the tables held in MainWindowState and the list m_findings, which becomes the
 * protocol text after the command has succeeded.
 */
#include "priceimport/TForm1AddNewResurs.h"

#include "priceimport/PriceImportDialogPort.h"
#include "priceimport/TForm1PriceUnits.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "collections/Protocols.h"
#include "collections/TForm1Sbornik.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/TForm1KodKSR.h"
#include "edits/TForm1SourceKod.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/Navigator.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1PositionServices.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace {

const QString kHeading =
    QStringLiteral("Протокол импорта новых ресурсов из Excel.\nСписок ресурсов уже существующих в НБ.\n\n");

// Text as the protocol file holds it: 1251, CR LF.
QByteArray protocolBytes(QString text)
{
    // The protocol is opened without Qt's text mode, so the line ends have to be made here;
    // opening it as text as well would double the carriage returns on Windows.
    return CodePage::toAnsi(text.replace(u'\n', QStringLiteral("\r\n")));
}

bool openContents(const TForm1& f, WDbfFile::TablePtr& contents)
{
    const MainWindowState& state = PartOf<MainWindowState>(f);
    OpenBase::Options o;
    // The contents table is opened on this index because FindIdByKodKSR later gets the table as it
    // is left here.
    o.index = QStringLiteral("IDR_IND");
    return OpenBase::OpenFile(
        contents,
        NativePath::fromStored(state.Install.PathNB).file(schema::table(schema::TableId::NTabl).place.path).str(), o);
}

bool splitKod(const TForm1& f, const QString& code, ClGetKod::Parts& parts)
{
    const MainWindowState& state = PartOf<MainWindowState>(f);
    if (!state.CommonDll)
        return false;
    const QString& type = state.Install.TipNB;
    // An empty base type is passed as a zero character, since at(0) on an empty string is not
    // allowed. False means that the code cannot be split for this kind of base, or that the common
    // library is not loaded.
    return ClGetKod(*state.CommonDll, type).SplitKod(code, type.isEmpty() ? '\0' : type.at(0).toLatin1(), false, parts);
}

PositionKey storedKey(const ClGetKod::Parts& k)
{
    // The same normal form serves for the existence check, for the position rows and for the price
    // row. Changing it in one place only would let a code be stored under one key and searched
    // under another.
    return {UpperLetter(k.tip), KeyPart3(k.sbor), KeyPart3(k.tabl), KeyPart3(k.poz)};
}

// A number text as the price file takes it.
QString numberText(const QString& text)
{
    return QString(text).replace(u',', u'.');
}

} // namespace

const QString TForm1AddNewResurs::kCaption = QStringLiteral("Импорт новых ресурсов из Excel");

// Restricts the walk to the one type letter through the index range, and takes a position once by
// its main row, because a long name occupies several rows with the same key. The range is lifted
// before returning, as the caller goes on using this table.
QStringList CollectLabourCodes(TForm1& form, dbf::Table& positions)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    QStringList codes;
    const QByteArray tip = CodePage::toOem(u"З");
    TagScope tag(positions, QStringLiteral("TSTPR_IND"));
    positions.SetRange({tip}, {tip});
    const TForm1KodNormativa kods(form);
    for (positions.First(); !positions.Eof(); positions.Next()) {
        // The type is compared again inside the range, and ROST is trimmed before the comparison,
        // so that continuation rows of a name do not add their code a second time.
        if (positions.FieldByName("TIP").AsString() != tip ||
            positions.FieldByName("ROST").AsString().trimmed() != state.RowLetterFirst)
            continue;
        codes.append(
            kods.MakeKodNormativa({tip, positions.FieldByName("SBOR").AsString(),
                                   positions.FieldByName("TABL").AsString(), positions.FieldByName("POZ").AsString()}));
    }
    positions.CancelRange();
    return codes;
}

bool TForm1AddNewResurs::IsRegionPriceField(const QString& name)
{
    // The mark has to end the name: BENZ_RASH has it at 4, and 4 + 5 is the length 9, so it
    // matches. A name that goes on after the mark falls through to the later tests.
    if (const qsizetype rash = name.indexOf(u"_RASH"); rash >= 0 && rash + 5 == name.size())
        return true;
    // These need naming, since the digit test below would refuse them: STORE_PRC has _P at 5 and
    // the right length, but its last two characters are letters.
    if (name == u"STORE_PRC" || name == u"K_MAS_N_B")
        return true;
    // The first mark found decides, in the order _R, _X, _P; a later mark is not tried once an
    // earlier one is present. With C1_R77 the mark is at 2, 2 + 4 equals the length 6, and both
    // last characters are digits, so it is a region's field. C3_X without digits is not.
    qsizetype at = name.indexOf(u"_R");
    if (at < 0)
        at = name.indexOf(u"_X");
    if (at < 0)
        at = name.indexOf(u"_P");
    // The length is tested first, which keeps the two index accesses inside the name. The limit of
    // 128 leaves out digits of other scripts, which isDigit also accepts.
    if (at >= 0 && at + 4 == name.size() && name[at + 2].isDigit() && name[at + 3].isDigit() &&
        name[at + 2].unicode() < 128 && name[at + 3].unicode() < 128)
        return true;
    for (const char* plain : {"C2", "C3", "C4", "C5", "TN5", "TRUD_2", "TRUD_4", "C5_O"})
        if (name == QLatin1String(plain))
            return true;
    return false;
}

bool TForm1AddNewResurs::variant2() const
{
    return m_view.activePage(QStringLiteral("KnigaPageControl1")) == 1;
}

// Reads where new resources go from what the user has selected, so it must run before the
// converter window and before anything moves the selection. In the contents view it gives a node,
// its group code and an order number; in the other view only a group code from the current
// position, with the node left empty and the order number at -1.
TForm1AddNewResurs::Place TForm1AddNewResurs::commandPlace()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& f = m_form;
    Place p;
    if (variant2()) {
        // Zero replaces the default -1 in this view, so PORYADOK is filled even when nothing is
        // selected; AppendPositionRow leaves the field alone for a negative number.
        p.poryadok = 0;
        WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
        if (!kniga || !kniga->Selected())
            return p;
        // A selected position cannot hold others, so its parent is taken and the new resources
        // become its neighbours; a selected node is used itself.
        p.node = kniga->IsSelectedNorma() ? kniga->GetSelectedParentID() : kniga->GetSelectedID();
        p.groupCode = TForm1KodKSR(f, m_view).GetKodKSR(p.node);
        PositionKey key;
        QString caption;
        kniga->GetSelected(key, caption);
        p.poryadok = TForm1PositionServices(f).GetPoryadokPosition(key).trimmed().toInt();
        return p;
    }
    dbf::Table* t = state.O_POZ_Table.get();
    if (t && t->Active() && t->RecordCount() > 0)
        p.groupCode = TForm1Sbornik(f).MakeKodSbornika(
            t->FieldByName("TIP").AsString(), t->FieldByName("SBOR").AsString(), t->FieldByName("TABL").AsString());
    return p;
}

void TForm1AddNewResurs::finding(const QString& text)
{
    // The number comes from the list's size before the append, so the first finding is 1. Clearing
    // m_findings therefore also restarts the numbering.
    m_findings.append(QStringLiteral("%1: ").arg(m_findings.size() + 1) + text);
}

// Writes one row of the name; a long name takes several calls with the same key and a different
// rost. Fields that only some bases have are looked up with FindField and skipped when absent,
// while the key, ROST and KEI are required. If anything throws, the unfinished row is cancelled
// and the exception goes on to the caller, so that the command around it fails too.
void TForm1AddNewResurs::AppendPositionRow(dbf::Table& positions, const ClGetKod::Parts& key, const QByteArray& rost,
                                           const QString& namePiece, const CsPrice& line, const QByteArray& node,
                                           int poryadok, const QByteArray& kei, const QString& source,
                                           const QString& alternative)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    positions.Append();
    try {
        const PositionKey k = storedKey(key);
        positions.FieldByName("TIP").SetAsString(k.tip);
        positions.FieldByName("SBOR").SetAsString(k.sbor);
        positions.FieldByName("TABL").SetAsString(k.tabl);
        positions.FieldByName("POZ").SetAsString(k.poz);
        if (dbf::Field* ded = positions.FindField(QStringLiteral("DED")))
            ded->SetAsString(node);
        if (dbf::Field* f = positions.FindField(QStringLiteral("PORYADOK")); f && poryadok >= 0)
            f->SetAsString(QByteArray::number(poryadok).rightJustified(f->Def().width, '0'));
        if (dbf::Field* naimW = positions.FindField(QStringLiteral("NAIM_W")))
            naimW->SetAsText(namePiece, dbf::TextCodec::Ansi);
        else
            positions.FieldByName("NAIM").SetAsText(namePiece);
        positions.FieldByName("ROST").SetAsString(rost);
        positions.FieldByName("KEI").SetAsString(kei);
        bool number = false;
        const int opr = line.Qual.trimmed().toInt(&number);
        // The number is kept as a single byte shifted by 129, so 1 becomes 130 and 126 becomes
        // 255, the largest value a byte has. Text that is not a number, or lies outside 1 to 126,
        // leaves the field unset.
        if (dbf::Field* f = positions.FindField(QStringLiteral("OPR")); f && number && opr >= 1 && opr <= 126)
            f->SetAsString(QByteArray(1, char(opr + 129)));
        if (dbf::Field* f = positions.FindField(QStringLiteral("KOD_NAIM")))
            f->SetAsString(QByteArray(3, '\xFE'));
        if (dbf::Field* f = positions.FindField(QStringLiteral("SRC_NORM")))
            f->SetAsText(source);
        if (dbf::Field* f = positions.FindField(QStringLiteral("ALT_NORM")))
            f->SetAsText(alternative);
        if (dbf::Field* f = positions.FindField(QStringLiteral("KOD_OKP")); f && state.CommonDll)
            f->SetAsString(PackFieldText(*state.CommonDll, line.OPK, 2 * f->Def().width));
        positions.Post();
    } catch (...) {
        // Post may already have ended the insert when the exception arrives, so Cancel is called
        // only while the row is still being inserted.
        if (positions.State() == dbf::DataSetState::Insert)
            positions.Cancel();
        throw;
    }
}

// Settles the prices first, then writes the position rows, then the price row. Everything that can
// make it return false is tested before the first Append, so a refusal leaves no position without
// prices. A failure later on arrives as an exception, not as false.
bool TForm1AddNewResurs::AddResursFromPrice(const CsPrice& line, const ClGetKod::Parts& key, const QByteArray& node,
                                            int poryadok)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    TForm1& f = m_form;
    dbf::Table& positions = *state.O_POZ_Table2.get();
    const QString letter = CodePage::fromOem(key.tip.left(1));
    const QString c1 = line.C1.trimmed();
    const QString c2 = line.C2.trimmed();
    // Every price of the kind's file is written; one the line lacks as a blank.
    TForm1CenaWriter::CenaTexts cena;
    cena.c1 = cena.c2 = cena.c3 = cena.c4 = cena.c5 = QString();
    bool priced = true;
    // The two prices of a line go to different fields by kind. With C1 100 and C2 120, a material
    // gets c1 100 and c2 120, a machine gets c3 100 and c4 120, and labour gets c1 100 only. For
    // the IsKodP kind an MTSN base takes 120 for both fields. Any other kind has no price row at
    // all.
    if (WResurs::IsMaterial(letter)) {
        cena.c1 = c1, cena.c2 = c2;
    } else if (WResurs::IsKodP(letter)) {
        cena.c1 = WNormBaseInfo::IsMtsn(state.Install.TipNB) ? c2 : c1, cena.c2 = c2;
    } else if (WResurs::IsMashina(letter)) {
        cena.c3 = c1, cena.c4 = c2;
    } else if (WResurs::IsTrud(letter)) {
        cena.c1 = c1;
    } else {
        priced = false;
    }
    dbf::Table* prices = nullptr;
    if (priced) {
        TForm1Normativ reader(f);
        const QByteArray kind = reader.PriceKind(key.tip);
        prices = kind.size() == 1 ? reader.PriceTable(kind[0]) : nullptr;
        if (!prices || !prices->Active())
            return false;
    }

    // The position rows.
    const QString code = line.Code.trimmed();
    const dbf::Field* naim = positions.FindField(QStringLiteral("NAIM_W"));
    if (!naim)
        naim = &positions.FieldByName("NAIM");
    // Pieces are cut by the width of the field that will really be written, which is NAIM_W when
    // the table has it; AppendPositionRow makes the same choice.
    const int width = qMax(1, naim->Def().width);
    const QByteArray kei = WEdIzm::GetEdIzmKod(state.ED_IZM_Table.get(), line.Unit.trimmed());
    QString source, alternative;
    // Both norm fields stay empty for other kinds of base. A GESN base gets the joined code and
    // name as the alternative, but nothing when no source code could be made; an MTSN base repeats
    // the source.
    if (WNormBaseInfo::IsGesn(state.Install.TipNB) || WNormBaseInfo::IsMtsn(state.Install.TipNB)) {
        TForm1SourceKod codes(f, m_view.isChecked(QStringLiteral("ObyazatelAttributModeItem1")));
        source = codes.MakeSourceKod(code, state.Install.TipNB, state.Install.KodAlter).trimmed();
        alternative = source;
        if (WNormBaseInfo::IsGesn(state.Install.TipNB))
            alternative = source.isEmpty() ? QString() : codes.JoinAltKodAndName(code, 0, state.Install.TipNB, source);
    }
    const QString name = line.Name.trimmed();
    // A name of 130 characters in a field of width 50 gives pieces of 50, 50 and 30, and the empty
    // fourth one ends the loop. The first piece is written even when the name is empty, since the
    // main row is what makes the resource exist. The number of growth letters caps the rows, and
    // text beyond that is not stored.
    for (int k = 0; k < growth::kLetterCount; ++k) {
        const QString piece = name.mid(qsizetype(k) * width, width);
        if (k > 0 && piece.isEmpty())
            break;
        AppendPositionRow(positions, key, growth::Letter(k), piece, line, node, poryadok, kei, source, alternative);
    }
    if (!priced)
        return true;

    // The price row: every region's price "none", the other fields empty,
    // the attributes of a material, then the prices of the current region.
    const PositionKey k = storedKey(key);
    const bool material = WResurs::IsMaterial(letter);
    const bool found = prices->FindKey({k.tip, k.sbor, k.tabl, k.poz});
    // A price row left under this key is reused instead of adding a second one; the loop below
    // then resets its other fields, so no old price or attribute survives.
    found ? prices->Edit() : prices->Append();
    try {
        // The reset has to come before the attributes. STORE_PRC and the transport field count as
        // region prices and are first filled with the mark for "none", and the mass units first
        // get "!", before a material puts its own values over them.
        for (int i = 0; i < prices->FieldCount(); ++i) {
            dbf::Field* field = prices->Fields(i);
            const QString n = field->FieldName().toUpper();
            if (n == u"TIP" || n == u"SBOR" || n == u"TABL" || n == u"POZ")
                continue;
            // The mark fills the whole width of the field and is used for character fields only; a
            // region price field of another type is cleared like the rest.
            if (IsRegionPriceField(n) && field->Def().type == 'C')
                field->SetAsString(QByteArray(field->Def().width, '\x11'));
            else if (n.contains(u"_KEI"))
                field->SetAsString("!");
            else
                field->Clear();
        }
        prices->FieldByName("TIP").SetAsString(k.tip);
        prices->FieldByName("SBOR").SetAsString(k.sbor);
        prices->FieldByName("TABL").SetAsString(k.tabl);
        prices->FieldByName("POZ").SetAsString(k.poz);
        if (material) {
            TForm1CenaWriter writer(f);
            const QByteArray kg = WEdIzm::GetEdIzmKod(state.ED_IZM_Table.get(), QStringLiteral("кг"));
            const QString transport = QStringLiteral("TR_R") + regions.CurRayon.RAYON.trimmed();
            const struct {
                QString field;
                QString value;
                bool packed;
            } attributes[] = {
                {QStringLiteral("STORE_PRC"), numberText(line.Storage), true},
                {transport, numberText(line.Transp), true},
                {QStringLiteral("MAS"), numberText(line.GrossMass), false},
                {QStringLiteral("MAS_N"), numberText(line.NetMass), false},
                {QStringLiteral("MAS_B"), numberText(line.GrossMass), false},
            };
            for (const auto& a : attributes)
                if (prices->FindField(a.field))
                    prices->FieldByName(a.field).SetAsString(writer.MakeFieldText(*prices, a.field, a.value, a.packed));
            if (dbf::Field* cls = prices->FindField(QStringLiteral("CLASS")))
                cls->SetAsText(line.Cargo);
            if (dbf::Field* ktr = prices->FindField(QStringLiteral("KTR")))
                ktr->SetAsText(line.TrScheme);
            for (const char* unit : {"MAS_N_KEI", "MAS_KEI"})
                if (dbf::Field* field = prices->FindField(QLatin1String(unit)))
                    field->SetAsString(kg);
        }
        prices->Post();
    } catch (...) {
        prices->Cancel();
        throw;
    }
    // The row must be posted by now, because the price writer gets the table and the key, not an
    // open edit.
    TForm1CenaWriter(f).WriteCenaFields(prices, k, cena, 2);
    return true;
}

// Everything that can stop the command is done before the writes: the tables, the converter, the
// question about binding and the protocol. Zero and -1 differ: zero means that the run was
// completed and no line became a resource, -1 that it was not carried out. Findings and counts
// belong to one run and are reset here and again inside the command.
int TForm1AddNewResurs::AddNewResursItem1Click(PriceImportDialogPort& port, Navigator& navigator, Protocols& protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& f = m_form;
    dbf::Table* positions = state.O_POZ_Table2.get();
    if (!positions || !positions->Active() || !state.CommonDll)
        return -1;
    m_findings.clear();
    Place place;
    WDbfFile::TablePtr contents;
    PriceConverterRequest request;
    {
        // The block ends the busy cursor before the converter window opens, as the user has to
        // work in that window.
        ui::BusyCursor busy;
        place = commandPlace();
        if (!openContents(f, contents))
            return -1;
        request.salaryCodes = CollectLabourCodes(f, *positions);
    }
    request.replaceMode = false;
    request.iniFileName = state.GetIniFileName();
    request.codeTemplate = place.groupCode;
    request.dictTemplateFileName = state.ProgramFolder + QStringLiteral("Kalmora/Shablon/AddedCodes/AddedCodes.dbf");
    request.unitOf = [&f](const QString& code) { return TForm1PriceUnits(f).GetEdIzmByKod(code); };
    std::vector<CsPrice> lines;
    if (!port.runPriceConverter(request, lines))
        return -1;

    const bool bind = ui::messageBox(QStringLiteral("Привязать позиции по коду группы КСР?"), ui::applicationTitle(),
                                     ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1, true) == ui::MsgResult::Yes;
    const QString path = state.ProtocolFile();
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).path());
    QFile protocol(path);
    if (!protocol.open(QIODevice::WriteOnly | QIODevice::Truncate) || protocol.write(protocolBytes(kHeading)) < 0 ||
        !protocol.flush()) {
        ui::messageBox(QStringLiteral("Не удалось создать файл протокола %1: %2").arg(path, protocol.errorString()),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return -1;
    }
    QString gotoKod;
    // Takes the first line that has a code, whether or not it will be added, so the book can also
    // show a resource that already existed.
    for (const CsPrice& line : lines)
        if (gotoKod.isEmpty())
            gotoKod = line.Code.trimmed();

    int added = 0;
    // Kept so that whatever the writers add to the counter can be folded into one step afterwards.
    const auto changes = state.ChangeCount;
    bool done = false;
    {
        ui::BusyCursor busy;
        done = RunCommand(f, kCaption, [&] {
            added = 0;
            m_findings.clear();
            // Collects the nodes whose order numbers have to be renewed: the chosen node when
            // lines are not bound by group, otherwise each node found for a line.
            std::vector<QByteArray> renumber;
            if (!bind)
                renumber.push_back(place.node);
            TForm1KodKSR ksr(f, m_view);
            TagScope tag(*positions, QStringLiteral("TSTPR_IND"));
            for (const CsPrice& line : lines) {
                const QString code = line.Code.trimmed();
                if (code.isEmpty()) {
                    finding(QStringLiteral("У ресурса в Excel в строке №%1 не задан код.").arg(line.Row));
                    continue;
                }
                ClGetKod::Parts key;
                if (!splitKod(f, code, key)) {
                    finding(QStringLiteral("Ресурс %1 не добавлен: код не соответствует виду НБ.").arg(code));
                    continue;
                }
                const PositionKey k = storedKey(key);
                // The search sees rows appended earlier in this loop, so the second line with the
                // same code is reported as existing and not written twice.
                if (positions->FindKey({k.tip, k.sbor, k.tabl, k.poz, state.RowLetterFirst})) {
                    finding(QStringLiteral("Ресурс %1 уже существует в НБ.").arg(code));
                    continue;
                }
                QByteArray node = place.node;
                if (bind) {
                    // The chosen node is replaced even when the search fails: a line without a
                    // group keeps an empty node and is still added, with a finding that tells
                    // where it went.
                    node = ksr.FindIdByKodKSR(*contents, code);
                    if (node.isEmpty())
                        finding(QStringLiteral("Ресурс %1 не удалось привязать по коду группы КСР. Он помещен в узел "
                                               "\"Позиции не попавшие в оглавление\".")
                                    .arg(code));
                    else
                        renumber.push_back(node);
                }
                if (AddResursFromPrice(line, key, node, place.poryadok))
                    ++added;
                else
                    finding(QStringLiteral("Ресурс %1 не добавлен: не открыт ценовой файл.").arg(code));
            }
            if (!ksr.RefreshPoryadokNodes(renumber))
                throw EAbort();
        });
    }
    // Must be worked out before the counter is put back, because it compares the two values. If
    // the counter was 7 and the writers raised it to 37, it returns to 7 and ends at 8.
    const bool wrote = done && (added > 0 || state.ChangeCount != changes);
    state.ChangeCount = changes;
    if (wrote)
        ++state.ChangeCount;
    // Findings are written only after success; when the command fails the file keeps just its
    // heading, since the findings would describe a run that did not take effect.
    if (done && !m_findings.isEmpty())
        protocol.write(protocolBytes(m_findings.join(u'\n') + u'\n'));
    protocol.close();
    if (!done)
        return -1;

    if (!gotoKod.isEmpty()) {
        if (variant2())
            navigator.GotoKodInKniga(gotoKod);
        else
            navigator.GotoKod(gotoKod, 0);
    }
    ui::messageBox(QStringLiteral("Импорт новых ресурсов из Excel в нормативную базу закончен.\nДобавлено ресурсов: ") +
                       QString::number(added),
                   ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    if (!m_findings.isEmpty())
        protocols.ViewProtocolFile(path);
    return added;
}

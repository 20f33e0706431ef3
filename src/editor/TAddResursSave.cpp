/*
 * Writes an edited or new position to the base: its name rows, prices, parameters, work
 * composition and change stamp. SaveRecord leads. It first works out the key and settles whatever
 * can refuse the save or needs an answer, then does the writing inside one RunCommand step. Within
 * that step the rows of the key are deleted and written anew, and the later writers find the
 * position through SavedTip, Sbor, Tabl and Poz, which are set at its start. CheckRequiredFields
 * is a separate check that SaveRecord does not call, so a caller that wants it runs it beforehand.
 */
#include "editor/TAddResursSave.h"

#include "attributes/TCalcTrud4.h"
#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Lookups.h"
#include "collections/Protocols.h"
#include "core/TWriteGuard.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "domain/TSostavText.h"
#include "editor/Pricing.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1User.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "undo/RunCommand.h"

#include <cmath>

namespace {

char baseKind(const TForm1& form)
{
    const MainWindowState& state = PartOf<MainWindowState>(form);
    return state.Install.TipNB.isEmpty() ? '\0' : state.Install.TipNB.at(0).toLatin1();
}

} // namespace

// Line breaks are removed without a blank in their place: "ab", a break and "cd" become "abcd".
QString TAddResursSave::GetNameEnd(const QString& memo)
{
    QString s = memo;
    s.remove(u'\r');
    s.remove(u'\n');
    return s;
}

// Cuts the name into pieces of one field width each, one per table row: 250 characters at width
// 100 give 100, 100 and 50. An empty name still gives one piece of blanks, because a position
// without a piece would get no row at all.
QStringList TAddResursSave::NameChunks(const QString& name, int width)
{
    QStringList chunks;
    if (width <= 0)
        return chunks;
    if (name.isEmpty())
        return {QString(width, u' ')};
    for (qsizetype at = 0; at < name.size(); at += width)
        chunks << name.mid(at, width);
    return chunks;
}

// Row 0 gets "А" (0x410), row 1 "Б" and so on. The letter goes to ROST and tells the rows of one
// name apart.
QByteArray TAddResursSave::RowLetter(int n)
{
    return CodePage::toOem(QString(QChar(char16_t(0x410 + n))));
}

// The reverse of TAddResursLists::OprRow: index 0 gives "Б", index 1 "В". A negative index,
// meaning no selection, gives "А".
QByteArray TAddResursSave::OprLetter(int index)
{
    return CodePage::toOem(QString(QChar(char16_t(0x410 + (index < 0 ? 0 : index + 1)))));
}

QString TAddResursSave::ValueText(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    return t;
}

// Text that is not a number reads as 0, so the required-field check treats it the same as an empty
// box.
double TAddResursSave::ReadNumber(const QString& text)
{
    bool ok = false;
    const double v = ValueText(text).toDouble(&ok);
    return ok ? v : 0.0;
}

void TAddResursSave::warn(const QString& text) const
{
    ui::messageBox(text, m_caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

// Applies to materials; any other code passes at once. The checks run in the order listed and stop
// at the first missing value, so the user sees one warning at a time.
bool TAddResursSave::CheckRequiredFields(const Values& v) const
{
    const QString code = v.kod.trimmed();
    if (!WResurs::IsMaterial(code))
        return true;
    auto empty = [](const QString& s) { return s.trimmed().isEmpty(); };
    auto notSet = [](const QString& s) { return std::fabs(ReadNumber(s)) < 1e-8; };
    QString prefix = v.namePrefix;
    // A prefix of blanks must not pass for a name: prefix and ending are joined and count as
    // missing when nothing but blanks is left.
    while (!prefix.isEmpty() && prefix.back().isSpace())
        prefix.chop(1);
    const struct {
        bool missing;
        const char* message;
    } head[] = {
        {code.isEmpty(), "Не задан код."},
        {empty(v.alterKod), "Не задан альтернативный код."},
        {empty(v.sourceKod), "Не задан исходный код."},
        {(prefix + u' ' + GetNameEnd(v.nameEnd)).trimmed().isEmpty(), "Не задано наименование норматива."},
        {empty(v.edIzm), "Не задана единица измерения."},
    };
    for (const auto& c : head)
        if (c.missing) {
            warn(QString::fromUtf8(c.message));
            return false;
        }
    // For these materials the first group of fields is enough; prices, transport and mass are not
    // demanded.
    if (WResurs::IsGesnMaterial9(code, PartOf<MainWindowState>(m_form).Install.TipNB))
        return true;
    const struct {
        bool missing;
        const char* message;
    } tail[] = {
        {notSet(v.c[0]), "Не задана сметная цена С1."},
        {notSet(v.c[1]), "Не задана отпускная цена С2."},
        {empty(v.transportCalc), "Не задана транспортная калькуляция."},
        {notSet(v.zsrProcent), "Не задан процент ЗСР."},
        {empty(v.klassGruza), "Не задан класс груза."},
        {notSet(v.massaBrutto), "Не задана масса брутто."},
        {empty(v.massaBruttoEdIzm), "Не задана единица измерения массы брутто."},
    };
    for (const auto& c : tail)
        if (c.missing) {
            warn(QString::fromUtf8(c.message));
            return false;
        }
    return true;
}

bool TAddResursSave::CheckDoubleResurs(const QString& kod, const PositionKey& key) const
{
    return TForm1Lookups(m_form).CheckDoubleResurs(kod, key, m_caption);
}

// Removes the rows stored under the key, however many the name takes. The range is cancelled
// before and after: an earlier range must not narrow this one, and later users of the shared table
// must not inherit it.
void TAddResursSave::DeleteOldRows(const PositionKey& key)
{
    dbf::Table& table = *PartOf<MainWindowState>(m_form).O_POZ_Table2;
    TagScope tag(table, QStringLiteral("TSTPR_IND"));
    const QList<QByteArray> range = {key.tip, key.sbor, key.tabl, key.poz};
    table.CancelRange();
    table.SetRange(range, range);
    // There is no Next in the loop: it relies on Delete bringing the following row under the
    // cursor. An added Next would skip rows.
    for (table.First(); !table.Eof();)
        table.Delete();
    table.CancelRange();
}

// Sets the unit code on each row of the position, since a long name spreads it over several rows.
// Returns the number of rows changed, 0 when the key has none. The type letter is upper-cased
// first, so a key in lower case finds the same rows.
int TAddResursSave::SetEdIzmNormativ(const PositionKey& key, const QByteArray& kei)
{
    dbf::Table& table = *PartOf<MainWindowState>(m_form).O_POZ_Table2;
    TagScope tag(table, QStringLiteral("TSTPR_IND"));
    const QByteArray tip = CodePage::toOem(CodePage::fromOem(key.tip).toUpper());
    const QList<QByteArray> range = {tip, key.sbor, key.tabl, key.poz};
    int n = 0;
    table.CancelRange();
    table.SetRange(range, range);
    for (table.First(); !table.Eof(); table.Next()) {
        table.Edit();
        table.FieldByName("KEI").SetAsString(kei);
        PostOrCancel(table);
        ++n;
    }
    table.CancelRange();
    return n;
}

bool TAddResursSave::parse(const Values& v, ClGetKod::Parts& parts) const
{
    return TForm1KodNormativa(m_form).ParseKod(v.kod.trimmed(), baseKind(m_form), true, parts);
}

// A part of three blanks reads as empty: the position opened under a key
// with such a table or position (a kind "4" resource, keyed as a resource
// slot of four bytes reads it) keeps its key when its code is the same.
void TAddResursSave::keepBlankParts(const Values& v, const QByteArray& tip, ClGetKod::Parts& parts)
{
    const QByteArray blank(3, ' ');
    // The loaded key is ten bytes: four of type and collection, three of table, three of position.
    // Blank parts are restored just when editing and when type and collection are unchanged;
    // otherwise the parsed parts stand.
    if (!v.editMode || v.loadedKey.size() != 10 || v.loadedKey.left(4) != tip + parts.sbor)
        return;
    const auto empty = [](const QByteArray& part) {
        return part == QByteArrayView("\x20\x11\x11", 3) || part == QByteArrayView("\x11\x11\x20", 3);
    };
    // Table and position are judged separately, so one can go back to blanks while the other keeps
    // its parsed value.
    for (auto [stored, parsed] : {std::pair{v.loadedKey.mid(4, 3), &parts.tabl}, {v.loadedKey.mid(7, 3), &parts.poz}})
        if (stored == blank && empty(*parsed))
            *parsed = blank;
}

// The representative code is optional: an empty one passes. A malformed code and one absent from
// the base are refused with different warnings.
bool TAddResursSave::checkRepKod(const Values& v) const
{
    using State = TForm1ResursPredstavitel::KodState;
    const QString rep = v.repKod.trimmed();
    if (rep.isEmpty())
        return true;
    switch (TForm1ResursPredstavitel(m_form).CheckKodPredstavitel(rep)) {
    case State::Bad:
        warn(QStringLiteral("Код ресурса представителя %1 задан неправильно!").arg(rep));
        return false;
    case State::NotFound:
        warn(QStringLiteral("Код ресурса представителя %1 не найден в НБ!").arg(rep));
        return false;
    default:
        return true;
    }
}

// Returns Refused when the input or the open tables do not allow a save, Failed when the command
// step does not succeed, and Saved otherwise. The refusals come before RunCommand, so a refused
// save has written nothing to the tables.
TAddResursSave::Result TAddResursSave::SaveRecord(const Values& v)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.O_POZ_Table || !state.O_POZ_Table2)
        return Result::Refused;
    dbf::Table& positions = *state.O_POZ_Table2;
    ClGetKod::Parts parts;
    if (!parse(v, parts) || !checkRepKod(v))
        return Result::Refused;
    const QByteArray tip = CodePage::toOem(CodePage::fromOem(parts.tip).toUpper());
    // Must come before the key is used: the duplicate check, the stored name rows and the writing
    // all take the parts as corrected here. It expects the type already in upper case, because it
    // compares it with the loaded key.
    keepBlankParts(v, tip, parts);
    // Only a new position is checked for a duplicate, as one being edited would find itself.
    if (!v.editMode && CheckDoubleResurs(v.kod, {tip, parts.sbor, parts.tabl, parts.poz}))
        return Result::Refused;

    const QString nameField = positions.FindField("NAIM_W") ? QStringLiteral("NAIM_W") : QStringLiteral("NAIM");
    // The width of the field chosen above sets the cut for both name fields, so NAIM and NAIM_W of
    // a row hold the same piece of the name.
    const int width = positions.FieldByName(nameField).Size();
    const QStringList chunks = NameChunks(GetNameEnd(v.nameEnd), width);
    // A name the user left as it was keeps its rows as another program may
    // have cut them.
    const std::vector<NameRow> kept =
        v.editMode && v.nameKept ? storedNameRows({tip, parts.sbor, parts.tabl, parts.poz}) : std::vector<NameRow>();
    // Kept rows are written back as they were and are not measured against the limit. They had to
    // be read by now, because the step below deletes them. When none were found, the name is cut
    // afresh and the limit applies.
    if (kept.empty() && chunks.size() > kMaxNameRows) {
        warn(QStringLiteral("Наименование слишком длинное: не более %1 символов.").arg(kMaxNameRows * width));
        return Result::Refused;
    }

    // The work composition: its length checked and its scope asked before
    // anything is written.
    dbf::Table* sostav = state.SOSTAV_Table.get();
    // Scope 0 means the work composition is not written. It is reset on each save so that the
    // choice of an earlier one does not carry over.
    SostavRabotScope = 0;
    if (v.sostavChanged && sostav && sostav->Active()) {
        if (!TSostavText::FitsRows(*sostav, v.sostavText)) {
            warn(QStringLiteral("Состав работ длиннее %1 строк таблицы!").arg(TSostavText::kMaxRows));
            return Result::Refused;
        }
        // A table without the NORM field gets scope 2 with no question asked. Otherwise the
        // callback decides, or the value passed in when no callback is set. Just scope 1 turns on
        // the flag handed to WriteRaszenka.
        SostavRabotScope = !sostav->FindField("NORM") ? 2
                           : AskSostavScope           ? AskSostavScope(v.sostavScope)
                                                      : v.sostavScope;
    }

    // Every field of the main window's current row, the fields the editor
    // does not edit kept as they are.
    std::vector<std::pair<QString, QByteArray>> copy;
    // Read before the step starts, while the rows are still in place. With an empty or inactive
    // table the copy stays empty and the new rows carry just the fields set in writeRows.
    dbf::Table& current = *state.O_POZ_Table;
    if (current.Active() && !current.Eof() && current.RecordCount() > 0)
        for (int i = 0; i < current.FieldCount(); ++i)
            copy.emplace_back(current.Fields(i)->FieldName(), current.Fields(i)->AsString());
    // The selected value replaces the copied DED. A copy without that field gets none added.
    if (!v.selectedDed.isEmpty())
        for (auto& [name, value] : copy)
            if (name == QStringLiteral("DED"))
                value = CodePage::toOem(v.selectedDed);

    // The first-grade rate of a base G of sub-type 1 carries the tariff grid.
    const bool tarifGrid = WNormBaseInfo::IsGesn(state.Install.TipNB) && state.Install.SubTypeNB.trimmed() == u"1" &&
                           v.kod.trimmed().toUpper() == QStringLiteral("З0-0001");
    bool tarifChanged = false;
    QString tarifProtocol;

    // The lambda captures by reference, and its assignments to tarifChanged and tarifProtocol are
    // read after the step has ended.
    const bool ok = RunCommand(
        m_form, StepCaption(v.editMode),
        [&] {
            MainWindowState& state = PartOf<MainWindowState>(m_form);
            PositionState& position = PartOf<PositionState>(m_form);
            // Set first because writeRows takes the key from these members, not from an argument.
            SavedTip = tip;
            Sbor = parts.sbor;
            Tabl = parts.tabl;
            Poz = parts.poz;
            // The old rows must go before the new ones are appended. Otherwise a shortened name
            // would keep its former tail, and the pieces would stand twice under one key.
            DeleteOldRows({SavedTip, Sbor, Tabl, Poz});
            writeRows(v, copy, chunks, kept);
            SetEdIzmNormativ({SavedTip, Sbor, Tabl, Poz}, v.kei);

            const QString letter = CodePage::fromOem(SavedTip);
            const bool groupE = WResurs::IsKodGroupE(letter);
            // The texts are optional: one that is set, even to an empty string, differs from one
            // left unset, which marks a value this save does not supply.
            TForm1CenaWriter::CenaTexts texts;
            QString c[6];
            for (int i = 0; i < 6; ++i)
                c[i] = ValueText(v.c[i]);
            // Within this group C1 is entered for the letter U alone, as SetupKindPage enables it,
            // so the text is emptied for the others.
            if (groupE && !WResurs::IsKodU(letter))
                c[0].clear();
            if (!groupE)
                c[2].clear(), c[3].clear(), c[4].clear();
            // A machine has two boxes but four stored costs. With C1 = 850 and C2 = 210, C3
            // becomes 850 and C4 becomes 210. This must follow the clearing above, which would
            // otherwise empty them again.
            if (letter.toUpper() == QStringLiteral("Х"))
                c[2] = c[0], c[3] = c[1];
            // A position opened under this key writes the boxes the user changed
            // (the machine's C3 and C4 follow its C1 and C2); any other, all.
            const bool keyKept = v.editMode && v.loadedKey == SavedTip + Sbor + Tabl + Poz;
            // When the key differs from the loaded one, or the position is new, each cost counts
            // as changed, because the unchanged boxes have not been stored under this key.
            bool changed[6];
            for (int i = 0; i < 6; ++i)
                changed[i] = !keyKept || v.costChanged[i];
            if (letter.toUpper() == QStringLiteral("Х"))
                changed[2] = changed[0], changed[3] = changed[1];
            // Five costs go through these pointers. The sixth box is handled apart as c5pr, and
            // not at all in a base "M".
            std::optional<QString>* text[] = {&texts.c1, &texts.c2, &texts.c3, &texts.c4, &texts.c5};
            for (int i = 0; i < 5; ++i)
                if (changed[i])
                    *text[i] = c[i];
            const QString base = state.Install.TipNB;
            // The labour text is taken just when its line is visible and the base is one of these
            // four kinds. In other cases it stays unset.
            if (groupE && v.trudVisible && (base == u"4" || base == u"1" || base == u"9" || base == u"M"))
                texts.trud = ValueText(v.trud);
            if (base == u"M") {
                // The third text of these bases is empty: C5PR_R stays as stored.
                texts.x = v.x.trimmed();
                texts.y = v.y.trimmed();
                texts.uKod = v.uKod;
                texts.energ = v.energ;
            } else {
                if (changed[5])
                    texts.c5pr = c[5];
                // A new position takes them from the current one, as every field
                // the editor does not show.
                if (!v.editMode && position.NormativExtra.HasU_KOD)
                    texts.uKod = position.NormativExtra.U_KOD;
                if (!v.editMode && position.NormativExtra.HasENERG)
                    texts.energ = position.NormativExtra.ENERG;
            }
            // The masses travel through the shared position state, not through texts, so they are
            // set before the price writer is called.
            position.Normativ.MasNetto = ValueText(v.massaNetto);
            position.Normativ.MasBrutto = ValueText(v.massaBrutto);
            // Full writing happens when a cost changed or the key is not the loaded one. With
            // unchanged costs under the same key the writer is still called if uKod or energ is
            // set, but with 0 as its last argument. With neither, the call is left out.
            if (!v.costsUnchanged || v.loadedKey != SavedTip + Sbor + Tabl + Poz)
                TForm1CenaWriter(m_form).WriteCenaNormativa({SavedTip, Sbor, Tabl, Poz}, texts, 1);
            else if (texts.uKod || texts.energ)
                TForm1CenaWriter(m_form).WriteCenaNormativa({SavedTip, Sbor, Tabl, Poz}, texts, 0);
            writeCostPages(v);
            // The per-kind parameters of the cost pages.
            if (v.prC5)
                TForm1CenaWriter(m_form).WriteC5PrCena({SavedTip, Sbor, Tabl, Poz}, *v.prC5);
            if (v.edRaszenka)
                TForm1CenaWriter(m_form).WriteNrSpFields({SavedTip, Sbor, Tabl, Poz}, *v.edRaszenka);
            if (v.zatratyTruda)
                TForm1CenaWriter(m_form).WriteZatratyTrudaFields({SavedTip, Sbor, Tabl, Poz}, *v.zatratyTruda);

            // Ranks are saved for machines alone, and just after LoadRazryady succeeded for this
            // key. The loaded values themselves are not used; the call serves as a condition.
            if (v.machinistRanks && WResurs::IsMashina(letter)) {
                TCalcTrud4 ranks(state.Base, &state.ChangeCount);
                TCalcTrud4::Ranks loaded;
                if (ranks.LoadRazryady({SavedTip, Sbor, Tabl, Poz}, loaded))
                    ranks.SaveRazryady({SavedTip, Sbor, Tabl, Poz},
                                       TForm1KodNormativa(m_form).MakeKodNormativa({SavedTip, Sbor, Tabl, Poz}),
                                       *v.machinistRanks);
            }

            // A scope other than 0 was set just where the table was found present and active, so
            // the pointer can be dereferenced here.
            if (SostavRabotScope != 0)
                TSostavText::WriteRaszenka(*sostav, v.sostavText, SostavRabotScope == 1,
                                           TForm1KodNormativa(m_form).MakeKodNormativa({SavedTip, Sbor, Tabl, Poz}),
                                           SavedTip, Sbor, Tabl);

            // The stamp is looked up by key and therefore comes after the new rows exist.
            if (positions.FindField("DATETIME"))
                TForm1User(m_form, m_view).StampPositionChange({SavedTip, Sbor, Tabl, Poz});
            // Runs last in the step, when the rate it starts from has already been written.
            if (tarifGrid)
                tarifChanged = m_ports.pricing.RecalcTarifGrid(tarifProtocol);
        },
        CommandOptions().WithKod(v.kod.trimmed().toUpper()).WithBoxCaption(m_caption));
    // After a failed step neither the change counter moves nor a protocol is opened.
    if (!ok)
        return Result::Failed;
    ++state.ChangeCount;
    // The protocol is shown once the step is over, so its window does not hold the command open.
    if (tarifChanged && !tarifProtocol.isEmpty())
        m_ports.protocols.ViewProtocolFile(tarifProtocol);
    return Result::Saved;
}

// Reads the name rows under the key as bytes, without converting the text, so that writeRows can
// put them back unaltered. Returns an empty list when the key has no rows, and SaveRecord then
// cuts the name anew.
std::vector<TAddResursSave::NameRow> TAddResursSave::storedNameRows(const PositionKey& key) const
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    std::vector<NameRow> rows;
    dbf::Table& table = *PartOf<MainWindowState>(m_form).O_POZ_Table2;
    TagScope tag(table, QStringLiteral("TSTPR_IND"));
    const QList<QByteArray> range = {tip, sbor, tabl, poz};
    auto raw = [&table](const char* name) {
        const dbf::Field* f = table.FindField(name);
        // Padded with blanks to the full field size, so trailing blanks at a cut are not lost. A
        // field the table lacks gives an empty array, which is not written later because the field
        // is looked up again.
        return f ? f->Bytes().toByteArray().leftJustified(f->Size(), ' ') : QByteArray();
    };
    table.CancelRange();
    table.SetRange(range, range);
    for (table.First(); !table.Eof(); table.Next())
        rows.push_back({table.FieldByName("ROST").Bytes().toByteArray(), raw("NAIM"), raw("NAIM_W")});
    table.CancelRange();
    return rows;
}

// Appends one row per name piece, or per kept row when there are any. Each row repeats the key,
// unit and other fields; the name piece and ROST are what differ between them.
void TAddResursSave::writeRows(const Values& v, const std::vector<std::pair<QString, QByteArray>>& copy,
                               const QStringList& chunks, const std::vector<NameRow>& kept)
{
    dbf::Table& positions = *PartOf<MainWindowState>(m_form).O_POZ_Table2;
    TForm1CenaWriter writer(m_form);
    const QByteArray kodNaim = v.namePrefixKod.isEmpty() ? QByteArray(3, char(0xFE)) : v.namePrefixKod;
    const QByteArray opr = OprLetter(v.oprIndex);
    const int rows = kept.empty() ? int(chunks.size()) : int(kept.size());
    for (int n = 0; n < rows; ++n) {
        positions.Append();
        try {
            // The copy goes in first and the edited fields after it. In the opposite order the
            // current row's key, name and unit would overwrite the new ones. A copied field this
            // table lacks is skipped.
            for (const auto& [name, value] : copy)
                if (dbf::Field* f = positions.FindField(name))
                    f->SetAsString(value);
            positions.FieldByName("TIP").SetAsString(SavedTip);
            positions.FieldByName("SBOR").SetAsString(Sbor);
            positions.FieldByName("TABL").SetAsString(Tabl);
            positions.FieldByName("POZ").SetAsString(Poz);
            // The same piece is stored twice in different code pages, ANSI in NAIM_W and OEM in
            // NAIM, each just where the table has the field.
            if (dbf::Field* f = positions.FindField("NAIM_W"))
                f->SetAsString(kept.empty() ? CodePage::toAnsi(chunks[n]) : kept[size_t(n)].naimW);
            if (dbf::Field* f = positions.FindField("NAIM"))
                f->SetAsString(kept.empty() ? CodePage::toOem(chunks[n]) : kept[size_t(n)].naim);
            // Kept rows keep their own ROST, so their order and any letters assigned elsewhere do
            // not change.
            positions.FieldByName("ROST").SetAsString(kept.empty() ? RowLetter(n) : kept[size_t(n)].rost);
            positions.FieldByName("KEI").SetAsString(v.kei);
            // Editing with no row shown (a letter the list lacks, a digit of
            // another program): the stored letter the copy carries stays.
            if (!v.editMode || v.oprIndex >= 0)
                positions.FieldByName("OPR").SetAsString(opr);
            if (dbf::Field* f = positions.FindField("KOD_NAIM"))
                f->SetAsString(kodNaim);
            // Editing keeps the stored edition the copy carries.
            if (!v.editMode) {
                if (dbf::Field* f = positions.FindField("RED"))
                    f->SetAsString(writer.PackFieldText(v.version, 2 * f->Size()));
                if (dbf::Field* f = positions.FindField("RED_FGU_W"))
                    f->SetAsString(CodePage::toAnsi(v.fguVersion));
            }
            if (dbf::Field* f = positions.FindField("STATUS"))
                f->SetAsString(CodePage::toOem(v.status));
        } catch (...) {
            // The half-filled row is dropped so the table does not stay in append mode, and the
            // exception goes on to end the step.
            positions.Cancel();
            throw;
        }
        PostOrCancel(positions);
    }
}

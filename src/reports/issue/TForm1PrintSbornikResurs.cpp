/*
 * Fills a tree of headings and priced resources, or a model of machines, from the open base and
 * hands it to the output form under a form key. The dialog's choice and the settings read after it
 * pick one of three walks: by contents nodes, by code range or kind, or by machines. The walks
 * share readRow, passes and openTables, and carry their filters in a Walk; the first two also
 * share addResource. A cancel or a table error travels back as a Fill value, and a partly filled
 * tree is then dropped. The current collection record is put back when the menu entry point
 * returns.
 */
#include "reports/issue/TForm1PrintSbornikResurs.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "contents/WKnigaIDCodes.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "core/WEdIzm.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1PriceTexts.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "reports/collections/CcStringSeparator.h"
#include "reports/collections/PrintSborModel.h"
#include "reports/enlarged/machines/SbornikMech.h"
#include "reports/issue/IssueTables.h"
#include "reports/issue/TForm1OutForm.h"
#include "reports/library/tree/VypuskTree.h"
#include "reports/pricelists/CcSbornik.h"
#include "schema/Schema.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

using namespace LocalSmetaCalculation;

namespace {

// The next growth letter after `rost` (OEM), "А" → "Б".
QByteArray nextRost(QByteArrayView rost)
{
    // The step is taken in Unicode, where the Russian capitals from "А" to "Я" are consecutive,
    // and then turned back to OEM. Text that is not exactly one character gives an empty array,
    // which GetRazdelNames takes as no continuation expected.
    const QString s = CodePage::fromOem(rost);
    return s.size() == 1 ? CodePage::toOem(QString(QChar(s[0].unicode() + 1))) : QByteArray();
}

// Headings alone do not count: the fills add them before the price rules of addResource can drop
// the rows below, so a tree can hold headings and still have nothing to issue.
bool hasResource(const CcSbornik& tree)
{
    const CcSbornikElements& e = tree.GetElements();
    for (unsigned i = 0; i < e.Count(); ++i)
        if (e.At(i)->GetKind() == kSbornikResource)
            return true;
    return false;
}

// The tree's letter is an ANSI byte while the tables store OEM, so callers decode to text first.
// Empty text gives kLetterNone.
unsigned char ansiLetter(const QString& text)
{
    const QByteArray b = CodePage::toAnsi(text.left(1));
    return b.isEmpty() ? static_cast<unsigned char>(kLetterNone) : static_cast<unsigned char>(b[0]);
}

// The heading element of a contents node's kind letter.
std::unique_ptr<CcSbornikElement> headingOfKind(QChar vid, CcSbornik* tree)
{
    // A node without a kind passes a null character here and so becomes a plain group, as does a
    // letter not listed.
    switch (vid.unicode()) {
    case u'R':
        return std::make_unique<CcSbornikRazdel>(tree);
    case u'Z':
        return std::make_unique<CcSbornikSubRazdel>(tree);
    case u'D':
        return std::make_unique<CcSbornikSubGroup>(tree);
    case u'V':
        return std::make_unique<CcSbornikVolume>(tree);
    case u'T':
        return std::make_unique<CcSbornikTable>(tree);
    case u'K':
        return std::make_unique<CcSbornikBook>(tree);
    case u'O':
        return std::make_unique<CcSbornikOtdel>(tree);
    case u'P':
        return std::make_unique<CcSbornikParty>(tree);
    case u'B':
        return std::make_unique<CcSbornikSborniksGroup>(tree);
    default:
        return std::make_unique<CcSbornikGroup>(tree);
    }
}

} // namespace

// One position row as the filters and the element need it.
struct TForm1PrintSbornikResurs::Row {
    // The stored form of this key feeds the sort order, the range test (first 10 bytes) and the
    // change of table (first 7 bytes).
    PositionKey key;
    QString tip;  // the type letter
    // Kept without the marker suffix, which addResource appends to its own copy, so the filters
    // compare the plain code.
    QString code; // display code
    QString nomer;
    QString edition;
    QString status;
    // The stored key is appended to PORYADOK, so rows of equal PORYADOK fall into key order. It
    // stays empty when the table has no such field, and the stable sort then leaves the rows as
    // the index gave them.
    QByteArray order; // PORYADOK, by contents
};

// What one walk holds.
struct TForm1PrintSbornikResurs::Walk {
    // Settings and regions are held by reference, so both must outlive the walk; FillMech
    // therefore declares its changed copy of the settings before the Walk.
    const PrintSbornikSettings& s;
    const std::vector<RegionState::sRayon>& regions;
    // No value means the filter is off; an empty set means it is on and lets no row through.
    std::optional<QSet<QByteArray>> codes; // the code filter file
    bool range = false;                    // the code range applies
    // Joined code parts from rangeBounds, both ends inclusive, compared as bytes with the start of
    // the stored key.
    QByteArray lower, upper;
    QString baseType;
};

// The cases are Cyrillic letters, so a Latin look-alike such as "C" gives kLetterNone, and so does
// the null character callers pass for an empty type.
unsigned char TForm1PrintSbornikResurs::GetResursLetter(QChar tip)
{
    switch (tip.unicode()) {
    case u'З':
        return kLetterLabour;
    case u'Х':
        return kLetterMachines;
    case u'С':
        return kLetterMaterials;
    case u'П':
        return kLetterOther;
    default:
        return kLetterNone;
    }
}

// Gathers the heading texts of one table from its contents rows. A row of growth "А" opens an
// entry and the following letters continue its text; the first three entries become section,
// subsection and group. With several entries, id and ded are those of the last one. The result is
// true as soon as one entry was opened, even if its text is blank, so callers still test each
// name.
bool TForm1PrintSbornikResurs::GetRazdelNames(dbf::Table& contents, const QByteArray& tip, const QByteArray& sbor,
                                              const QByteArray& tabl, QString& razdel, QString& subRazdel,
                                              QString& group, QByteArray& id, QByteArray& ded)
{
    razdel.clear();
    subRazdel.clear();
    group.clear();
    id.clear();
    ded.clear();
    const QByteArray first = CodePage::toOem(u"А");
    // The wide name field is ANSI and the older one OEM, so the choice of field also decides the
    // codec.
    const bool naimW = contents.FindField("NAIM_W") != nullptr;
    std::vector<QString> entries;
    // Example: growths А, Б, Г, Д give one entry made of А and Б. After Б the letter В is
    // expected, so Г breaks the chain and clears this, and Д is then skipped too, until another А
    // opens a new entry.
    QByteArray expected; // the growth letter that continues the open entry
    contents.SetRange({tip, sbor, tabl}, {tip, sbor, tabl});
    for (contents.First(); !contents.Eof(); contents.Next()) {
        const QByteArray rost = contents.FieldByName("ROST").AsString();
        const QString text = naimW ? contents.FieldByName("NAIM_W").AsText(dbf::TextCodec::Ansi)
                                   : contents.FieldByName("NAIM").AsText(dbf::TextCodec::Oem);
        if (rost == first) {
            entries.push_back(text);
            if (dbf::Field* f = contents.FindField("ID"))
                id = f->AsString();
            if (dbf::Field* f = contents.FindField("DED"))
                ded = f->AsString();
        } else if (!entries.empty() && rost == expected) {
            entries.back() += text;
        } else {
            expected.clear();
            continue;
        }
        expected = nextRost(rost);
    }
    // The range would otherwise stay on the caller's table and limit its next use.
    contents.CancelRange();
    QString* out[] = {&razdel, &subRazdel, &group};
    for (size_t i = 0; i < entries.size() && i < 3; ++i)
        *out[i] = entries[i].trimmed();
    return !entries.empty();
}

// Builds letter, number and quoted name. For a base type starting with "M" the first byte of SBOR
// and the rest are unpacked apart and joined by a dot: parts "3" and "12" under the letter "С"
// read С3.12. Other bases unpack the whole field at once. Without the common library the number
// parts are empty.
QString TForm1PrintSbornikResurs::SbornikTitle() const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const SbornikState::tSbornik& c = PartOf<SbornikState>(m_form).CurSbornik;
    const QString letter = CodePage::fromOem(c.TIP).trimmed();
    const auto unpack = [&](QByteArrayView packed, int n) {
        return state.CommonDll ? QString::fromLatin1(state.CommonDll->Upacks_r(packed, n)).trimmed() : QString();
    };
    QString number;
    if (state.Install.TipNB.startsWith(u'M'))
        number = unpack(QByteArrayView(c.SBOR).first(std::min<qsizetype>(1, c.SBOR.size())), 2) + u'.' +
                 unpack(QByteArrayView(c.SBOR).sliced(std::min<qsizetype>(1, c.SBOR.size())), 4);
    else
        number = unpack(c.SBOR, 6);
    return letter + number + QStringLiteral(" \"") + c.Naim.trimmed() + u'"';
}

void TForm1PrintSbornikResurs::warn(const QString& text) const
{
    ui::messageBox(text, PartOf<MainWindowState>(m_form).ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                   true);
}

// Runs the whole issue with the window's current collection guarded: whatever the dialog, the tree
// callback or the fill set there is undone on return.
TForm1PrintSbornikResurs::Result
TForm1PrintSbornikResurs::PrintSbornikForOglavl1Click(IssueDialogPort& dialogs, bool bookVariant2,
                                                      const std::function<Choice()>& tree)
{
    SbornikState::tSbornik& current = PartOf<SbornikState>(m_form).CurSbornik;
    const SbornikState::tSbornik kept = current;
    // The destructor restores on early returns and exceptions alike. It refers to kept, so it must
    // be declared after it in order to run before kept is destroyed.
    struct PutBack {
        SbornikState::tSbornik& to;
        const SbornikState::tSbornik& from;
        ~PutBack() { to = from; }
    } putBack{current, kept};
    return PrintSbornikResurs(dialogs, bookVariant2, tree);
}

// No value means the issue is to be cancelled. A single region is accepted even without
// confirmation, since the list then holds just that one; two or more need the user's confirmation.
std::optional<std::vector<RegionState::sRayon>> TForm1PrintSbornikResurs::chooseRegions(IssueDialogPort& dialogs)
{
    bool confirmed = false;
    std::vector<RegionState::sRayon> regions = dialogs.runSelectRayons(confirmed);
    if (regions.empty() || (regions.size() > 1 && !confirmed))
        return std::nullopt;
    return regions;
}

// Runs the dialogs in turn, then one fill, then the output. Settings are read from the ini file
// after the dialog returns, so what is written there up to that moment takes effect.
TForm1PrintSbornikResurs::Result TForm1PrintSbornikResurs::PrintSbornikResurs(IssueDialogPort& dialogs,
                                                                              bool bookVariant2,
                                                                              const std::function<Choice()>& tree)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The contents tree is asked first and its choice becomes the starting one. VidPrint is
    // written as 1 before the dialog runs, so that the stored settings already say "by contents".
    if (bookVariant2 && tree) {
        m_last = tree();
        m_last.Chosen = true;
        WIniFile().WriteInteger(state.IniFileName, QStringLiteral("PrintSbornik"), QStringLiteral("VidPrint"), 1);
    }
    Choice choice = m_last;
    if (!dialogs.runPrintSbornikDialog(SbornikTitle(), choice))
        return Result::Cancelled;
    // Remembered once the dialog is confirmed; a cancelled dialog leaves m_last as it was on entry
    // to the dialog, including a choice just made in the tree.
    m_last = choice;
    const PrintSbornikSettings s = PrintSbornikSettings::ReadIssue(state.IniFileName);

    if (s.VidPrint == 1) {
        // By contents needs a first node with an identifier; otherwise nothing has been started
        // and NotRun tells this apart from a cancel.
        if (choice.Nodes.empty() || choice.Nodes.front().ID.isEmpty())
            return Result::NotRun;
        const std::optional<std::vector<RegionState::sRayon>> regions = chooseRegions(dialogs);
        if (!regions)
            return Result::Cancelled;
        // The first node decides for the whole list: an identifier starting with Cyrillic "Х" goes
        // to the machine form, unless spreadsheet output is set, which uses the common tree.
        if (CodePage::fromOem(choice.Nodes.front().ID).startsWith(u'Х') && !s.FormaExcel)
            return issueMech(s, choice.Nodes, *regions);
        CcSbornik list;
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString(), true);
        const Fill fill = FillByOglavl(s, choice, *regions, list, *progress);
        // The progress is ended before the result is handled, so it does not stay open while the
        // form is made or the empty-result message is shown.
        progress.reset();
        if (fill != Fill::Filled)
            return fill == Fill::Cancelled ? Result::Cancelled : Result::Failed;
        return issue(list, s, regions->size(), kEmptyOglavl);
    }

    // A trial walk that checks the range texts before the user is asked for regions. FillByRange
    // works out the bounds again for its own walk.
    Walk probe{s, {}, std::nullopt, false, {}, {}, state.Install.TipNB};
    if (!rangeBounds(probe))
        return Result::Failed;
    const std::optional<std::vector<RegionState::sRayon>> regions = chooseRegions(dialogs);
    if (!regions)
        return Result::Cancelled;
    CcSbornik list;
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString(), true);
    const Fill fill = FillByRange(s, *regions, list, *progress);
    progress.reset();
    if (fill != Fill::Filled)
        return fill == Fill::Cancelled ? Result::Cancelled : Result::Failed;
    return issue(list, s, regions->size(), kEmpty);
}

// Chooses the form key by the number of regions: 1 gives Forma1, while 2 or more give
// Forma1_Vertical or Forma1_Gorizont by the vertical setting. An exception from the output becomes
// a message and Failed, so it does not reach the menu handler.
TForm1PrintSbornikResurs::Result TForm1PrintSbornikResurs::issue(CcSbornik& tree, const PrintSbornikSettings& s,
                                                                 size_t regions, const QString& empty)
{
    if (!hasResource(tree)) {
        warn(empty);
        return Result::Empty;
    }
    const QString key = regions == 1           ? QStringLiteral("Forma1")
                        : s.PrintVerticalCheck ? QStringLiteral("Forma1_Vertical")
                                               : QStringLiteral("Forma1_Gorizont");
    OutFormInput input;
    input.priceList = &tree;
    input.spreadsheet = s.FormaExcel;
    try {
        return TForm1OutForm(m_form).MakeOutForm(input, key) ? Result::Issued : Result::Failed;
    } catch (const std::exception& e) {
        warn(QString::fromUtf8(e.what()));
        return Result::Failed;
    }
}

// Reads the codes as stored bytes, trimmed; passes turns the display code to OEM and trims it
// likewise before the lookup. No value means the file could not be opened or read, unlike an empty
// set, which comes from a file without rows.
std::optional<QSet<QByteArray>> TForm1PrintSbornikResurs::readCodeFilter(const QString& path) const
{
    WDbfFile files;
    WDbfFile::TablePtr t;
    if (!files.Open(t, path, 1))
        return std::nullopt;
    QSet<QByteArray> codes;
    try {
        dbf::Field& kod = t->FieldByName("KOD");
        for (t->First(); !t->Eof(); t->Next())
            codes.insert(kod.AsString().trimmed());
    } catch (const dbf::DbfError&) {
        warn(QStringLiteral("Не удалось прочитать файл:\n") + path);
        return std::nullopt;
    }
    return codes;
}

// Gives one entry per region, in the order of regions. The reader refills read before each
// callback, so the values must be taken inside it. A region where the position is not found keeps
// its value-initialised entry.
std::vector<TForm1PrintSbornikResurs::Prices>
TForm1PrintSbornikResurs::ReadPrices(const PositionKey& key, const std::vector<RegionState::sRayon>& regions,
                                     QString* mass)
{
    std::vector<Prices> out(regions.size());
    const char kind = TForm1PriceTexts(m_form).PriceKind(key.tip);
    PositionRecords::stNormativRead read;
    TForm1Normativ reader(m_form, read);
    reader.ReadNormativRayons(key, TForm1Normativ::Depth::Full, regions, [&](size_t i, int found) {
        // The mass is taken with the first region, before the test for a found price, so a
        // position without prices there still gets it. The decimal comma becomes a dot.
        if (mass && i == 0)
            *mass = QString(read.MassBrutto).trimmed().replace(u',', u'.');
        if (!found || !kind)
            return;
        auto& v = read.Values;
        long double c1 = 0;
        if (kind == 't') {
            auto& e = read.Normativ.EdRaszenka;
            // Amounts under 1e-8, including the -1 of a field the price file lacks, are left out
            // of the sum instead of lowering it: 100, -1, 20, 0 and 5 give 125.
            for (long double x : {v[1], v[2], v[4], e.NR_R, e.SP_R})
                c1 += x < 1e-8L ? 0 : x;
        } else if (std::strchr("lcpx", kind)) {
            c1 = v[6];
            out[i].c2 = v[7] > 0 ? v[7] : 0;
        }
        out[i].c1 = c1 >= 1e-8L ? c1 : 0;
    });
    return out;
}

// Reads the record the table stands on and does not move it. The copied key and texts stay valid
// after the table advances, which lets the walks by contents collect rows before pricing them.
TForm1PrintSbornikResurs::Row TForm1PrintSbornikResurs::readRow(dbf::Table& positions, const TForm1KodNormativa& kody)
{
    Row row;
    row.key = PositionKey(positions.FieldByName("TIP").Bytes(), positions.FieldByName("SBOR").Bytes(),
                          positions.FieldByName("TABL").Bytes(), positions.FieldByName("POZ").Bytes());
    row.tip = CodePage::fromOem(row.key.tip).trimmed();
    row.code = kody.MakeKodNormativa(row.key);
    row.nomer = kody.GetNomerPP(positions);
    row.edition = CodePage::fromOem(kody.GetRedNormativa(positions)).trimmed();
    row.status = oemText(positions, "STATUS");
    if (dbf::Field* order = positions.FindField("PORYADOK"))
        row.order = order->AsString() + row.key.Stored();
    return row;
}

// Turns the two range texts into comparable bytes and switches the range on. Outside print kind 0,
// or with the range unticked, it succeeds and leaves the range off. A text that cannot be split is
// reported here, so callers just stop.
bool TForm1PrintSbornikResurs::rangeBounds(Walk& w) const
{
    if (w.s.VidPrint != 0 || !w.s.CheckDiapason)
        return true;
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const ClGetKod codes(*state.CommonDll, w.baseType);
    // An empty base type is split as kind 'G'.
    const char kind = w.baseType.isEmpty() ? 'G' : w.baseType.at(0).toLatin1();
    ClGetKod::Parts lower, upper;
    if (!codes.SplitKod(w.s.OtDiapason.trimmed(), kind, false, lower) ||
        !codes.SplitKod(w.s.DoDiapason.trimmed(), kind, false, upper)) {
        warn(kBadRange);
        return false;
    }
    w.range = true;
    w.lower = lower.joined();
    w.upper = upper.joined();
    return true;
}

// Filters are joined by "and": the first one that fails drops the row. Prices are not looked at
// here; the price rules are applied in addResource, after the prices have been read.
bool TForm1PrintSbornikResurs::passes(const Walk& w, const Row& row) const
{
    const PrintSbornikSettings& s = w.s;
    if (w.codes && !w.codes->contains(CodePage::toOem(row.code).trimmed()))
        return false;
    if (s.NoPrintCxxx_9xxx && WResurs::IsGesnMaterial9(row.code, w.baseType))
        return false;
    if (s.CheckExt) {
        // Two dashes mark the code to be left out: "101-0001" stays and "101-0001-2" goes.
        const qsizetype dash = row.code.indexOf(u'-');
        if (dash >= 0 && row.code.indexOf(u'-', dash + 1) >= 0)
            return false;
    }
    if (s.CheckNpp && row.nomer.trimmed().isEmpty())
        return false;
    if (s.CheckZayavka && row.status.trimmed() != u"З")
        return false;
    if (w.range) {
        // Byte order decides and both bounds are included, so a key equal to the upper bound in
        // its first 10 bytes still passes.
        const QByteArray k = row.key.Stored().left(10);
        if (k < w.lower || k > w.upper)
            return false;
    }
    if (s.CheckVersion && !reporttree::EditionListed(row.edition, s.StrVersion))
        return false;
    if (s.CheckResursPredstavitel && !TForm1ResursPredstavitel(m_form).IsResursPredstavitel(row.key))
        return false;
    return true;
}

// Builds one printed resource, prices it in the regions of the walk and adds it unless the price
// rules drop it. Callers that need to know whether it was added compare the element count before
// and after.
void TForm1PrintSbornikResurs::addResource(const Walk& w, const Row& row, CcSbornik& tree)
{
    const PrintSbornikSettings& s = w.s;
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    CcSbornikResource res(&tree);
    QByteArray kei;
    bool found = false;
    QString code = row.code;
    res.SetNomerPP(row.nomer);
    // Fills kei as well as giving the name, so it must run before the unit name is looked up.
    res.SetNaim(TForm1Lookups(m_form).GetPositionNaim(row.key, kei, found));
    res.SetEdIzm(WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), kei));
    if (s.Marker) {
        // Either reason is enough: a listed edition, or the status chosen by StatusIndex. A row
        // that meets both is still marked once.
        bool mark = s.VersionMarker && reporttree::EditionListed(row.edition, s.StrVersionMarker);
        if (s.StatusMarker) {
            const QString status = row.status.trimmed();
            if ((s.StatusIndex == 0 && status == u"З") || (s.StatusIndex == 1 && status == u"К") ||
                (s.StatusIndex == 2 && TForm1ResursPredstavitel(m_form).IsResursPredstavitel(row.key)))
                mark = true;
        }
        if (mark) {
            // With colour the code is printed unchanged; without it the marker text is appended to
            // the code.
            if (s.ColorMarker)
                res.SetMarked();
            else
                code += s.KodMarker;
        }
    }
    res.SetKod(code);
    QString mass;
    const std::vector<Prices> prices = ReadPrices(row.key, w.regions, &mass);
    res.SetMassa(mass);
    size_t none = 0;
    for (size_t k = 0; k < prices.size(); ++k) {
        // Counts the regions that fail the rule in force. CheckC1 wins when both are set and
        // treats a region as empty when neither price is above zero; CheckNoC1 looks at the first
        // price alone.
        if (s.CheckC1 ? prices[k].c1 <= 0 && prices[k].c2 <= 0 : s.CheckNoC1 && prices[k].c1 <= 0)
            ++none;
        CcRayon rayon;
        rayon.SetKod(w.regions[k].RAYON.trimmed());
        rayon.GetPrices().SetValue(1, prices[k].c1);
        rayon.GetPrices().SetValue(2, prices[k].c2);
        res.GetRayons().Set(int(k), rayon);
    }
    // Example with first prices 0, 0, 5 and no second prices: the count is 2 of 3. CheckC1 keeps
    // the row, since one region is priced; CheckNoC1 drops it, as it wants the count to reach 3.
    // With neither rule the row stays.
    const bool keep = s.CheckC1 ? none < prices.size() : s.CheckNoC1 ? none == prices.size() : true;
    if (keep)
        tree.AddElement(&res);
}

// Opens both tables by the given index tags and reads the code filter between them. The tags must
// fit the ranges set later: type and collection for the range walk, identifier and growth letter
// for the walks by contents.
bool TForm1PrintSbornikResurs::openTables(Walk& w, const char* contentsTag, const char* positionsTag,
                                          WDbfFile::TablePtr& contents, WDbfFile::TablePtr& positions) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    contents = openBaseTable(state.Base, schema::TableId::NTabl, QString::fromLatin1(contentsTag));
    if (!contents)
        return false;
    // The assignment is meant: the set is stored in the walk, and a filter that is on but could
    // not be read ends the opening instead of letting rows through unfiltered.
    if (w.s.UseFileFilter && !(w.codes = readCodeFilter(w.s.FileFilterName)))
        return false;
    positions = openBaseTable(state.Base, schema::TableId::OPoz, QString::fromLatin1(positionsTag));
    return positions != nullptr;
}

// Walks the position table in index order and puts headings before the first passing row of each
// table. Kinds 2 and 3 go through the whole table; the others are limited to the current
// collection by type and number.
TForm1PrintSbornikResurs::Fill TForm1PrintSbornikResurs::FillByRange(const PrintSbornikSettings& s,
                                                                     const std::vector<RegionState::sRayon>& regions,
                                                                     CcSbornik& tree, ui::Feedback& progress)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const SbornikState::tSbornik& current = PartOf<SbornikState>(m_form).CurSbornik;
    Walk w{s, regions, std::nullopt, false, {}, {}, state.Install.TipNB};
    if (!rangeBounds(w))
        return Fill::Failed;
    WDbfFile::TablePtr contents, positions;
    if (!openTables(w, "TST_IND", "TSTPR_IND", contents, positions))
        return Fill::Failed;

    // The kinds of range 3, as stored.
    QSet<QByteArray> kinds;
    tree.SetRayonCount(int(regions.size()));
    if (s.VidPrint == 2) {
        tree.SetLetter(kLetterMaterials);
    } else if (s.VidPrint == 3) {
        // Example: with Х and З ticked, rows of both types pass and the tree takes the machine
        // letter, as С goes before Х and Х before З. An empty set puts no limit on the type.
        for (const auto& [on, letter] : {std::pair{s.Resurs_C, u"С"}, {s.Resurs_X, u"Х"}, {s.Resurs_Z, u"З"}})
            if (on)
                kinds.insert(CodePage::toOem(letter));
        tree.SetLetter(s.Resurs_C   ? kLetterMaterials
                       : s.Resurs_X ? kLetterMachines
                       : s.Resurs_Z ? kLetterLabour
                                    : kLetterMaterials);
    } else {
        tree.SetLetter(ansiLetter(CodePage::fromOem(current.TIP)));
        tree.SetKod(current.KodSbornika);
        tree.SetNaim(current.Naim);
        positions->SetRange({current.TIP, current.SBOR}, {current.TIP, current.SBOR});
    }

    const TForm1KodNormativa kody(m_form);
    QByteArray lastTable;
    const qint64 count = positions->RecordCount();
    progress.setRange(count);
    ui::PercentPoll poll(progress, count);
    qint64 i = 0;
    try {
        for (positions->First(); !positions->Eof(); positions->Next(), ++i) {
            if (!poll.Continue(i))
                return Fill::Cancelled;
            // A position can take several rows by growth letter; the first one stands for it, and
            // taking the others would print it again.
            if (positions->FieldByName("ROST").Bytes() != QByteArrayView(state.RowLetterFirst))
                continue;
            const QByteArray tip = positions->FieldByName("TIP").AsString();
            if (!kinds.isEmpty() && !kinds.contains(tip))
                continue;
            const Row row = readRow(*positions, kody);
            if (!passes(w, row))
                continue;
            // Tested after the filters, so a table with no passing row brings no headings. The
            // comparison is with the previous passing row, which relies on the index keeping the
            // rows of a table together.
            const QByteArray table = row.key.Stored().left(7);
            if (table != lastTable) {
                lastTable = table;
                QString names[3];
                QByteArray id, ded;
                if (s.PrintOglavl && GetRazdelNames(*contents, row.key.tip, row.key.sbor, row.key.tabl, names[0],
                                                    names[1], names[2], id, ded)) {
                    const unsigned char letter = GetResursLetter(row.tip.isEmpty() ? QChar() : row.tip[0]);
                    CcSbornikRazdel razdel(&tree);
                    CcSbornikSubRazdel sub(&tree);
                    CcSbornikGroup group(&tree);
                    CcSbornikElement* headings[] = {&razdel, &sub, &group};
                    for (int h = 0; h < 3; ++h)
                        if (!names[h].isEmpty()) {
                            headings[h]->SetNaim(names[h]);
                            headings[h]->SetLetter(letter);
                            tree.AddElement(headings[h]);
                        }
                }
            }
            addResource(w, row, tree);
        }
    } catch (const dbf::DbfError& e) {
        warn(QString::fromUtf8(e.what()));
        return Fill::Failed;
    }
    return Fill::Filled;
}

// Collects the rows of the chosen nodes first and prices them in a second pass, so that the
// progress total is known and the rows can be sorted. Headings come in the order of the nodes,
// even for a node without rows.
TForm1PrintSbornikResurs::Fill TForm1PrintSbornikResurs::FillByOglavl(const PrintSbornikSettings& s,
                                                                      const Choice& choice,
                                                                      const std::vector<RegionState::sRayon>& regions,
                                                                      CcSbornik& tree, ui::Feedback& progress)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    Walk w{s, regions, std::nullopt, false, {}, {}, state.Install.TipNB};
    WDbfFile::TablePtr contents, positions;
    if (!openTables(w, "IDR_IND", "DEDRPR_IND", contents, positions))
        return Fill::Failed;
    tree.SetRayonCount(int(regions.size()));
    tree.SetKod(choice.Record.Kod);
    tree.SetNaim(choice.Record.Naim);

    const TForm1KodNormativa kody(m_form);
    try {
        // Each node's first rows in the order PORYADOK, TIP, SBOR, TABL, POZ.
        std::vector<std::vector<Row>> rows(choice.Nodes.size());
        qint64 count = 0;
        for (size_t n = 0; n < choice.Nodes.size(); ++n) {
            const QByteArray& id = choice.Nodes[n].ID;
            positions->SetRange({id, state.RowLetterFirst}, {id, state.RowLetterFirst});
            for (positions->First(); !positions->Eof(); positions->Next()) {
                Row row = readRow(*positions, kody);
                rows[n].push_back(std::move(row));
            }
            std::stable_sort(rows[n].begin(), rows[n].end(),
                             [](const Row& a, const Row& b) { return a.order < b.order; });
            count += qint64(rows[n].size());
        }
        positions->CancelRange();

        progress.setRange(count);
        ui::PercentPoll poll(progress, count);
        qint64 i = 0;
        // The tree takes its letter from the first resource really added, not from the first node,
        // whose rows may all be filtered out.
        bool lettered = false;
        for (size_t n = 0; n < choice.Nodes.size(); ++n) {
            const RV& node = choice.Nodes[n];
            if (s.PrintOglavl) {
                const QString name = WKnigaIDCodes::GetFullNaimByID(*contents, node.ID);
                QString vid;
                // The kind is read after a seek of its own, because the name lookup before it
                // works on the same table. A node that is not found becomes a plain group.
                if (contents->FindKeyBytes({node.ID, state.RowLetterFirst}))
                    vid = oemText(*contents, "VID").trimmed();
                std::unique_ptr<CcSbornikElement> heading = headingOfKind(vid.isEmpty() ? QChar() : vid[0], &tree);
                heading->SetNaim(name);
                const QString idText = CodePage::fromOem(node.ID);
                heading->SetLetter(GetResursLetter(idText.isEmpty() ? QChar() : idText[0]));
                heading->SetLevel(node.Level);
                tree.AddElement(heading.get());
            }
            for (const Row& row : rows[n]) {
                // Polled before the filters: the total was counted over unfiltered rows, so a
                // dropped row must advance the progress too.
                if (!poll.Continue(i++))
                    return Fill::Cancelled;
                if (!passes(w, row))
                    continue;
                const unsigned before = tree.GetElements().Count();
                addResource(w, row, tree);
                // addResource may drop the row by its prices, so the growth of the element count
                // is the sign that one was added.
                if (!lettered && tree.GetElements().Count() > before && !row.tip.isEmpty()) {
                    tree.SetLetter(ansiLetter(row.tip));
                    lettered = true;
                }
            }
        }
    } catch (const dbf::DbfError& e) {
        warn(QString::fromUtf8(e.what()));
        return Fill::Failed;
    }
    return Fill::Filled;
}

// The machine counterpart of the fill and issue steps: its own model and the fixed key FormaMech,
// whatever the number of regions.
TForm1PrintSbornikResurs::Result TForm1PrintSbornikResurs::issueMech(const PrintSbornikSettings& s,
                                                                     const std::vector<RV>& nodes,
                                                                     const std::vector<RegionState::sRayon>& regions)
{
    PrintSbor::CSbornikMech model;
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString(), true);
    const Fill fill = FillMech(s, nodes, regions, model, *progress);
    progress.reset();
    if (fill != Fill::Filled)
        return fill == Fill::Cancelled ? Result::Cancelled : Result::Failed;
    OutFormInput input;
    input.machines = &model;
    try {
        return TForm1OutForm(m_form).MakeOutForm(input, QStringLiteral("FormaMech")) ? Result::Issued : Result::Failed;
    } catch (const std::exception& e) {
        warn(QString::fromUtf8(e.what()));
        return Result::Failed;
    }
}

// Builds the machine model in two passes. The first collects the filtered rows of the nodes; the
// second splits their names into common heads and tails and adds heading, head and machines in
// printing order. The Add calls are given no parent, so their order carries the structure.
TForm1PrintSbornikResurs::Fill TForm1PrintSbornikResurs::FillMech(const PrintSbornikSettings& settings,
                                                                  const std::vector<RV>& nodes,
                                                                  const std::vector<RegionState::sRayon>& regions,
                                                                  PrintSbor::CSbornikMech& model,
                                                                  ui::Feedback& progress)
{
    using PrintSbor::EPriceTypeMach;
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The machine collection knows no materials rule, no representatives and no code range.
    PrintSbornikSettings s = settings;
    s.NoPrintCxxx_9xxx = false;
    s.CheckResursPredstavitel = false;
    Walk w{s, regions, std::nullopt, false, {}, {}, state.Install.TipNB};
    // The region's index is its key here and again in SetRegionPrices, so both must follow the
    // same list.
    for (size_t i = 0; i < regions.size(); ++i)
        model.GetRayons()[int(i)] = {regions[i].Naim.trimmed(), regions[i].KOD_RAYON.trimmed()};
    WDbfFile::TablePtr contents, positions;
    if (!openTables(w, "IDR_IND", "DEDRPR_IND", contents, positions))
        return Fill::Failed;

    CcStringSeparator separator;
    separator.LoadSettingsIfPresent(state.ProgramFolder + QStringLiteral("Kalmora/qtran.cfg"));
    const TForm1KodNormativa kody(m_form);
    const TForm1Lookups lookups(m_form);
    try {
        // The nodes found, with their rows that pass the filters in the order
        // PORYADOK, TIP, SBOR, TABL, POZ.
        struct Node {
            QString name;
            QChar vid;
            std::vector<Row> rows;
        };
        std::vector<Node> found;
        qint64 count = 0;
        for (const RV& rv : nodes) {
            // A node that is not in the contents, or has no kind, is left out with its rows;
            // FillByOglavl would still give it a heading.
            if (!contents->FindKeyBytes({rv.ID, state.RowLetterFirst}))
                continue;
            const QString vid = oemText(*contents, "VID").trimmed();
            if (vid.isEmpty())
                continue;
            Node node{WKnigaIDCodes::GetFullNaimByID(*contents, rv.ID), vid[0], {}};
            positions->SetRange({rv.ID, state.RowLetterFirst}, {rv.ID, state.RowLetterFirst});
            for (positions->First(); !positions->Eof(); positions->Next()) {
                Row row = readRow(*positions, kody);
                if (passes(w, row))
                    node.rows.push_back(std::move(row));
            }
            std::stable_sort(node.rows.begin(), node.rows.end(),
                             [](const Row& a, const Row& b) { return a.order < b.order; });
            // These rows have passed the filters already, so the total equals the number of
            // machines to be read.
            count += qint64(node.rows.size());
            found.push_back(std::move(node));
        }
        positions->CancelRange();

        progress.setRange(count);
        ui::PercentPoll poll(progress, count);
        qint64 done = 0;
        PositionRecords::stNormativRead read;
        // Bound to read for the whole walk: each callback below sees the values of the position
        // and region just read.
        TForm1Normativ reader(m_form, read);
        for (const Node& node : found) {
            PrintSbor::CBaseElement* oglav = model.AddOglav(static_cast<unsigned char>(node.vid.toLatin1()));
            static_cast<PrintSbor::COglav*>(oglav)->SetName(node.name);
            std::vector<Str::CStr> names;
            for (const Row& row : node.rows) {
                QByteArray kei;
                bool known = false;
                // One name per row, in row order, even when the name is not known: the separator
                // gives back indexes into this list, and they are used on node.rows.
                names.push_back(lookups.GetPositionNaim(row.key, kei, known));
            }
            CcStringSeparator::Result blocks;
            separator.Separate(names, blocks);
            for (const CcStringSeparator::Block& block : blocks) {
                model.AddGeneralPartName()->SetName(block.Head);
                for (const CcStringSeparator::CsSortString& tail : block.Names) {
                    if (!poll.Continue(done++))
                        return Fill::Cancelled;
                    // The separator returns the names grouped in blocks, so the row is found
                    // through the tail's index and not by counting.
                    const Row& row = node.rows[size_t(tail.Index)];
                    PrintSbor::CMachine* machine = model.AddMachine();
                    machine->SetKod(row.code);
                    machine->SetName(tail.Text);
                    reader.ReadNormativRayons(row.key, TForm1Normativ::Depth::Full, regions, [&](size_t i, int) {
                        const auto& m = read.Normativ.Mashine;
                        const auto& v = read.Values;
                        PrintSbor::CPriceMach prices;
                        // The order must match EPriceTypeMach value by value, since the loop below
                        // uses the position in this array as the price type.
                        const long double values[PrintSbor::kPriceTypeMachCount] = {
                            m.AMORT_X, m.RTO_X,    m.ZAMENA_X,   v[9],         v[7],      m.BENZ.RASH,
                            m.BENZ.X,  m.DT.RASH,  m.DT.X,       m.ELECT.RASH, m.ELECT.X, m.AIR.RASH,
                            m.AIR.X,   m.SMAZKA_X, m.HYDRA.RASH, m.HYDRA.X,    m.ZPB_X,   v[6]};
                        // A field the price file lacks reads -1: no value.
                        for (int k = 0; k < PrintSbor::kPriceTypeMachCount; ++k)
                            prices[EPriceTypeMach(k)] = values[k] < 0 ? 0 : values[k];
                        machine->SetRegionPrices(int(i), std::move(prices));
                    });
                }
            }
        }
    } catch (const dbf::DbfError& e) {
        warn(QString::fromUtf8(e.what()));
        return Fill::Failed;
    }
    return Fill::Filled;
}

/*
 * Looks for positions of a base by words, either in their names or in the texts of their work
 * compositions, and prepares the collection and group lists that narrow a search. The name search
 * walks a dictionary held in memory, so LoadDict has to succeed before SearchNames can find
 * anything; the composition search reads its tables afresh on each run. Both pass candidates
 * through the same scope filter and the price bounds worked out by CheckPrices. What the name
 * search and the lists need from a base comes through a Source, and OpenBaseSource answers for the
 * base open in the main window.
 */
#include "viewer/TFindWordsSearch.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "collections/TForm1Sbornik.h"
#include "core/AnsiStrings.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/PositionKey.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "positions/TForm1PozNames.h"
#include "schema/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace {

// One row of a group table. The code is a single letter, or two letters written as "Е, Р", with
// the second one at index 3; the lookups below and GroupLetters rely on that layout.
struct Group {
    const char16_t* code;
    const char16_t* name;
};

// The groups of collections of a kind "4" base and of every other kind.
constexpr Group kGroups4[] = {
    {u"Е", u"Строительные и ремонтные"},
    {u"Ж", u"Железобетон"},
    {u"Р", u"Реставрационные"},
    {u"Ц", u"Монтажные и пусконаладочные"},
    {u"С", u"Материалы"},
    {u"Х", u"Машины и механизмы"},
    {u"З", u"Затраты труда"},
    {u"П", u"Прейскуранты"},
    {u"У", u"Укрупненные нормативы"},
};
// "Е, Р" puts two letters under one group here, while kGroups4 gives each of them a row of its
// own. A changed separator would move the second letter off index 3 and lose it in the filters.
constexpr Group kGroups[] = {
    {u"Б", u"Ремонт оборудования"},
    {u"Е, Р", u"Строительные и ремонтные"},
    {u"Ц", u"Монтажные и пусконаладочные"},
    {u"С", u"Материалы"},
    {u"Э", u"Техническая эксплуатация зданий и сооружений"},
    {u"У", u"Укрупненные нормативы"},
    {u"П", u"Прейскуранты"},
    {u"Х", u"Машины и механизмы"},
    {u"З", u"Затраты труда"},
    {u"Т", u"Перевозка"},
};

// The letters an entry of the group list stands for.
bool standsFor(const QString& entry, QChar letter)
{
    // An empty entry stands for nothing; the check also has to come before at(0), which needs a
    // character.
    if (entry.isEmpty())
        return false;
    // Covers the one-letter entries, the first letter of a pair, and the bare letter groupEntry
    // returns for an unlisted group.
    if (entry.at(0) == letter)
        return true;
    // The comma tells a pair from a one-letter entry. In "Е, Р - ..." index 1 is the comma and
    // index 3 is Р; in "Б - ..." index 1 is a blank, so index 3 is not looked at.
    return entry.size() >= 4 && entry.at(1) == u',' && entry.at(3) == letter;
}

// Builds the list entry as "code - name". The code stays at the front because standsFor and
// GroupLetters read the letters back from fixed places of this text.
QString groupEntry(QChar letter, bool base4)
{
    if (base4) {
        for (const Group& g : kGroups4)
            if (QStringView(g.code) == QStringView(&letter, 1))
                return QString::fromUtf16(g.code) + QStringLiteral(" - ") + QString::fromUtf16(g.name);
    } else {
        for (const Group& g : kGroups) {
            const QStringView code(g.code);
            // Either letter of a pair leads to the same entry, so Е and Р both give "Е, Р -
            // Строительные и ремонтные". The size test guards at(3) for the one-letter codes.
            if (code.at(0) == letter || (code.size() > 3 && code.at(3) == letter))
                return code.toString() + QStringLiteral(" - ") + QString::fromUtf16(g.name);
        }
    }
    // A letter absent from the table still gets an entry, the letter alone, so collections of an
    // unlisted group can be chosen too.
    return QString(letter);
}

// The price of a search: the positive values of C2, C3 and C5, read into the
// search's own record.
class PriceReader {
public:
    // The reader is bound to m_read and leaves its results there, which is why Price looks into
    // m_read after the call.
    explicit PriceReader(TForm1& form) : m_reader(form, m_read) {}

    long double Price(const PositionKey& key)
    {
        // Resets the slots so that a price left by the previous key cannot be added to this one;
        // -1 fails the test for positive values below.
        m_read.Values.fill(-1);
        m_reader.ReadCena(key);
        long double price = 0;
        // The slots count from 0, so C2, C3 and C5 are 1, 2 and 4. With 120.5, -1 and 30 in them
        // the price is 150.5; with no positive value it is 0, which PriceText shows as blank.
        for (int i : {1, 2, 4})
            if (m_read.Values[size_t(i)] > 0)
                price += m_read.Values[size_t(i)];
        return price;
    }

private:
    // Has to stay declared before m_reader: members are constructed in this order, and the reader
    // is handed this record in its constructor.
    PositionRecords::stNormativRead m_read;
    TForm1Normativ m_reader;
};

// The one way both searches turn field bytes into a position key, so codes, names, units and
// prices are asked for with keys of the same form.
PositionKey keyOf(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    return PositionKey(KeyBytes(tip, 0, 1), KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz));
}

// The scope filters shared by both searches.
class Scope {
public:
    // Parses the chosen entries once for the whole search. The source is kept by reference and
    // must outlive the filter.
    Scope(TFindWordsSearch::Source& base, const TFindWordsSearch::Conditions& c)
        : m_base(base), m_scope(c.scope), m_kod(TFindWordsSearch::CollectionCode(c.collectionEntry)),
          m_letters(TFindWordsSearch::GroupLetters(c.groupEntry))
    {
    }
    bool Takes(QByteArrayView tip, QByteArrayView sbor) const
    {
        // Scope 1 is one collection. An entry without a colon gives an empty code and then nothing
        // is taken. A composition of a single norm carries no collection part, so it is refused
        // here as well.
        if (m_scope == 1) {
            if (m_kod.isEmpty() || sbor.isEmpty())
                return false;
            return m_base.CollectionCode(tip, sbor, QByteArrayView()) == m_kod;
        }
        // Scope 2 is a group: the type letter, stored in the OEM code page, must be among the
        // letters of the chosen entry. With an empty entry nothing passes.
        if (m_scope == 2) {
            const QString letter = CodePage::fromOem(tip);
            return !letter.isEmpty() && m_letters.contains(letter);
        }
        // Any other scope value means the whole base.
        return true;
    }

private:
    TFindWordsSearch::Source& m_base;
    int m_scope;
    QString m_kod;
    QString m_letters;
};

// The open base of the main window.
class OpenBaseSource final : public TFindWordsSearch::Source {
public:
    // The helper readers are built once and reused for the whole search, while paths and the type
    // code are read from the state at each call. The form is held by reference and must outlive
    // the source.
    explicit OpenBaseSource(TForm1& form)
        : m_form(form), m_state(PartOf<MainWindowState>(form)), m_prices(form), m_codes(form), m_names(form),
          m_units(form)
    {
    }
    // LoadDict appends file names directly to this text, so the path has to end with its
    // separator.
    QString Folder() const override { return m_state.Install.PathNB; }
    QString TypeCode() const override { return m_state.Install.TipNB; }
    QString PositionsFile() const override { return m_state.Base.File(schema::TableId::OPoz).str(); }
    QString ContentsBookFile() const override { return m_state.Base.File(schema::TableId::NKnig).str(); }
    QByteArray FirstRowLetter() const override { return m_state.RowLetterFirst; }
    QString Code(const PositionKey& key) override { return m_codes.MakeKodNormativa(key).trimmed(); }
    QString Name(const PositionKey& key) override
    {
        // GetPositionNaim reports through these two as well, but the source passes on the name
        // alone. SearchSostav calls it directly because it does need the found flag.
        QByteArray kei;
        bool found = false;
        return m_names.GetPositionNaim(key, kei, found);
    }
    QString Unit(const PositionKey& key) override { return m_units.GetEdIzmPoz(key); }
    long double Price(const PositionKey& key) override { return m_prices.Price(key); }
    QString CollectionCode(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl) override
    {
        return TForm1Sbornik(m_form).MakeKodSbornikaByType(tip, sbor, tabl, m_state.Install.TipNB);
    }

private:
    TForm1& m_form;
    MainWindowState& m_state;
    PriceReader m_prices;
    const TForm1KodNormativa m_codes;
    const TForm1Lookups m_names;
    TForm1PozNames m_units;
};

// Pieces of a composition by growth letter (128 and above), the first row of
// each letter.
using Pieces = std::map<int, QString>;

void addPiece(Pieces& pieces, int letter, const dbf::Field& name, bool windows)
{
    // Rows with a letter below 128, or with none (passed as 0), are not part of the text. A second
    // row with the same letter is ignored, so the first one read wins.
    if (letter < 128 || pieces.count(letter))
        return;
    // The caller says which code page the field is in: Windows for NAIM_W, OEM for NAIM. Sizes are
    // compared in bytes before decoding, as the field width is in bytes.
    const QByteArrayView piece = name.Bytes();
    QString part = windows ? CodePage::fromAnsi(piece) : CodePage::fromOem(piece);
    // The table layer drops trailing blanks: a short piece ended in one.
    if (piece.size() < name.Size())
        part += u' ';
    // In a field 60 bytes wide a piece of 59 bytes gets its blank back and one of 60 gets none;
    // without it the last word would run into the first word of the next piece.
    pieces.emplace(letter, part);
}

// The map iterates by rising letter, so the pieces join in text order (128, 129, 130...) whatever
// the order of their rows in the file.
QString joined(const Pieces& pieces)
{
    QString text;
    for (const auto& [letter, part] : pieces)
        text += part;
    return text;
}

} // namespace

// ---- conditions ----

double TFindWordsSearch::PriceValue(const QString& text)
{
    // The number is parsed from plain bytes with a decimal point, whatever the system locale.
    const QByteArray latin = text.trimmed().toLatin1();
    double value = 0;
    const char* begin = latin.constData();
    // std::from_chars accepts a leading minus but not a plus, so "+15" would otherwise be read as
    // 0.
    if (!latin.isEmpty() && *begin == '+')
        ++begin;
    // Parsing stops at the first character that does not fit, and the rest is ignored: "100 руб"
    // gives 100.
    const auto [end, error] = std::from_chars(begin, latin.constData() + latin.size(), value);
    (void)end;
    // Text without a number at its start, or a number out of range for double, counts as 0.
    return error == std::errc() ? value : 0;
}

// Returns the message to show, or an empty string when the bounds can be used. The bounds reach
// the searches as parameters, so this check belongs before them.
QString TFindWordsSearch::CheckPrices(const Conditions& c, double& from, double& to)
{
    // Set first so that the caller gets defined values on the early returns as well.
    from = to = 0;
    if (!c.priceOn)
        return {};
    // Blank bounds are caught before parsing, since PriceValue would turn them into 0 and the
    // range would look valid.
    if (c.priceFrom.trimmed().isEmpty())
        return QStringLiteral("В диапазоне цен не задана первая цена!");
    if (c.priceTo.trimmed().isEmpty())
        return QStringLiteral("В диапазоне цен не задана вторая цена!");
    from = PriceValue(c.priceFrom);
    to = PriceValue(c.priceTo);
    // Equal bounds are allowed: the searches include both ends, so 50 to 50 finds the positions
    // priced exactly 50.
    if (from > to)
        return QStringLiteral("В диапазоне цен первая цена больше чем вторая!");
    return {};
}

QString TFindWordsSearch::CollectionCode(const QString& entry)
{
    // Undoes the `code: "name"` form written by FillSbornikLists. The first colon counts, so a
    // colon inside the name does no harm. Without a colon the code is empty, which the collection
    // scope treats as no match.
    const qsizetype colon = entry.indexOf(u':');
    return colon < 0 ? QString() : entry.left(colon);
}

QString TFindWordsSearch::GroupLetters(const QString& entry)
{
    // "Е, Р - Строительные и ремонтные" gives "ЕР". A one-letter entry such as "Б - Ремонт
    // оборудования" gives Б and the blank at index 3; a bare letter gives itself.
    QString letters = entry.left(1);
    if (entry.size() > 3)
        letters += entry.at(3);
    return letters;
}

QString TFindWordsSearch::PriceText(long double price)
{
    // A sum of 0 means no positive price was read, so the cell stays blank instead of showing
    // 0.00.
    return price > 0 ? QString::asprintf("%.2f", double(price)) : QString();
}

QString TFindWordsSearch::NameSearchMessage(int found)
{
    return found > 0 ? QStringLiteral("Поиск закончен! Найдено позиций: ") + QString::number(found)
                     : QStringLiteral("Поиск закончен! Найдено 0 позиций.");
}

QString TFindWordsSearch::SostavSearchMessage(const WordRules::Words& typed, int found)
{
    QStringList words;
    // Counts the words actually shown, since blank input fields are in the list too; the count
    // picks singular or plural wording below.
    int nonBlank = 0;
    for (const QString& w : typed.must) {
        if (w.trimmed().isEmpty())
            continue;
        ++nonBlank;
        QString shown = w;
        // Only trailing blanks go from the shown word; leading ones stay visible inside the
        // quotes.
        while (!shown.isEmpty() && shown.back().isSpace())
            shown.chop(1);
        // The word is shown in lower case when case does not matter for the search.
        if (!typed.caseSensitive)
            shown = WordRules::Lower(shown);
        words << u'"' + shown + u'"';
    }
    // Singular for exactly one word. For "бетон " and an empty second field the message names
    // "бетон" alone and uses the singular.
    QString text = nonBlank == 1 ? QStringLiteral("Поиск для контекстного слова: ")
                                 : QStringLiteral("Поиск для контекстных слов: ");
    text += words.join(QStringLiteral(", "));
    text += found > 0 ? QStringLiteral(" закончен! Найдено позиций: ") + QString::number(found) + u'.'
                      : QStringLiteral(" закончен! Найдено 0 позиций.");
    return text;
}

// ---- the lists ----

std::unique_ptr<TFindWordsSearch::Source> TFindWordsSearch::FormSource(TForm1& form)
{
    // The caller owns the source, but the source refers to the form and must not outlive it.
    return std::make_unique<OpenBaseSource>(form);
}

TFindWordsSearch::SbornikLists TFindWordsSearch::FillSbornikLists(TForm1& form, const QString& kodSbornika,
                                                                  const QString& savedGroup)
{
    OpenBaseSource source(form);
    return FillSbornikLists(source, kodSbornika, savedGroup);
}

// Reads the contents book once to build both lists and to find which rows to preselect. When the
// book cannot be opened, the lists come back empty with `read` not set here.
TFindWordsSearch::SbornikLists TFindWordsSearch::FillSbornikLists(Source& base, const QString& kodSbornika,
                                                                  const QString& savedGroup)
{
    SbornikLists lists;
    WDbfFile files;
    WDbfFile::TablePtr t;
    if (!files.OpenEx(t, base.ContentsBookFile(), 1, false,
                      {{QStringLiteral("TS_IND"), QStringLiteral("TIP+SBOR"), {}},
                       {QStringLiteral("TSR_IND"), QStringLiteral("TIP+SBOR+ROST"), {}}},
                      QStringLiteral("TS_IND")))
        return lists;
    // Set before the rows are read, so an error part way still leaves the lists with the rows
    // gathered up to that point.
    lists.read = true;
    const bool base4 = base.TypeCode() == u"4";
    int chosen = -1;
    try {
        const dbf::Field& tip = t->FieldByName("TIP");
        const dbf::Field& sbor = t->FieldByName("SBOR");
        const dbf::Field& tabl = t->FieldByName("TABL");
        // NAIM_W, in the Windows code page, is preferred where the table has it; otherwise the OEM
        // field NAIM is used.
        const dbf::Field* naimW = t->FindField("NAIM_W");
        const dbf::Field& naim = t->FieldByName("NAIM");
        for (t->First(); !t->Eof(); t->Next()) {
            const QString letters = CodePage::fromOem(tip.Bytes());
            if (letters.isEmpty())
                continue;
            const QChar letter = letters.at(0);
            // Asks whether an existing entry already covers the letter rather than comparing
            // texts: after a row of Е has added "Е, Р - ...", a row of Р adds nothing.
            if (std::none_of(lists.groups.begin(), lists.groups.end(),
                             [letter](const QString& g) { return standsFor(g, letter); }))
                lists.groups << groupEntry(letter, base4);
            const QString code = base.CollectionCode(tip.Bytes(), sbor.Bytes(), tabl.Bytes());
            const QString name = naimW ? naimW->AsText(dbf::TextCodec::Ansi) : naim.AsText(dbf::TextCodec::Oem);
            // Taken before the append, so the current size is the index this row is about to get.
            // The first row with the code wins.
            if (chosen < 0 && code == kodSbornika)
                chosen = int(lists.collections.size());
            lists.collections << code + QStringLiteral(": \"") + name + u'"';
        }
    } catch (const dbf::DbfError&) {
    }
    files.Close(t);
    // Only the groups are sorted. The collections keep the order in which they were read, and
    // `chosen` is an index into that order, so sorting them here would select a wrong row.
    std::sort(lists.groups.begin(), lists.groups.end(), [](const QString& a, const QString& b) {
        return AnsiCompareStr(CodePage::toAnsi(a), CodePage::toAnsi(b)) < 0;
    });
    // Falls back to the first row when the code is not found. The index is 0 for an empty list
    // too, so it is no proof that a row exists.
    lists.collection = chosen < 0 ? 0 : chosen;
    lists.group = 0;
    // Runs after the sort because the index must refer to the final order. Just the first
    // character of the saved group is compared, and with no match the first group stays selected.
    for (int i = 0; i < lists.groups.size(); ++i)
        if (!savedGroup.isEmpty() && lists.groups[i].startsWith(savedGroup.at(0))) {
            lists.group = i;
            break;
        }
    return lists;
}

// ---- the dictionary ----

void TFindWordsSearch::Follow(OpenBase& base)
{
    // Only marks the dictionary as out of date; the reading itself waits for the next LoadDict.
    // The callback captures this object, so the subscription in m_follow must not outlive it.
    m_follow = base.Subscribe([this](const BaseNotice& n) {
        if (n.kind == BaseNotice::Kind::Opened) {
            NamesChanged = false;
            return;
        }
        if (n.kind != BaseNotice::Kind::Changed)
            return;
        // Changes to other tables leave the mark alone, as do notices about these two that list no
        // replaced, changed or appended rows.
        for (const BaseNotice::Table& t : n.tables)
            if ((t.id == schema::TableId::OPoz || t.id == schema::TableId::NPoz) &&
                (t.change.replaced || !t.change.changed.isEmpty() || !t.change.appended.isEmpty()))
                NamesChanged = true;
    });
}

TFindWordsSearch::DictResult TFindWordsSearch::LoadDict(TForm1& form, const std::function<Answer()>& ask,
                                                        ui::Feedback& progress)
{
    OpenBaseSource source(form);
    return LoadDict(source, ask, progress);
}

// Makes the dictionary fit the given base: keeps it when it still does, otherwise asks and reads
// it again. Until a new one is complete, the old dictionary and its identity stay untouched.
TFindWordsSearch::DictResult TFindWordsSearch::LoadDict(Source& base, const std::function<Answer()>& ask,
                                                        ui::Feedback& progress)
{
    // These paths serve to recognise the base the dictionary was read from; the table opened below
    // is the one PositionsFile names.
    const QString identity[2] = {base.Folder() + QStringLiteral("ZEN\\o_poz.dbf"),
                                 base.Folder() + QStringLiteral("n_poz.dbf")};
    // A further base's dictionary follows its folder only.
    if (identity[0] == m_identity[0] && identity[1] == m_identity[1] && (base.Further() || !NamesChanged))
        return DictResult::Ready;
    // The question is put only when there is a dictionary to fall back on; the first load goes
    // ahead without it. A missing `ask` counts as Yes.
    if (!m_dict.empty()) {
        switch (ask ? ask() : Answer::Yes) {
        case Answer::Yes:
            break;
        // No keeps the old dictionary usable. Its identity and the changed mark stay as they were,
        // so the next call asks again.
        case Answer::No:
            return DictResult::Ready;
        case Answer::Cancel:
            return DictResult::Closed;
        }
    }
    WDbfFile files;
    WDbfFile::TablePtr t;
    if (!files.OpenEx(t, base.PositionsFile(), 1, false,
                      {{QStringLiteral("TSTPR_IND"), QStringLiteral("TIP+SBOR+TABL+POZ+ROST"), {}}},
                      QStringLiteral("TSTPR_IND")))
        return DictResult::Failed;
    // Filled apart from m_dict, so that a failure in the middle of the table cannot leave a
    // half-read dictionary in use.
    std::vector<stDict> dict;
    try {
        const qint64 count = t->RecordCount();
        progress.setRange(count);
        progress.setValue(0);
        ui::PercentPoll poll(progress, count);
        const dbf::Field& rost = t->FieldByName("ROST");
        const dbf::Field& tip = t->FieldByName("TIP");
        const dbf::Field& sbor = t->FieldByName("SBOR");
        const dbf::Field& tabl = t->FieldByName("TABL");
        const dbf::Field& poz = t->FieldByName("POZ");
        const QByteArray first = base.FirstRowLetter();
        // The count covers all rows, including those skipped below, so it is an upper bound and
        // the vector need not grow while filling.
        dict.reserve(size_t(count));
        qint64 i = 0;
        for (t->First(); !t->Eof(); t->Next(), ++i) {
            poll.Continue(i);
            // A position may take several rows that differ in ROST. Only the row with the first
            // letter makes an entry, so a position of three rows is listed once.
            if (rost.Bytes() != QByteArrayView(first))
                continue;
            stDict e;
            // The key parts are kept as stored bytes, not as decoded text, because the search
            // rebuilds the position key from them.
            e.tip = tip.AsString();
            e.sbor = sbor.AsString();
            e.tabl = tabl.AsString();
            e.poz = poz.AsString();
            const PositionKey key = keyOf(e.tip, e.sbor, e.tabl, e.poz);
            e.code = base.Code(key);
            e.name = base.Name(key);
            dict.push_back(std::move(e));
        }
        progress.setValue(count);
    } catch (const dbf::DbfError&) {
        files.Close(t);
        return DictResult::Failed;
    }
    files.Close(t);
    // The dictionary, its identity and the cleared mark change together, and only after the whole
    // table was read; otherwise the check at the top could accept a dictionary of another base.
    m_dict = std::move(dict);
    m_identity[0] = identity[0];
    m_identity[1] = identity[1];
    NamesChanged = false;
    return DictResult::Ready;
}

// ---- the name search ----

std::vector<TFindWordsSearch::Row> TFindWordsSearch::SearchNames(TForm1& form, const Conditions& c, int mode,
                                                                 double from, double to)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    OpenBaseSource source(form);
    // The correspondence tool's filter: positions its table lists already.
    WDbfFile::TablePtr soot;
    // Only mode 1 uses this table, and it is optional: without the file the search runs with no
    // such filter.
    if (mode == 1) {
        const QString path = state.Base.BaseFile(u"sootetal.dbf").str();
        if (QFileInfo(path).isFile()) {
            OpenBase::Options o;
            o.index = QStringLiteral("TSTP_IND");
            o.showError = 0;
            // A null table is what tells searchNames to skip the lookup, so a failed open must not
            // leave anything in the pointer.
            if (!OpenBase::OpenFile(soot, path, o))
                soot.reset();
        }
    }
    // The table is lent as a raw pointer and stays owned here, open until the search has returned.
    return searchNames(source, c, mode, from, to, soot.get());
}

std::vector<TFindWordsSearch::Row> TFindWordsSearch::SearchNames(Source& base, const Conditions& c, int mode,
                                                                 double from, double to)
{
    // The mode 1 filter is tied to the open base, so a further base is searched in mode 0; no
    // table is passed in either case.
    return searchNames(base, c, base.Further() ? 0 : mode, from, to, nullptr);
}

std::vector<TFindWordsSearch::Row> TFindWordsSearch::searchNames(Source& base, const Conditions& c, int mode,
                                                                 double from, double to, dbf::Table* soot)
{
    std::vector<Row> rows;
    // A copy, because for a further base the words are trimmed before use and the caller's
    // conditions must stay as typed.
    Conditions typed = c;
    if (base.Further())
        for (auto* list : {&typed.words.must, &typed.words.mustNot})
            for (QString& w : *list)
                w = w.trimmed();
    const WordRules::Words words = typed.words.Prepared();
    const Scope scope(base, c);
    // Lowered once before the loop. An empty unit switches the filter off; otherwise the whole
    // unit name has to match, regardless of case.
    const QString unit = WordRules::Lower(c.unit);
    // The scope and name tests come first since they work mostly on data in memory; unit and price
    // are asked of the base only for the entries left.
    for (const stDict& e : m_dict) {
        if (!scope.Takes(e.tip, e.sbor))
            continue;
        // The name is folded by the same prepared words it is matched with, so both sides of the
        // comparison are in one form.
        if (!WordRules::MatchName(words, words.Fold(e.name)))
            continue;
        const PositionKey key = keyOf(e.tip, e.sbor, e.tabl, e.poz);
        const QString unitName = base.Unit(key);
        if (!unit.isEmpty() && WordRules::Lower(unitName) != unit)
            continue;
        // Read even with the price filter off, because the result row shows it.
        const long double price = base.Price(key);
        // Both ends are included. A position without a price counts as 0, so a range of 0 to 100
        // takes it and one of 1 to 100 does not.
        if (c.priceOn && !(from <= price && price <= to))
            continue;
        if (mode == 1) {
            // In mode 1 a material whose code has a 9 right after its first dash is left out:
            // "-9001" is skipped, "-1901" stays.
            const qsizetype dash = e.code.indexOf(u'-');
            if (WResurs::IsMaterial(e.code) && dash >= 0 && QStringView(e.code).mid(dash, 2) == u"-9")
                continue;
            try {
                // A position already listed in the table is left out. If the lookup fails with a
                // table error, the position stays in the results.
                if (soot &&
                    soot->FindKeyBytes({KeyBytes(e.tip, 0, 1), KeyPart3(e.sbor), KeyPart3(e.tabl), KeyPart3(e.poz)}))
                    continue;
            } catch (const dbf::DbfError&) {
            }
        }
        // The last field, the composition text, is empty here; SearchSostav fills it.
        rows.push_back({e.code, e.name, unitName, PriceText(price), {}});
    }
    return rows;
}

// ---- the work-composition search ----

bool TFindWordsSearch::ReadSostav(TForm1& form, std::vector<SV>& entries)
{
    // Cleared at once so that a false return never leaves entries of an earlier run behind.
    entries.clear();
    MainWindowState& state = PartOf<MainWindowState>(form);
    const QByteArray first = state.RowLetterFirst;
    WDbfFile files;
    WDbfFile::TablePtr sostav;
    if (!files.Open(sostav, state.Base.File(schema::TableId::Sostav).str(), 1))
        return false;
    // One pass: the pieces of every table's and every norm's text, and the
    // norms in the order of their first rows under TSTR_IND.
    QHash<QByteArray, Pieces> tables;
    // Keyed by the norm's code alone, not by its table: rows of one code found under different
    // tables feed the same text.
    QHash<QByteArray, Pieces> norms;
    struct NormRow {
        QByteArray key;
        quint32 recno;
        QByteArray tip, norm;
    };
    std::vector<NormRow> normRows;
    try {
        const dbf::Field& tip = sostav->FieldByName("TIP");
        const dbf::Field& sbor = sostav->FieldByName("SBOR");
        const dbf::Field& tabl = sostav->FieldByName("TABL");
        const dbf::Field& rost = sostav->FieldByName("ROST");
        const dbf::Field* norm = sostav->FindField("NORM");
        const dbf::Field* naimW = sostav->FindField("NAIM_W");
        const dbf::Field& name = naimW ? *naimW : sostav->FieldByName("NAIM");
        const bool windows = naimW != nullptr;
        for (sostav->First(); !sostav->Eof(); sostav->Next()) {
            const QByteArrayView letter = rost.Bytes();
            // Goes through quint8 because plain char may be signed: byte 0x80 would become -128
            // and addPiece would drop it as below 128.
            const int code = letter.isEmpty() ? 0 : quint8(letter.at(0));
            // A table key is a stored position key with an empty position part. The contents rows
            // and the mapped codes below build theirs the same way, otherwise the lookup in
            // `tables` would miss.
            const QByteArray key = PositionKey::StoredOf(KeyBytes(tip.Bytes(), 0, 1), sbor.Bytes(), tabl.Bytes(), {});
            const QByteArrayView normCode = norm ? norm->Bytes() : QByteArrayView();
            // A row without a norm code belongs to the text of its whole table, a row with one to
            // the text of that norm.
            if (normCode.isEmpty()) {
                addPiece(tables[key], code, name, windows);
            } else {
                const QByteArray n = normCode.toByteArray();
                addPiece(norms[n], code, name, windows);
                // Recorded at the first letter only, so the continuation rows of a text do not
                // repeat the norm in the list.
                if (letter == QByteArrayView(first))
                    normRows.push_back({key, sostav->RecNo(), tip.AsString(), n});
            }
        }
    } catch (const dbf::DbfError&) {
        files.Close(sostav);
        return false;
    }
    files.Close(sostav);

    // Kind "4": a table's composition is that of the table 84_91.dbf maps it to.
    QHash<QByteArray, QByteArray> map84;
    const bool base4 = state.Install.TipNB == u"4";
    if (base4) {
        WDbfFile::TablePtr t84;
        // For kind "4" the mapping is required: without it no table could be given its text, so
        // the whole read fails.
        if (!files.Open(t84, state.Base.File(schema::TableId::N84_91).str(), 1))
            return false;
        try {
            const dbf::Field& n84 = t84->FieldByName("N_84");
            const dbf::Field& n91 = t84->FieldByName("N_91");
            for (t84->First(); !t84->Eof(); t84->Next()) {
                // Padded or cut to exactly 10 bytes, as the key is when it is looked up below; a
                // different width on either side would make the lookup fail.
                const QByteArray k = n84.AsString().leftJustified(10, ' ', true);
                // With several rows for one old code the first one counts. The value is fixed at 7
                // bytes so that it can be split by position later.
                if (!map84.contains(k))
                    map84.insert(k, n91.AsString().leftJustified(7, ' ', true));
            }
        } catch (const dbf::DbfError&) {
        }
        files.Close(t84);
    }

    // The tables of the contents, one base row each, in TSTR_IND order.
    WDbfFile::TablePtr ntabl;
    // If this table cannot be opened, the entries for whole tables are left out and the single
    // norms are still listed.
    if (files.Open(ntabl, state.Base.File(schema::TableId::NTabl).str(), 1)) {
        struct TableRow {
            QByteArray key;
            quint32 recno;
            QByteArray tip, sbor, tabl;
        };
        std::vector<TableRow> rows;
        try {
            const dbf::Field& tip = ntabl->FieldByName("TIP");
            const dbf::Field& sbor = ntabl->FieldByName("SBOR");
            const dbf::Field& tabl = ntabl->FieldByName("TABL");
            const dbf::Field& rost = ntabl->FieldByName("ROST");
            for (ntabl->First(); !ntabl->Eof(); ntabl->Next()) {
                // Headings and other rows lacking a type, collection or table part are skipped,
                // and so are the continuation rows of a name.
                if (tip.Bytes().isEmpty() || sbor.Bytes().isEmpty() || tabl.Bytes().isEmpty() ||
                    rost.Bytes() != QByteArrayView(first))
                    continue;
                rows.push_back({PositionKey::StoredOf(KeyBytes(tip.Bytes(), 0, 1), sbor.Bytes(), tabl.Bytes(), {}),
                                ntabl->RecNo(), KeyBytes(tip.Bytes(), 0, 1), KeyPart3(sbor.Bytes()),
                                KeyPart3(tabl.Bytes())});
            }
        } catch (const dbf::DbfError&) {
        }
        files.Close(ntabl);
        // A stable sort keeps rows with equal keys in the order they were read.
        std::stable_sort(rows.begin(), rows.end(), [](const TableRow& a, const TableRow& b) { return a.key < b.key; });
        for (const TableRow& r : rows) {
            QByteArray key = r.key;
            if (base4) {
                // The 7 bytes split as 1 + 3 + 3: "T001002" gives T, 001 and 002. A table without
                // a mapping gets an empty key and thus an empty text.
                const QByteArray mapped = map84.value(key.leftJustified(10, ' ', true));
                key = mapped.isEmpty() ? QByteArray()
                                       : PositionKey::StoredOf(mapped.left(1), mapped.mid(1, 3), mapped.mid(4, 3), {});
            }
            // The entry keeps the table's own type, collection and table parts even when its text
            // comes from a mapped table, since the search uses them to find the positions.
            SV e;
            e.tip = r.tip;
            e.sbor = r.sbor;
            e.tabl = r.tabl;
            e.kind = 1;
            if (!key.isEmpty())
                e.text = joined(tables.value(key));
            entries.push_back(std::move(e));
        }
    }

    // The compositions of single norms, each code once.
    std::stable_sort(normRows.begin(), normRows.end(),
                     [](const NormRow& a, const NormRow& b) { return a.key < b.key; });
    // One code may have been recorded under several tables; its text is shared, so it is listed
    // once, at its first place in key order.
    QSet<QString> listed;
    for (const NormRow& r : normRows) {
        const QString code = CodePage::fromOem(r.norm);
        if (code.trimmed().isEmpty() || listed.contains(code))
            continue;
        const QString text = joined(norms.value(r.norm));
        // Happens when none of the norm's rows had a letter of 128 or above; there is nothing to
        // search in.
        if (text.isEmpty())
            continue;
        listed.insert(code);
        // The collection and table parts stay empty: SearchSostav gets them by parsing the code.
        SV e;
        e.tip = r.tip;
        e.code = code;
        e.text = text;
        e.kind = 2;
        entries.push_back(std::move(e));
    }
    return true;
}

// Matches the composition texts first and then lists the positions under each match, so one
// matching table can give many rows. False means a table could not be opened or read; `rows` may
// then hold what was found before the error.
bool TFindWordsSearch::SearchSostav(TForm1& form, const Conditions& c, double from, double to, std::vector<Row>& rows)
{
    rows.clear();
    std::vector<SV> entries;
    if (!ReadSostav(form, entries))
        return false;
    MainWindowState& state = PartOf<MainWindowState>(form);
    const WordRules::Words words = c.words.Prepared();
    OpenBaseSource source(form);
    const Scope scope(source, c);
    WDbfFile::TablePtr positions;
    OpenBase::Options o;
    o.index = QStringLiteral("TSRT_IND");
    if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), o))
        return false;
    const QByteArray first = state.RowLetterFirst;
    // An empty type code gives a zero character, as at(0) must not be called on an empty string.
    const char kind = state.Install.TipNB.isEmpty() ? '\0' : state.Install.TipNB.at(0).toLatin1();
    const TForm1KodNormativa codes(form);
    const TForm1Lookups names(form);
    TForm1PozNames units(form);
    PriceReader prices(form);
    try {
        const dbf::Field& tip = positions->FieldByName("TIP");
        const dbf::Field& sbor = positions->FieldByName("SBOR");
        const dbf::Field& tabl = positions->FieldByName("TABL");
        const dbf::Field& poz = positions->FieldByName("POZ");
        for (const SV& e : entries) {
            if (!scope.Takes(e.tip, e.sbor))
                continue;
            if (!WordRules::MatchSostav(words, words.Fold(e.text)))
                continue;
            // Kind 2 is a single norm, known only by its code; a code that does not parse leads to
            // no position and is passed over.
            if (e.kind == 2) {
                ClGetKod::Parts parts;
                if (!codes.ParseKod(e.code, kind, false, parts))
                    continue;
                positions->SetIndexName(QStringLiteral("TSTPR_IND"));
                // The key names all five parts in the order TIP, SBOR, TABL, POZ, ROST of this
                // index, so the range holds just the first row of one position.
                const QList<QByteArray> key = {parts.tip, KeyPart3(parts.sbor), KeyPart3(parts.tabl),
                                               KeyPart3(parts.poz), first};
                positions->SetRange(key, key);
            } else {
                positions->SetIndexName(QStringLiteral("TSRT_IND"));
                // This index has ROST ahead of TABL. Fixing all but the position number gives
                // every position of the table, with its first rows only.
                const QList<QByteArray> key = {e.tip, e.sbor, first, e.tabl};
                // The same key as both ends makes the range one of equality. It has to follow
                // SetIndexName, because the parts are read in the order of the active index.
                positions->SetRange(key, key);
            }
            for (positions->First(); !positions->Eof(); positions->Next()) {
                // The field references were taken once and follow the cursor, so the key is
                // rebuilt for each row.
                const PositionKey key = keyOf(tip.Bytes(), sbor.Bytes(), tabl.Bytes(), poz.Bytes());
                const long double price = prices.Price(key);
                if (c.priceOn && !(from <= price && price <= to))
                    continue;
                QByteArray kei;
                bool found = false;
                Row row;
                row.code = codes.MakeKodNormativa(key).trimmed();
                row.name = names.GetPositionNaim(key, kei, found);
                // A position whose name is not found is still listed with its code and price, but
                // with name and unit blank.
                if (found)
                    row.unit = units.GetEdIzmPoz(key);
                else
                    row.name.clear();
                row.price = PriceText(price);
                row.sostav = e.text;
                rows.push_back(std::move(row));
            }
            // Lifted before the next entry, which may switch to the other index with keys of a
            // different order.
            positions->CancelRange();
        }
    } catch (const dbf::DbfError&) {
        return false;
    }
    return true;
}

// ---- saving ----

bool TFindWordsSearch::SaveResults(const QString& path, const QList<QPair<QString, QString>>& rows, QString* error)
{
    QByteArray bytes;
    // Each line is the code, two blanks and the name in the Windows code page. The line end is
    // written out in full because the file is not opened in text mode.
    for (const auto& [code, name] : rows)
        bytes += CodePage::toAnsi(code + QStringLiteral("  ") + name) + "\r\n";
    QFile file(path);
    // An existing file is replaced. The flush is part of the test because a write may only reach
    // the buffer, and a full disk would show up later. An empty list gives an empty file and
    // counts as success.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    // The message is optional: a caller that passes null gets just the result.
    if (error)
        *error = QStringLiteral("Ошибка при записи в файл:\n") + path;
    return false;
}

// What docs/FORMATS.md says of a table's layout is true of its declaration.
//
// Read: every `| Path | Holds | Tags |` table (each in a section of
// `pathSections`), the table and paragraphs of "Price fields of a region", and
// the paragraphs of `paragraphs`. How their text is read:
// - A path is a backticked name ending in ".dbf": "<dictionaries>\" and
//   "<program>\" name its folder, else it lies where the path before it in the
//   cell does (the first in the section's folder), a bare file name in that
//   path's folder too. `<c e g>` (single letters) stands for each letter, other
//   "<...>" in a file name for the "*" of a declared path. "(M)", "(G, M)",
//   "(all but M)", "(4)" after it: the table's kinds; none: every kind.
// - A field is a backticked name of A-Z, 0-9 and "_". `R01`…`R10`,
//   `KEI_0`–`KEI_2`, `NAIMTECH2`…`4` are every number between, `TIP_O`…`POZ_O`
//   the key parts between, other ranges their two ends. "<...>" in a field name
//   stands for letters and digits and matches at least one field; a name
//   followed by "+region" is a region component. In a row of several tables a
//   name belongs to one of them, in a paragraph to each.
// - A tag is a name ending in IND, INDEX or _I that no table has as a field (in
//   Tags the others are the fields a tag needs). An expression after it
//   ("TIP+SBOR" or "(TIP+SBOR)"; "key" for TIP+SBOR+TABL+POZ, "…+NORM" one ending
//   so, ", or NAIM+ROST" the one without the field the tag needs) is the declared.
// - What follows a name, or a list of names joined by ", ", " and ", "/", " "
//   or ranges: " C10", " N(15,2)", " (10, …)", " (≥ 5)", " (≤ 5)", " codes of 10
//   bytes" and "(4 in "4")" (the width in base kind "4") are widths; "866",
//   "1251", "packed" in those parentheses the code page; "(1251)" alone the last
//   name's code page; "(M)", "(G, M)" the field's kinds. In a row that says
//   "<n> slots a row" a declared width is n times the stated one.
// - `borrowed`: names a row gives of another table; `undeclared`: fields of
//   layouts the readers accept but nothing writes; `complete`: the tables whose
//   row or paragraph names every declared field.

#include "schema/Schema.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <optional>

using namespace schema;

namespace {

QString guide()
{
    QFile f(testing_support::sourceDir() + QStringLiteral("/docs/FORMATS.md"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// From the line that begins with `heading` to the next heading of its level or above.
QString sectionOf(const QString& text, const QString& heading)
{
    const qsizetype from = text.indexOf(u'\n' + heading);
    if (from < 0)
        return {};
    const QRegularExpression next(QStringLiteral("\n#{1,%1} ").arg(heading.indexOf(u' ')));
    const QRegularExpressionMatch m = next.match(text, from + 1);
    return text.mid(from + 1, (m.hasMatch() ? m.capturedStart() : text.size()) - from - 1);
}

// The paragraph or list item of `section` that begins with `start`.
QString paragraphOf(const QString& section, const QString& start)
{
    const qsizetype from = section.indexOf(u'\n' + start);
    if (from < 0)
        return {};
    static const QRegularExpression end(QStringLiteral("\n(\n|- |#|\\|)"));
    const QRegularExpressionMatch m = end.match(section, from + 1);
    return section.mid(from + 1, (m.hasMatch() ? m.capturedStart() : section.size()) - from - 1)
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

struct Code {
    QString text;
    qsizetype begin = 0; // the opening backtick
    qsizetype end = 0;   // after the closing one
};

QList<Code> codesIn(const QString& s)
{
    QList<Code> codes;
    for (qsizetype open = s.indexOf(u'`'); open >= 0;) {
        const qsizetype close = s.indexOf(u'`', open + 1);
        if (close < 0)
            break;
        codes.append({s.mid(open + 1, close - open - 1), open, close + 1});
        open = s.indexOf(u'`', close + 1);
    }
    return codes;
}

bool isName(const QString& s)
{
    static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return name.match(s).hasMatch();
}
bool isPattern(const QString& s)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9_]*(<[a-z]+>[A-Z0-9_]*)+$"));
    return pattern.match(s).hasMatch() && s.contains(u'<');
}
bool isTagName(const QString& s)
{
    return s.endsWith(QLatin1String("IND")) || s.endsWith(QLatin1String("INDEX")) || s.endsWith(QLatin1String("_I"));
}

// `a`…`b`: every number between when they differ by a number (a bare number
// `b` takes the prefix of `a`); the key parts between when they are key parts
// of one suffix (`TIP_O`…`POZ_O`); else the two ends.
QStringList expandRange(const QString& a, QString b)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    static const QRegularExpression trailing(QStringLiteral("\\d+$"));
    if (digits.match(b).hasMatch())
        b = a.left(a.size() - trailing.match(a).capturedLength()) + b;
    static const QStringList keyParts = {QStringLiteral("TIP"), QStringLiteral("SBOR"), QStringLiteral("TABL"),
                                         QStringLiteral("POZ"), QStringLiteral("DOP")};
    for (qsizetype from = 0; from < keyParts.size(); ++from) {
        if (!a.startsWith(keyParts[from]))
            continue;
        const QString suffix = a.mid(keyParts[from].size());
        for (qsizetype to = from + 1; to < keyParts.size(); ++to)
            if (b == keyParts[to] + suffix) {
                QStringList names;
                for (qsizetype k = from; k <= to; ++k)
                    names << keyParts[k] + suffix;
                return names;
            }
    }
    qsizetype p = 0;
    while (p < a.size() && p < b.size() && a[p] == b[p])
        ++p;
    while (p > 0 && a[p - 1].isDigit())
        --p;
    static const QRegularExpression part(QStringLiteral("^(\\d+)(.*)$"));
    const QRegularExpressionMatch ma = part.match(a.mid(p)), mb = part.match(b.mid(p));
    if (!ma.hasMatch() || !mb.hasMatch() || ma.captured(2) != mb.captured(2))
        return {a, b};
    QStringList names;
    const int width = ma.captured(1).size();
    for (int n = ma.captured(1).toInt(); n <= mb.captured(1).toInt(); ++n)
        names << a.left(p) + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')) + ma.captured(2);
    return names;
}

const QStringList rangeMarks = {QStringLiteral("…"), QStringLiteral("–"), QStringLiteral("..")};

// What a text states of a field (0, -1, None, empty: nothing).
struct Stated {
    char type = 0;
    int width = -1;
    int decimals = -1;
    int atLeast = -1, atMost = -1;
    Text text = Text::None;
    QString kind; // a second width for this base kind
    int kindWidth = -1;
    std::optional<QByteArray> kinds; // "(M)"

    bool layout() const { return width >= 0 || atLeast >= 0 || atMost >= 0 || kinds; }
};

// One name of a text with what the text says of it.
struct Named {
    QString name;
    bool pattern = false;
    bool component = false; // "+region"
    Stated stated;
    QString expression; // tags
    QString otherwise;
    bool endsWith = false;
};

Named nameOnly(const QString& name)
{
    Named n;
    n.name = name;
    return n;
}

QString expandKey(QString e)
{
    return e.replace(QStringLiteral("key"), QStringLiteral("TIP+SBOR+TABL+POZ"));
}

// A base kind after a path, "(M)", "(G, M)", "(all but M)", is the table's
// kinds filter; a path without one is a table of every base.
QByteArray kindsAfter(const QString& after)
{
    static const QRegularExpression marker(QStringLiteral("^ \\((all but )?([GM491](?:, [GM491])*)\\)"));
    const QRegularExpressionMatch m = marker.match(after);
    if (!m.hasMatch())
        return {};
    return (m.capturedLength(1) ? "!" : "") + m.captured(2).remove(QStringLiteral(", ")).toLatin1();
}

// What the text after a name (or list) states: width, type, code page, kinds.
void readWidth(const QString& after, Stated& n)
{
    static const QRegularExpression cn(QStringLiteral("^ C(\\d+)\\b"));
    static const QRegularExpression nn(QStringLiteral("^ N\\((\\d+),(\\d+)\\)"));
    static const QRegularExpression paren(
        QStringLiteral("^ \\((≥ |≤ )?(\\d+)( packed)?( bytes| characters)?( each)?(?=[,;:)])"));
    static const QRegularExpression of(QStringLiteral("^ (?:[a-z]+ )*of (\\d+)(?: bytes)?"));
    static const QRegularExpression inKind(QStringLiteral("^ \\((\\d+) in \"(\\w)\""));
    QRegularExpressionMatch m;
    // After a field only the letter kinds: "(4)" is a width there.
    static const QRegularExpression letterKinds(QStringLiteral("^!?[GM]+$"));
    if (letterKinds.match(QString::fromLatin1(kindsAfter(after))).hasMatch()) {
        n.kinds = kindsAfter(after);
        return;
    }
    if ((m = cn.match(after)).hasMatch()) {
        n.type = 'C';
        n.width = m.captured(1).toInt();
        return;
    }
    if ((m = nn.match(after)).hasMatch()) {
        n.type = 'N';
        n.width = m.captured(1).toInt();
        n.decimals = m.captured(2).toInt();
        return;
    }
    qsizetype parenAt = -1;
    if ((m = paren.match(after)).hasMatch()) {
        const int value = m.captured(2).toInt();
        parenAt = 1;
        if (value != 866 && value != 1251) {
            if (m.captured(1).startsWith(u'≥'))
                n.atLeast = value;
            else if (m.captured(1).startsWith(u'≤'))
                n.atMost = value;
            else
                n.width = value;
        }
    } else if (after.startsWith(QLatin1String(" ("))) {
        parenAt = 1;
    } else if ((m = of.match(after)).hasMatch()) {
        n.width = m.captured(1).toInt();
        const QRegularExpressionMatch k = inKind.match(after.mid(m.capturedEnd()));
        if (k.hasMatch()) {
            n.kind = k.captured(2);
            n.kindWidth = k.captured(1).toInt();
        }
        return;
    }
    if (parenAt < 0)
        return;
    // The words of the parentheses (to the matching one) name the code page.
    int depth = 0;
    qsizetype close = parenAt;
    for (; close < after.size(); ++close) {
        if (after[close] == u'(')
            ++depth;
        else if (after[close] == u')' && --depth == 0)
            break;
    }
    const QString inside = after.mid(parenAt + 1, close - parenAt - 1);
    static const QRegularExpression word(QStringLiteral("(?:^|[ ,;])(866|1251|packed)(?=[ ,;:]|$)"));
    const QRegularExpressionMatch w = word.match(inside);
    if (w.hasMatch())
        n.text = w.captured(1) == QLatin1String("866")    ? Text::Oem
                 : w.captured(1) == QLatin1String("1251") ? Text::Ansi
                                                          : Text::Packed;
}

void readExpression(const QString& after, Named& n)
{
    static const QRegularExpression expr(
        QStringLiteral("^ \\(?(…\\+)?((?:key|[A-Z][A-Z0-9_]*)(?:\\+(?:key|[A-Z][A-Z0-9_]*))*)\\)?"
                       "(?:, or ((?:key|[A-Z][A-Z0-9_]*)(?:\\+(?:key|[A-Z][A-Z0-9_]*))*))?(?=[ ,;)]|$)"));
    const QRegularExpressionMatch m = expr.match(after);
    if (!m.hasMatch())
        return;
    n.endsWith = m.capturedLength(1) > 0;
    n.expression = expandKey(m.captured(2));
    n.otherwise = expandKey(m.captured(3));
}

// The names of a text with their statements, in order.
QList<Named> namesIn(const QString& s)
{
    static const QStringList separators = {QStringLiteral(", "), QStringLiteral(" and "), QStringLiteral("/"),
                                           QStringLiteral(" ")};
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const QList<Code> codes = codesIn(s);
    QList<Named> names;
    qsizetype listStart = 0; // the first of the names the next width applies to
    bool previousNamed = false;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString& c = codes[i].text;
        const QString before = i > 0 ? s.mid(codes[i - 1].end, codes[i].begin - codes[i - 1].end) : QString();
        const bool range = previousNamed && rangeMarks.contains(before.trimmed());
        const bool name = isName(c), pattern = isPattern(c);
        if (!(name || pattern || (range && digits.match(c).hasMatch()))) {
            previousNamed = false;
            continue;
        }
        if (range) {
            for (const QString& r : expandRange(names.last().name, c).mid(1))
                names.append(nameOnly(r));
        } else {
            if (!previousNamed || !separators.contains(before))
                listStart = names.size();
            Named n = nameOnly(c);
            n.pattern = pattern;
            names.append(n);
        }
        previousNamed = true;
        QString after = s.mid(codes[i].end, (i + 1 < codes.size() ? codes[i + 1].begin : s.size()) - codes[i].end);
        if (after.startsWith(QLatin1String("+region"))) {
            names.last().component = true;
            after = after.mid(7);
        }
        if (isTagName(c))
            readExpression(after, names.last());
        Stated stated;
        readWidth(after, stated);
        if (!stated.layout() && stated.text == Text::None)
            continue;
        // A code page alone is the last name's.
        for (qsizetype k = stated.layout() ? listStart : names.size() - 1; k < names.size(); ++k)
            names[k].stated = stated;
        listStart = names.size();
    }
    return names;
}

const char* textName(Text t)
{
    switch (t) {
    case Text::None:
        return "none";
    case Text::Oem:
        return "866";
    case Text::Ansi:
        return "1251";
    case Text::Packed:
        return "packed";
    case Text::UnitKey:
        return "unit key";
    }
    return "?";
}

// The sections of the `| Path | Holds | Tags |` tables: the folder of a path
// without "<dictionaries>\" or "<program>\".
struct PathSection {
    const char* heading;
    Location location;
    const char* folder;
};
const PathSection pathSections[] = {
    {"### The installation", Location::InstallRoot, ""},
    {"### A base folder", Location::Base, ""},
    {"### `ZEN\\` of a base", Location::Base, "ZEN\\"},
};

// Paragraphs that list a table's fields: from `start` to the end of the
// paragraph, or to `end` when given. Without tables, each "`name` (…)" of the
// paragraph lists the fields of the table of that key.
struct Paragraph {
    const char* heading;
    const char* start;
    const char* end;
    QList<TableId> tables;
};
const QList<TableId> positionTables = {TableId::OPoz,  TableId::RPozC, TableId::RZamena, TableId::ZPozC, TableId::ZPozE,
                                       TableId::ZPozG, TableId::ZPozL, TableId::ZPozM,   TableId::ZPozO, TableId::ZPozP,
                                       TableId::ZPozT, TableId::ZPozU, TableId::ZPozX,   TableId::ZPozZ};
const QList<TableId> priceTables = positionTables.mid(3);
const Paragraph paragraphs[] = {
    {"### `ZEN\\` of a base", "A position key is", "each).", positionTables},
    {"### Price fields of a region", "Every file may also carry", ". ", priceTables},
    {"## Brand books", "- A fragment folder holds", nullptr, {}},
    {"## Files of current price indices", "- Character fields only", nullptr, {TableId::Ind}},
    {"## Current-price files", "- One record a resource", nullptr, {TableId::TekCena}},
    {"## Correspondence lists", "- The list `sootlist.dbf`", nullptr, {TableId::SootList}},
    {"## Correspondence lists", "- A table:", nullptr, {TableId::SootEtal}},
    {"## Correspondence lists", "- `nrspcmnt.dbf`", nullptr, {TableId::NrSpCmnt}},
    {"## Correspondence lists", "- `protocol_soot_res.dbf`", nullptr, {TableId::ProtocolSootRes}},
    {"## MDS corrections catalogue", "- `content.dbf`", nullptr, {TableId::MdsContent}},
    {"## MDS corrections catalogue", "- Each folder holds", nullptr, {}},
};

// A name a row gives of another table.
struct Borrowed {
    const char* table; // the key of the row's table
    const char* name;
    TableId owner;
};
const Borrowed borrowed[] = {
    {"kod_sro", "KOD_OKP", TableId::OPoz},    // packed into the positions' field
    {"limitztr", "ID_LIMIT", TableId::Limit}, // the expense's ID
    {"ei_1", "KEI_1", TableId::NTabl},        // the units of contents rows
    {"ei_1", "KEI_2", TableId::NTabl},
};

// Fields of layouts the readers accept that no declaration has.
const std::pair<const char*, const char*> undeclared[] = {
    {"r_poz_c", "RASH_1"}, // one slot a row (basefiles/ResursPartLayout)
    {"ind", "IND_PER"},    // a file of current price indices may have it
};

// Tables whose row or paragraph names every declared field.
const QSet<QByteArray> complete = {"sos_opr",
                                   "kod_sro",
                                   "verred",
                                   "addedcodes",
                                   "ktr",
                                   "nadbavki",
                                   "perevozka",
                                   "tip_per",
                                   "prof",
                                   "zveno",
                                   "oglavind",
                                   "ind",
                                   "tek_cena",
                                   "sootlist",
                                   "sootetal",
                                   "nrspcmnt",
                                   "protocol_soot_res",
                                   "mds_content",
                                   "listpop",
                                   "namepop",
                                   "diapason",
                                   "koeff",
                                   "tippop",
                                   "sp_g",
                                   "sp_o",
                                   "sp_n",
                                   "sp_z",
                                   "gost",
                                   "okp_0",
                                   "okp_n",
                                   "zavod",
                                   "gorod",
                                   "h00",
                                   "zona_prices"};

QString keysOf(const QList<const Table*>& tables)
{
    QStringList k;
    for (const Table* t : tables)
        k << QString::fromLatin1(t->key);
    return k.join(QStringLiteral(", "));
}

class Checker {
public:
    QStringList faults;
    QSet<QString> borrowedSeen, undeclaredSeen;
    QSet<QByteArray> completeSeen;

    void fault(const QString& where, const QString& what) { faults << where + QStringLiteral(": ") + what; }

    // Fields, region components and tags a text names, against its tables:
    // with `every` each table has each name, else one of them. `perRow`: the
    // declared width of a field is that many times the stated one.
    void check(const QString& where, const QList<const Table*>& tables, const QList<Named>& names, bool every,
               int perRow, QSet<QByteArray>& named)
    {
        for (const Named& n : names) {
            const QByteArray name = n.name.toLatin1();
            const bool tag = isTagName(n.name) && std::none_of(tables.begin(), tables.end(), [&](const Table* t) {
                                 return t->field(name) != nullptr;
                             });
            if (!tag)
                named.insert(name);
            if (otherTable(where, tables, n))
                continue;
            int having = 0;
            for (const Table* t : tables) {
                const bool has = n.component ? checkComponent(where, *t, n)
                                 : tag       ? checkTag(where, *t, n)
                                             : checkField(where, *t, n, perRow, named);
                having += has;
                if (!has && every)
                    fault(where, n.name + QStringLiteral(" is not in ") + QString::fromLatin1(t->key));
            }
            if (!every && having == 0)
                fault(where, n.name + QStringLiteral(" is not in ") + keysOf(tables));
        }
    }

    // Every declared field of a complete table named.
    void checkComplete(const QString& where, const Table& t, const QSet<QByteArray>& named)
    {
        if (!complete.contains(t.key) || named.isEmpty())
            return;
        completeSeen.insert(t.key);
        for (const Field& f : t.fields)
            if (!named.contains(f.name))
                fault(where, QString::fromLatin1(t.key + '.' + f.name) +
                                 QStringLiteral(" is declared, the guide does not name it"));
    }

private:
    bool otherTable(const QString& where, const QList<const Table*>& tables, const Named& n)
    {
        for (const Table* t : tables) {
            for (const Borrowed& b : borrowed)
                if (t->key == b.table && n.name == QLatin1String(b.name)) {
                    borrowedSeen.insert(QString::fromLatin1(b.table) + u'.' + n.name);
                    if (!table(b.owner).field(n.name.toLatin1()))
                        fault(where, n.name + QStringLiteral(" is not in ") + QString::fromLatin1(table(b.owner).key));
                    return true;
                }
            for (const auto& [key, name] : undeclared)
                if (t->key == key && n.name == QLatin1String(name)) {
                    undeclaredSeen.insert(QString::fromLatin1(key) + u'.' + n.name);
                    if (t->field(n.name.toLatin1()))
                        fault(where, n.name + QStringLiteral(" is declared now: take it out of `undeclared`"));
                    return true;
                }
        }
        return false;
    }

    bool checkComponent(const QString& where, const Table& t, const Named& n)
    {
        for (const RegionComponent& c : t.regionGroup)
            if (c.component == n.name.toLatin1()) {
                if (n.stated.width >= 0 && c.width != n.stated.width)
                    fault(where, QStringLiteral("%1 of %2 is %3 wide, the guide says %4")
                                     .arg(n.name, QString::fromLatin1(t.key))
                                     .arg(c.width)
                                     .arg(n.stated.width));
                return true;
            }
        return false;
    }

    bool checkTag(const QString& where, const Table& t, const Named& n)
    {
        const auto tag =
            std::find_if(t.tags.begin(), t.tags.end(), [&](const Tag& g) { return g.name == n.name.toLatin1(); });
        if (tag == t.tags.end())
            return false;
        const QString declared = QString::fromLatin1(tag->expression);
        const QString of = n.name + QStringLiteral(" of ") + QString::fromLatin1(t.key);
        if (!n.expression.isEmpty() &&
            !(n.endsWith ? declared.endsWith(u'+' + n.expression) : declared == n.expression))
            fault(where, of + QStringLiteral(" is ") + declared + QStringLiteral(", the guide says ") +
                             (n.endsWith ? QStringLiteral("…+") : QString()) + n.expression);
        if (!n.otherwise.isEmpty() && QString::fromLatin1(tag->otherwise) != n.otherwise)
            fault(where, of + QStringLiteral(" without ") + QString::fromLatin1(tag->needs) + QStringLiteral(" is ") +
                             QString::fromLatin1(tag->otherwise) + QStringLiteral(", the guide says ") + n.otherwise);
        return true;
    }

    bool checkField(const QString& where, const Table& t, const Named& n, int perRow, QSet<QByteArray>& named)
    {
        if (!n.pattern) {
            const Field* f = t.field(n.name.toLatin1());
            if (f)
                compare(where, t, *f, n, perRow);
            return f;
        }
        QString re = QRegularExpression::escape(n.name);
        re.replace(QRegularExpression(QStringLiteral("\\\\<[a-z]+\\\\>")), QStringLiteral("[A-Z0-9]+"));
        const QRegularExpression p(u'^' + re + u'$');
        bool matched = false;
        for (const Field& f : t.fields)
            if (p.match(QString::fromLatin1(f.name)).hasMatch()) {
                matched = true;
                named.insert(f.name);
                compare(where, t, f, n, perRow);
            }
        return matched;
    }

    void compare(const QString& where, const Table& t, const Field& f, const Named& n, int perRow)
    {
        const QString at = where + QStringLiteral(": ") + QString::fromLatin1(t.key + '.' + f.name);
        const auto says = [&](const QString& stated, const QString& declared) {
            faults << at + QStringLiteral(" the guide says ") + stated + QStringLiteral(", the declaration has ") +
                          declared;
        };
        if (n.stated.width >= 0 && f.width != n.stated.width * perRow)
            says(QString::number(n.stated.width * perRow), QString::number(f.width));
        if (n.stated.atLeast >= 0 && f.width < n.stated.atLeast)
            says(QStringLiteral("≥ %1").arg(n.stated.atLeast), QString::number(f.width));
        if (n.stated.atMost >= 0 && f.width > n.stated.atMost)
            says(QStringLiteral("≤ %1").arg(n.stated.atMost), QString::number(f.width));
        if (n.stated.type > 0 && f.type != n.stated.type)
            says(QChar::fromLatin1(n.stated.type), QChar::fromLatin1(f.type));
        if (n.stated.decimals >= 0 && f.decimals != n.stated.decimals)
            says(QStringLiteral("%1 decimals").arg(n.stated.decimals), QString::number(f.decimals));
        if (n.stated.text != Text::None && f.text != n.stated.text)
            says(QLatin1String(textName(n.stated.text)), QLatin1String(textName(f.text)));
        if (n.stated.kinds && f.kinds != *n.stated.kinds)
            says(QStringLiteral("kinds \"%1\"").arg(QString::fromLatin1(*n.stated.kinds)),
                 QStringLiteral("\"%1\"").arg(QString::fromLatin1(f.kinds)));
        if (!n.stated.kind.isEmpty()) {
            const QList<Field> ofKind = t.fieldsFor(n.stated.kind);
            const auto k = std::find_if(ofKind.begin(), ofKind.end(), [&](const Field& g) { return g.name == f.name; });
            if (k == ofKind.end() || k->width != n.stated.kindWidth * perRow)
                says(QStringLiteral("%1 in kind %2").arg(n.stated.kindWidth * perRow).arg(n.stated.kind),
                     k == ofKind.end() ? QStringLiteral("no such field") : QString::number(k->width));
        }
    }
};

// The tables a Path cell names.
QList<const Table*> tablesOfPaths(const QString& cell, const PathSection& section, Checker& checker)
{
    static const QRegularExpression letters(QStringLiteral("<([a-z](?: [a-z])+)>"));
    QList<const Table*> found;
    Location previousLocation = section.location;
    QString previousRoot = QString::fromLatin1(section.folder);
    QString previousFolder = previousRoot;
    const QList<Code> codes = codesIn(cell);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const Code& c = codes[i];
        if (!c.text.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
            continue;
        const QByteArray kinds =
            kindsAfter(cell.mid(c.end, (i + 1 < codes.size() ? codes[i + 1].begin : cell.size()) - c.end));
        QString path = c.text;
        Location location = section.location;
        if (path.startsWith(QLatin1String("<dictionaries>\\"))) {
            location = Location::Dictionaries;
            path = path.mid(path.indexOf(u'\\') + 1);
        } else if (path.startsWith(QLatin1String("<program>\\"))) {
            location = Location::Program;
            path = path.mid(path.indexOf(u'\\') + 1);
        } else {
            location = previousLocation;
            path = (path.contains(u'\\') ? previousRoot : previousFolder) + path;
        }
        if (location != section.location)
            previousRoot.clear();
        previousLocation = location;
        previousFolder = path.left(path.lastIndexOf(u'\\') + 1);
        QStringList paths;
        const QRegularExpressionMatch m = letters.match(path);
        if (m.hasMatch()) {
            for (const QString& letter : m.captured(1).split(u' '))
                paths << QString(path).replace(m.capturedStart(), m.capturedLength(), letter);
        } else if (path.mid(path.lastIndexOf(u'\\') + 1).contains(u'<')) {
            paths << path.left(path.lastIndexOf(u'\\') + 1) + QStringLiteral("*.dbf");
        } else {
            paths << path;
        }
        for (const QString& p : paths) {
            const Table* match = nullptr;
            for (const Table& t : tables()) {
                QList<Place> places = t.alsoAt;
                places.prepend(t.place);
                for (const Place& place : places)
                    if (place.location == location && place.path.compare(p, Qt::CaseInsensitive) == 0)
                        match = &t;
            }
            if (!match) {
                checker.fault(cell, QStringLiteral("no table is declared at ") + p);
                continue;
            }
            if (match->kinds != kinds)
                checker.fault(cell, QStringLiteral("%1 is a table of base kinds \"%2\", the guide says \"%3\"")
                                        .arg(p, QString::fromLatin1(match->kinds), QString::fromLatin1(kinds)));
            if (!found.contains(match))
                found << match;
        }
    }
    return found;
}

QStringList cellsOf(const QString& line)
{
    QStringList cells = line.split(u'|');
    for (QString& c : cells)
        c = c.trimmed();
    return cells.mid(1, cells.size() - 2);
}

// The rows of the first Markdown table of a section, header and rule left out.
QList<QStringList> rowsOf(const QString& section)
{
    QList<QStringList> rows;
    bool header = true;
    for (const QString& line : section.split(u'\n')) {
        if (!line.startsWith(u'|')) {
            if (!rows.isEmpty() || !header)
                break;
            continue;
        }
        if (header || line.startsWith(QLatin1String("|---"))) {
            header = false;
            continue;
        }
        rows << cellsOf(line);
    }
    return rows;
}

// "### Price fields of a region": each file's plain fields and region group,
// the code each component takes, the width of the prices.
void checkRegionFields(const QString& section, Checker& checker)
{
    const QList<QStringList> rows = rowsOf(section);
    if (rows.isEmpty()) {
        checker.fault(QStringLiteral("Price fields of a region"), QStringLiteral("no table"));
        return;
    }
    // "The "_R" components and `TEXEKPOK` take `RAYON`, …": named components,
    // then the suffixes of "the other" ones.
    const QMap<QString, RegionCode> codes = {{QStringLiteral("RAYON"), RegionCode::Rayon},
                                             {QStringLiteral("RAYON_X"), RegionCode::RayonX},
                                             {QStringLiteral("POYAS"), RegionCode::Poyas}};
    QMap<QString, RegionCode> byName, bySuffix;
    static const QRegularExpression takes(QStringLiteral("^(.*) takes? `([A-Z_]+)`$"));
    static const QRegularExpression suffix(QStringLiteral("\"(_[A-Z])\""));
    const qsizetype takeAt = section.indexOf(QStringLiteral(" take `"));
    const qsizetype sentence = section.lastIndexOf(QStringLiteral(". "), takeAt) + 2;
    const QString rule = section.mid(sentence, section.indexOf(QStringLiteral(". "), takeAt) - sentence).simplified();
    for (const QString& clause : rule.split(QStringLiteral(", "))) {
        const QRegularExpressionMatch m = takes.match(clause);
        if (!m.hasMatch() || !codes.contains(m.captured(2))) {
            checker.fault(QStringLiteral("Price fields of a region"), QStringLiteral("cannot read \"") + clause + u'"');
            continue;
        }
        for (const Code& c : codesIn(m.captured(1)))
            for (const QString& name : c.text.split(u'/'))
                byName[name] = codes[m.captured(2)];
        for (const QRegularExpressionMatch& s : suffix.globalMatch(m.captured(1)))
            bySuffix[s.captured(1)] = codes[m.captured(2)];
    }
    static const QRegularExpression priceWidthRe(QStringLiteral("Prices are packed numbers of (\\d+) bytes"));
    const QRegularExpressionMatch priceWidth = priceWidthRe.match(section.simplified());
    if (!priceWidth.hasMatch())
        checker.fault(QStringLiteral("Price fields of a region"), QStringLiteral("states no width of the prices"));
    static const QRegularExpression paramsRe(QStringLiteral("also the (\\d+) calculation parameters"));

    // Distinct codes tell which one names a field.
    const RegionCodes region{QStringLiteral("R1"), QStringLiteral("X2"), QStringLiteral("P3")};
    const auto codeText = [&](RegionCode c) {
        return c == RegionCode::Rayon ? region.rayon : c == RegionCode::RayonX ? region.rayonX : region.poyas;
    };
    for (const QStringList& row : rows) {
        const QString where = QStringLiteral("price file ") + row.value(0);
        QList<const Table*> files;
        for (const Code& c : codesIn(row.value(0)))
            if (const Table* t = c.text.size() == 1 ? priceTable(c.text[0].toLatin1()) : nullptr)
                files << t;
        if (row.size() != 3 || files.isEmpty()) {
            checker.fault(where, QStringLiteral("names no price file"));
            continue;
        }
        QSet<QByteArray> named;
        checker.check(where, files, namesIn(row[1]), true, 1, named);
        QSet<QByteArray> components;
        for (const Named& n : namesIn(row[2]))
            components.insert(n.name.toLatin1());
        for (const Table* t : files) {
            const RegionFields fields = regionFields(*t, region);
            if (!fields.ok()) {
                checker.fault(where, fields.error);
                continue;
            }
            for (const QByteArray& c : components) {
                const QString name = QString::fromLatin1(c);
                const std::optional<RegionCode> code = byName.contains(name) ? byName.value(name)
                                                       : bySuffix.contains(name.right(2))
                                                           ? bySuffix.value(name.right(2))
                                                           : std::optional<RegionCode>();
                if (!code) {
                    checker.fault(where, QStringLiteral("the guide says no code for ") + name);
                    continue;
                }
                const QByteArray fieldName = c + codeText(*code).toLatin1();
                const auto f = std::find_if(fields.fields.begin(), fields.fields.end(),
                                            [&](const Field& g) { return g.name == fieldName; });
                if (f == fields.fields.end())
                    checker.fault(where, QString::fromLatin1(t->key) + QStringLiteral(" has no region field ") +
                                             QString::fromLatin1(fieldName));
                else if (priceWidth.hasMatch() &&
                         (f->width != priceWidth.captured(1).toInt() || f->text != Text::Packed))
                    checker.fault(where, QString::fromLatin1(t->key + '.' + f->name) +
                                             QStringLiteral(" is no packed number of ") + priceWidth.captured(1));
            }
            for (const RegionComponent& c : t->regionGroup)
                if (!components.contains(c.component))
                    checker.fault(where, QString::fromLatin1(t->key) + QStringLiteral(" has the region component ") +
                                             QString::fromLatin1(c.component) +
                                             QStringLiteral(", the guide does not name it"));
        }
        const QRegularExpressionMatch params = paramsRe.match(row[2]);
        if (params.hasMatch() && params.captured(1).toInt() != calcParamComponents().size())
            checker.fault(where, QStringLiteral("the guide says %1 calculation parameters, %2 are declared")
                                     .arg(params.captured(1))
                                     .arg(calcParamComponents().size()));
    }
}

} // namespace

TEST(FormatsGuide, TableLayoutsItStatesAreTheDeclaredOnes)
{
    const QString text = guide();
    ASSERT_FALSE(text.isEmpty()) << "docs/FORMATS.md cannot be read";
    Checker checker;

    // Every `| Path | Holds | Tags |` table lies in a section read here.
    const QString pathHeader = QStringLiteral("| Path | Holds | Tags |");
    for (qsizetype at = text.indexOf(pathHeader); at >= 0; at = text.indexOf(pathHeader, at + 1)) {
        const qsizetype heading = text.lastIndexOf(QStringLiteral("\n#"), at);
        const QString line = text.mid(heading + 1, text.indexOf(u'\n', heading + 1) - heading - 1);
        EXPECT_TRUE(std::any_of(std::begin(pathSections), std::end(pathSections),
                                [&](const PathSection& s) { return line == QLatin1String(s.heading); }))
            << "a table of paths under " << line.toStdString() << " is not read";
    }

    static const QRegularExpression slotsRe(QStringLiteral("(\\d+) slots a row"));
    for (const PathSection& section : pathSections) {
        const QList<QStringList> rows = rowsOf(sectionOf(text, QString::fromUtf8(section.heading)));
        EXPECT_FALSE(rows.isEmpty()) << section.heading;
        for (const QStringList& row : rows) {
            ASSERT_EQ(row.size(), 3) << row.join(u'|').toStdString();
            const QString where = row[0];
            const QList<const Table*> tables = tablesOfPaths(row[0], section, checker);
            if (tables.isEmpty()) {
                checker.fault(where, QStringLiteral("names no table"));
                continue;
            }
            const QRegularExpressionMatch perRow = slotsRe.match(row[1]);
            QSet<QByteArray> named;
            checker.check(where, tables, namesIn(row[1]), false, perRow.hasMatch() ? perRow.captured(1).toInt() : 1,
                          named);
            checker.check(where, tables, namesIn(row[2]), false, 1, named);
            if (tables.size() == 1)
                checker.checkComplete(where, *tables[0], named);
            // "Texts are OEM 866 but in the fields whose names end in "_W" (and a digit), 1251".
            static const QRegularExpression ansiName(QStringLiteral("_W\\d?$"));
            for (const Table* t : tables)
                for (const Field& f : t->fields)
                    if ((f.text == Text::Oem || f.text == Text::Ansi) &&
                        (f.text == Text::Ansi) != ansiName.match(QString::fromLatin1(f.name)).hasMatch())
                        checker.fault(where, QString::fromLatin1(t->key + '.' + f.name) + QStringLiteral(" is ") +
                                                 QLatin1String(textName(f.text)));
        }
    }

    for (const Paragraph& p : paragraphs) {
        const QString section = sectionOf(text, QString::fromUtf8(p.heading));
        QString body = paragraphOf(section, QString::fromUtf8(p.start));
        const QString where = QString::fromUtf8(p.heading) + QStringLiteral(" / ") + QString::fromUtf8(p.start);
        if (body.isEmpty()) {
            checker.fault(where, QStringLiteral("no such paragraph"));
            continue;
        }
        if (p.end) {
            const qsizetype end = body.indexOf(QString::fromUtf8(p.end));
            body = body.left(end < 0 ? body.size() : end + qstrlen(p.end));
        }
        if (!p.tables.isEmpty()) {
            QList<const Table*> tables;
            for (TableId id : p.tables)
                tables << &table(id);
            QSet<QByteArray> named;
            checker.check(where, tables, namesIn(body), true, 1, named);
            if (tables.size() == 1)
                checker.checkComplete(where, *tables[0], named);
            continue;
        }
        // "`key` (fields…)": the fields of that table.
        int groups = 0;
        for (const Code& c : codesIn(body)) {
            if (!body.mid(c.end).startsWith(QLatin1String(" (")) || c.text.contains(u'\\') || !c.text[0].isLower())
                continue;
            const Table* t =
                tableByKey(c.text.endsWith(QLatin1String(".dbf")) ? c.text.chopped(4).toLatin1() : c.text.toLatin1());
            if (!t) {
                checker.fault(where, QStringLiteral("no table is declared as ") + c.text);
                continue;
            }
            qsizetype close = c.end + 1;
            for (int depth = 0; close < body.size(); ++close) {
                if (body[close] == u'(')
                    ++depth;
                else if (body[close] == u')' && --depth == 0)
                    break;
            }
            QSet<QByteArray> named;
            checker.check(where + QStringLiteral(" / ") + c.text, {t}, namesIn(body.mid(c.end, close - c.end + 1)),
                          true, 1, named);
            checker.checkComplete(where + QStringLiteral(" / ") + c.text, *t, named);
            ++groups;
        }
        if (groups == 0)
            checker.fault(where, QStringLiteral("lists no table"));
    }

    checkRegionFields(sectionOf(text, QStringLiteral("### Price fields of a region")), checker);

    for (const Borrowed& b : borrowed)
        EXPECT_TRUE(checker.borrowedSeen.contains(QString::fromLatin1(b.table) + u'.' + QLatin1String(b.name)))
            << b.table << "." << b.name << " is named nowhere: take it out of `borrowed`";
    for (const auto& [key, name] : undeclared)
        EXPECT_TRUE(checker.undeclaredSeen.contains(QString::fromLatin1(key) + u'.' + QLatin1String(name)))
            << key << "." << name << " is named nowhere: take it out of `undeclared`";
    for (const QByteArray& key : complete)
        EXPECT_TRUE(checker.completeSeen.contains(key)) << key.constData() << " is not described as a whole";

    EXPECT_TRUE(checker.faults.isEmpty()) << checker.faults.size() << " statements disagree:\n"
                                          << checker.faults.join(u'\n').toStdString();
}

#include "tools/BasePlan.h"

#include "core/Rounding.h"
#include "core/TGenKey32.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/CodeGrammar.h"
#include "platform/commondll/Packing.h"
#include "tools/Random.h"
#include "tools/Vocabulary.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <span>
#include <stdexcept>

namespace basegen {
namespace {

QByteArray oem(QStringView text)
{
    return CodePage::toOem(text);
}

// A node identifier holds its category's four bytes and at most four digits.
constexpr int kMaxNodeNumber = 9998;
// Position numbers of a code part have at most four digits.
constexpr int kMaxPartNumber = 9999;
// The determinant of every resource: number 0, "Б".
constexpr char kResourceOpr = char(0x81);

QByteArray categoryKey(const char* letter)
{
    return oem(u(letter)) + QByteArray(3, '\x11');
}

// The code of a named unit, "!" (no unit) when the list lacks it.
QByteArray codeOf(const QList<Unit>& list, const QString& name)
{
    for (const Unit& x : list)
        if (x.name == name)
            return x.code;
    return "!";
}

// KEI_0 of a table: the power of ten of its multiplicity ("1000" -> 3),
// packed as the unit tables read it; 0 for anything else.
QByteArray multiplicityExponent(const char* multiplicity)
{
    const QByteArray m(multiplicity);
    int exponent = 0;
    if (m.startsWith('1') && m.count('0') == m.size() - 1)
        exponent = int(m.size()) - 1;
    return commondll::upacksU(QByteArray::number(exponent).rightJustified(4, ' '));
}

// Tariff coefficient of a grade given in tenths (10 = grade 1.0).
double tariff(int tenths)
{
    static const double grades[] = {1.0, 1.085, 1.186, 1.339, 1.542, 1.796};
    const int whole = qBound(1, tenths / 10, 6);
    const double low = grades[whole - 1];
    const double high = whole < 6 ? grades[whole] : grades[5];
    return rounding::halfAwayBinary(low + (high - low) * (tenths % 10) / 10.0, 3);
}

QString grade(int tenths)
{
    return QString::number(tenths / 10) + QLatin1Char(',') + QString::number(tenths % 10);
}

struct ThemeInfo {
    Theme theme;
    const char* letter;
    char priceKind;
    Role role;
    const char* category;
    int firstCollection; // kind "G" resource collections
    int collections;     // how many collections the positions are spread over
};

const ThemeInfo resourceThemes[] = {
    {Theme::Material, "С", 'c', Role::Material, "С", 101, 3}, {Theme::Machine, "Х", 'x', Role::Machine, "Х", 91, 1},
    {Theme::Transport, "Т", 't', Role::Other, "Т", 1, 1},     {Theme::Utility, "С", 'c', Role::Other, "С", 501, 1},
    {Theme::PriceList, "П", 'p', Role::Other, "П", 1, 1},     {Theme::Equipment, "О", 'o', Role::Other, "О", 0, 1},
    {Theme::Rail, "Ж", 'g', Role::Other, "Ж", 1, 1},
};
const double resourceWeights[] = {0.62, 0.12, 0.04, 0.03, 0.07, 0.08, 0.04};

const ThemeInfo normThemes[] = {
    {Theme::Construction, "Е", 'e', Role::Norm, "Е", 1, 0},
    {Theme::Repair, "Ц", 'z', Role::Norm, "м", 1, 0},
    {Theme::Enlarged, "У", 'u', Role::Norm, "У", 1, 0},
};
const double normWeights[] = {0.80, 0.08, 0.12};

// Kinds "G" and "M": one collection of equipment installation (its numbers
// after the repair collections of the same category) and one of
// commissioning, after every other position.
const ThemeInfo workThemes[] = {
    {Theme::Installation, "Ц", 'z', Role::Norm, "м", 0, 0},
    {Theme::Commissioning, "Ц", 'z', Role::Norm, "п", 0, 0},
};

// Splits a total over weights, at least `least` each.
std::vector<int> split(int total, const double* weights, int n, int least)
{
    std::vector<int> parts(static_cast<size_t>(n));
    int used = 0;
    for (int i = 0; i < n; ++i) {
        parts[size_t(i)] = qMax(least, int(total * weights[i]));
        used += parts[size_t(i)];
    }
    parts[0] = qMax(least, parts[0] + total - used);
    return parts;
}

// One position to be made of a family: which family, which round of it
// (tables and groups that reuse a family), which variant.
struct Item {
    int family;
    int round;
    int variant;
};

// `count` positions of a theme, family by family: every family gets as many
// whole rounds as fit, and the remainder is shared out over the families in
// proportion to their variants, so that small bases still show every family.
std::vector<Item> items(Theme theme, int count)
{
    const QList<Family>& fams = families(theme);
    int total = 0;
    for (const Family& f : fams)
        total += f.variants();
    const int rounds = count / total;
    int rest = count - rounds * total;
    std::vector<int> partial(size_t(fams.size()));
    for (qsizetype f = 0; f < fams.size(); ++f)
        partial[size_t(f)] = int(qint64(rest) * fams[f].variants() / total);
    for (int f = 0, left = rest - std::accumulate(partial.begin(), partial.end(), 0); left > 0;
         f = (f + 1) % int(fams.size())) {
        if (partial[size_t(f)] < fams[f].variants()) {
            ++partial[size_t(f)];
            --left;
        }
    }
    std::vector<Item> list;
    list.reserve(size_t(count));
    for (int f = 0; f < fams.size(); ++f) {
        for (int round = 0; round <= rounds; ++round) {
            const int n = round < rounds ? fams[f].variants() : partial[size_t(f)];
            for (int v = 0; v < n; ++v)
                list.push_back({f, round, v});
        }
    }
    return list;
}

QString resourceSuffix(int round)
{
    return round == 0 ? QString() : QStringLiteral(", тип ") + QString::number(round + 1);
}

class Builder {
public:
    Builder(Plan& plan, const Options& options, Random& random) : p(plan), o(options), rnd(random) {}

    void build();

private:
    QByteArray key(const QString& code) const;
    QByteArray newNodeId(const QByteArray& category);
    int addNode(Node node);
    int addCollection(const QByteArray& key4, const QByteArray& tabl, const QString& name, const QByteArray& category,
                      bool resource = true);
    int addPosition(Position position, int node);

    void labour();
    QString labourGrade(int tenths) const;
    void kind4Resources();
    void resources();
    void carriageRates();
    void transportTables();
    void equipmentTables();
    void resourceTheme(const ThemeInfo& info, int count);
    void equipment(const ThemeInfo& info, int count);
    void crews();
    void norms();
    void normTheme(const ThemeInfo& info, int count);
    void firstEquipmentWork();
    void regions();
    void resourceCounts();
    void drawResourceCount(Position& norm);
    void representatives();
    void transportData();
    void soundTransportData();
    // The planted base, the transport tests' and the large one of the
    // benchmarks vary the materials' transport data over every source.
    bool variedTransport() const { return o.variedTransport || o.plantFaults || o.size.positions >= 10000; }
    void carriageNorms();
    void currentContentsIds();

    QString normCollectionCode(const ThemeInfo& info, int index, bool part) const;
    QString resourceCollectionCode(const char* letter, int collection) const;
    // "Т" is a norm letter: its codes have four groups.
    bool code2022() const { return o.code2022 && o.kind == 'G'; }

    Plan& p;
    const Options& o;
    Random& rnd;
    QHash<QByteArray, int> m_nodeNumbers; // by category
    QHash<QByteArray, int> m_children;    // by parent identifier
    QHash<QByteArray, int> m_members;     // positions by node identifier
    std::vector<int> m_resourceCollections;
    QHash<QByteArray, int> m_normCollections; // by category
    double m_rate = 100;
    double m_rowsPerNorm = 1;
    qint64 m_resourcePool = 0;

    std::vector<std::pair<int, QString>> m_equipmentFamilies; // equipment positions and their family names
};

QByteArray Builder::key(const QString& code) const
{
    const auto parts = commondll::razlNorm(oem(code), o.kind, {false, code2022()});
    const auto packed = parts && !parts->subtype.isEmpty() ? commondll::upakNorm(parts->text, o.kind) : std::nullopt;
    if (!packed)
        throw std::logic_error("generated code does not parse: " + code.toStdString());
    return *packed;
}

QByteArray Builder::newNodeId(const QByteArray& category)
{
    const int n = ++m_nodeNumbers[category];
    if (n > kMaxNodeNumber)
        throw std::runtime_error("too many contents nodes in one category; choose fewer positions");
    return category + QByteArray::number(n);
}

int Builder::addNode(Node node)
{
    node.poryadok = ++m_children[node.ded];
    p.nodes.push_back(std::move(node));
    return int(p.nodes.size()) - 1;
}

int Builder::addCollection(const QByteArray& key4, const QByteArray& tabl, const QString& name,
                           const QByteArray& category, bool resource)
{
    p.collections.append({key4.left(1), key4.mid(1, 3), tabl, name});
    Node node;
    node.id = key4;
    node.ded = category;
    node.vid = 'S';
    node.tip = key4.left(1);
    node.sbor = key4.mid(1, 3);
    node.name = name;
    const int index = addNode(std::move(node));
    if (resource)
        m_resourceCollections.push_back(index);
    return index;
}

// The contents of the resource collections in the current format of
// identifiers: a resource collection's node takes its category's root code
// and that root's next number (an ID of at most eight characters), the
// collections of one root in the byte order of their TIP+SBOR; the nodes
// below them keep theirs.
void Builder::currentContentsIds()
{
    std::map<QByteArray, std::vector<QByteArray>> byRoot; // TIP+SBOR, sorted below
    for (const int i : m_resourceCollections)
        byRoot[p.nodes[size_t(i)].ded].push_back(p.nodes[size_t(i)].id);
    QHash<QByteArray, QByteArray> renamed;
    for (auto& [rootCode, ids] : byRoot) {
        std::sort(ids.begin(), ids.end());
        for (const QByteArray& id : ids)
            renamed.insert(id, newNodeId(rootCode));
    }
    for (Node& n : p.nodes) {
        n.id = renamed.value(n.id, n.id);
        n.ded = renamed.value(n.ded, n.ded);
    }
}

int Builder::addPosition(Position position, int node)
{
    position.node = node;
    if (position.role != Role::Norm)
        position.opr = kResourceOpr;
    position.poryadok = ++m_members[p.nodes[size_t(node)].id];
    position.edition = rnd.chance(0.8) ? 0 : int(rnd.between(1, 2));
    p.positions.push_back(std::move(position));
    return int(p.positions.size()) - 1;
}

void Builder::build()
{
    p.kind = o.kind;
    p.units = standardUnits(unitNames());
    p.measures = standardUnits(unitMeasures());
    p.extensions = standardUnits(unitExtensions());
    if (o.kind == '4')
        p.abc = abcCodes(p.units);
    else {
        labour();
        resources();
        crews();
        carriageRates();
        transportTables();
    }
    norms();
    resourceCounts();
    regions();
    if (o.kind == '4')
        kind4Resources();
    representatives();
    transportData();
    if (o.kind == 'G')
        carriageNorms();
    p.firstEquipmentWork = int(p.positions.size());
    if (o.kind != '4')
        firstEquipmentWork();
    equipmentTables();
    if (!o.oldContents)
        currentContentsIds();
}

QString Builder::resourceCollectionCode(const char* letter, int collection) const
{
    // Kind "M" machine prices are collection 2.
    if (o.kind == 'M')
        return u(letter) + (qstrcmp(letter, "Х") == 0 ? QStringLiteral("2.") : QStringLiteral("1.")) +
               QString::number(collection);
    return u(letter) + QString::number(collection);
}

// The grade a labour position stores, as its code carries it; the large base
// of the benchmarks stores none.
QString Builder::labourGrade(int tenths) const
{
    if (o.size.positions >= 10000)
        return {};
    return tenths == 0 ? QStringLiteral("1") : grade(tenths);
}

void Builder::labour()
{
    const QByteArray category = categoryKey("З");
    m_rate = rounding::halfAwayBinary(rnd.range(90.0, 110.0), 2);
    p.rate = m_rate;
    struct Part {
        const char* code; // the collection ("G") or collection and table ("M")
        const char* name;
        Role role;
        QList<int> grades; // tenths; 0: the first-grade rate
    };
    const bool mtsn = o.kind == 'M';
    const Part parts[] = {
        {mtsn ? "З1.1-1" : "З0", "Ставки первого разряда", Role::Rate, {0}},
        {mtsn ? "З1.1-2" : "З1", "Затраты труда рабочих", Role::Worker, {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}},
        {mtsn ? "З1.2-1" : "З1000", "Затраты труда машинистов", Role::Machinist, {0, 30, 40, 50, 60}},
    };
    int collectionNode = -1;
    QByteArray lastCollection;
    for (const Part& part : parts) {
        const QString code = u(part.code);
        const QByteArray collectionKey = key(code.section(QLatin1Char('-'), 0, 0)).left(4);
        if (collectionKey != lastCollection) {
            collectionNode = addCollection(collectionKey, {}, u(part.name), category);
            lastCollection = collectionKey;
        }
        for (int tenths : part.grades) {
            Position pos;
            const int number = tenths == 0 ? 1 : tenths;
            pos.code = mtsn ? code + QLatin1Char('-') + QString::number(number)
                            : code + QStringLiteral("-%1").arg(number, 4, 10, QLatin1Char('0'));
            pos.key = key(pos.code);
            pos.role = tenths == 0 ? Role::Rate : part.role;
            pos.priceKind = 'l';
            pos.k2 = tenths == 0 ? 1.0 : tariff(tenths);
            pos.price = rounding::halfAwayBinary(m_rate * pos.k2, 2);
            pos.razryad = labourGrade(tenths);
            pos.kei = p.unitCode(u("чел.-ч"));
            if (tenths == 0)
                pos.name = part.role == Role::Machinist ? u("Средняя часовая ставка машиниста первого разряда")
                                                        : u("Средняя часовая ставка рабочего первого разряда");
            else if (part.role == Role::Worker)
                pos.name = u("Затраты труда рабочих (средний разряд ") + grade(tenths) + QLatin1Char(')');
            else
                pos.name = u("Затраты труда машинистов (разряд ") + grade(tenths) + QLatin1Char(')');
            pos.ordinal = int(p.positions.size()) + 1;
            const int index = addPosition(std::move(pos), collectionNode);
            if (p.positions[size_t(index)].role == Role::Machinist)
                p.machinistGrades.push_back(index);
            if (p.positions[size_t(index)].role == Role::Worker)
                p.workers.push_back(index);
            else if (p.positions[size_t(index)].role == Role::Machinist && !o.firstGradeMachinists)
                p.machinists.push_back(index);
            else if (tenths == 0 && part.role == Role::Machinist && o.firstGradeMachinists && !mtsn)
                p.machinists = {index};
        }
    }
}

// Kind "4": one material position beside the ABC codes, a collection of its
// own (a resource slot holds the type letter and the collection alone), keyed
// as the slot reads back: the collection with a blank table and position.
// Made after every draw of the plan but its own, at a fixed price, so that the
// rest of the plan keeps its figures. (The workers' labour of a kind "4" rate
// is its А1 line, which the pricing writes itself: a labour position of its
// own would price into no C2.)
void Builder::kind4Resources()
{
    Position material;
    material.code = u("С1");
    material.key = key(material.code).left(4) + QByteArray(6, ' ');
    material.name = u("Песок природный для строительных работ");
    material.kei = p.unitCode(u("м3"));
    material.role = Role::Material;
    material.priceKind = 'c';
    material.price = 5.6;
    material.cargoClass = "1";
    material.ordinal = 1;
    const int node = addCollection(material.key.left(4), {}, u("Материалы"), categoryKey("С"));
    p.materials.push_back(addPosition(std::move(material), node));
}

void Builder::resources()
{
    const int total = qMax(40, o.size.positions / 4) - int(p.positions.size());
    const int n = int(std::size(resourceThemes));
    const std::vector<int> counts = split(total, resourceWeights, n, 2);
    for (int i = 0; i < n; ++i) {
        if (resourceThemes[i].theme == Theme::Equipment)
            equipment(resourceThemes[i], counts[size_t(i)]);
        else
            resourceTheme(resourceThemes[i], counts[size_t(i)]);
    }
}

void Builder::resourceTheme(const ThemeInfo& info, int count)
{
    const bool fourGroups = code2022() && info.theme == Theme::Transport;
    const auto collectionCode = [&](int collection) {
        const int number = info.firstCollection + collection;
        return fourGroups ? u(info.letter) + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'))
                          : resourceCollectionCode(info.letter, number);
    };
    const QList<Family>& fams = families(info.theme);
    const QByteArray category = categoryKey(info.category);
    const int capacity = qMin(kMaxPartNumber, (count + info.collections - 1) / info.collections);
    int collection = -1, collectionNode = -1, groupNode = -1, inCollection = 0, groups = 0;
    Item last{-1, -1, -1};
    for (const Item& item : items(info.theme, count)) {
        if (collectionNode < 0 || inCollection == capacity) {
            ++collection;
            collectionNode = addCollection(key(collectionCode(collection)).left(4), {},
                                           collectionName(info.theme, collection), category);
            inCollection = 0;
            groups = 0;
            last = {-1, -1, -1};
        }
        const Family& f = fams[item.family];
        if (item.family != last.family || item.round != last.round) {
            Node group;
            group.id = newNodeId(category);
            group.ded = p.nodes[size_t(collectionNode)].id;
            group.vid = 'G';
            group.name = QStringLiteral("Группа %1. ").arg(++groups) + u(f.section) + resourceSuffix(item.round);
            groupNode = addNode(std::move(group));
        }
        ++inCollection;
        Position pos;
        pos.code = collectionCode(collection) +
                   (o.kind == 'M' ? QStringLiteral("-%1-%2").arg(groups).arg(item.variant + 1)
                    : fourGroups  ? QStringLiteral("-01-01-%1").arg(inCollection, 4, 10, QLatin1Char('0'))
                                  : QStringLiteral("-%1").arg(inCollection, 4, 10, QLatin1Char('0')));
        pos.key = key(pos.code);
        pos.name = u(f.common) + QLatin1Char(' ') + f.ownName(item.variant) + resourceSuffix(item.round);
        pos.kei = p.unitCode(unitName(f.unit));
        pos.priceKind = info.priceKind;
        pos.role = info.role;
        pos.ordinal = inCollection;
        if (info.role == Role::Machine) {
            pos.price = rounding::halfAwayBinary(rnd.range(150.0, 5000.0), 2);
            pos.wage = rounding::halfAwayBinary(rnd.range(100.0, 400.0), 2);
        } else {
            pos.price = rounding::halfAwayBinary(std::exp(rnd.range(std::log(5.0), std::log(50000.0))), 2);
        }
        if (info.role == Role::Material)
            pos.cargoClass = QByteArray::number(p.materials.size() % 4 + 1);
        const int index = addPosition(std::move(pos), groupNode);
        (info.role == Role::Machine    ? p.machines
         : info.role == Role::Material ? p.materials
                                       : p.others)
            .push_back(index);
        last = item;
    }
}

// Every machine's crew, and its wage from it (no random draw: the wage drawn
// with the machine gives way).
void Builder::crews()
{
    for (size_t i = 0; i < p.machines.size(); ++i) {
        Position& machine = p.positions[size_t(p.machines[i])];
        machine.crew = machineCrew(i);
        machine.wage = 0;
        for (const CrewLine& line : machine.crew)
            machine.wage += line.count * p.grade(line).price;
        machine.wage = rounding::halfAwayBinary(machine.wage, 2);
    }
}

// Each carriage rate (the transport resources of price kind "t") is the work
// of one machine, a machine-hour a unit, and is priced as it is.
void Builder::carriageRates()
{
    if (p.machines.empty())
        return;
    size_t n = 0;
    for (int i : p.others) {
        Position& rate = p.positions[size_t(i)];
        if (rate.priceKind != 't')
            continue;
        const int machine = p.machines[n++ % p.machines.size()];
        rate.machine = machine;
        rate.price = p.positions[size_t(machine)].price;
        rate.wage = p.positions[size_t(machine)].wage;
    }
}

// The carriage rates (the resources "Т", and the rail ones "Ж") are each
// bound to a group node carrying their table's key as they store it
// ("Т1-0001": the collection's key and the blank table); the groups of "Т",
// which the checks visit as transport rates, the table's work composition.
// The large base of the benchmarks keeps its blank groups.
void Builder::transportTables()
{
    if (o.size.positions >= 10000)
        return;
    for (const int i : p.others) {
        const Position& rate = p.positions[size_t(i)];
        Node& group = p.nodes[size_t(rate.node)];
        if ((rate.priceKind != 't' && rate.priceKind != 'g') || group.vid != 'G')
            continue;
        group.tip = rate.key.left(1);
        group.sbor = rate.key.mid(1, 3);
        group.tabl = rate.key.mid(4, 3);
        if (rate.priceKind == 't')
            group.composition = u("Погрузка груза, перевозка, разгрузка.");
    }
}

// Every table an equipment position stores (its product code's digits keep
// TIP+SBOR+TABL of their own) is a group node of the position's collection,
// keyed as that table and named as its family, the positions bound to it.
// The large base of the benchmarks keeps its positions on their collections.
void Builder::equipmentTables()
{
    if (o.size.positions >= 10000)
        return;
    QHash<QByteArray, int> groups; // by TIP+SBOR+TABL
    QHash<int, int> children;      // by collection node
    QHash<int, int> members;       // by group node
    for (const auto& [index, family] : m_equipmentFamilies) {
        Position& pos = p.positions[size_t(index)];
        const QByteArray table = pos.key.left(7);
        auto group = groups.constFind(table);
        if (group == groups.cend()) {
            Node node;
            node.ded = p.nodes[size_t(pos.node)].id;
            node.id = newNodeId(p.nodes[size_t(pos.node)].ded);
            node.vid = 'G';
            node.tip = table.left(1);
            node.sbor = table.mid(1, 3);
            node.tabl = table.mid(4, 3);
            node.name = family;
            node.poryadok = ++children[pos.node];
            p.nodes.push_back(std::move(node));
            group = groups.insert(table, int(p.nodes.size()) - 1);
        }
        pos.node = *group;
        pos.poryadok = ++members[*group];
    }
}

// Equipment is keyed by product codes: ten digits, the first six naming the
// collection (one a family and round).
void Builder::equipment(const ThemeInfo& info, int count)
{
    const QList<Family>& fams = families(info.theme);
    const QByteArray category = categoryKey(info.category);
    const QByteArray letter = oem(u(info.letter));
    int collectionNode = -1;
    Item last{-1, -1, -1};
    QByteArray prefix;
    for (const Item& item : items(info.theme, count)) {
        const Family& f = fams[item.family];
        if (item.family != last.family || item.round != last.round) {
            prefix = QByteArray::number(361100 + item.round * 10 + item.family);
            const QByteArray sbor = commondll::upacksU(prefix);
            collectionNode = addCollection(letter + sbor, {}, u(f.section) + resourceSuffix(item.round), category);
            last = item;
        }
        Position pos;
        const QByteArray digits = prefix + QByteArray::number(item.variant + 1).rightJustified(4, '0');
        pos.okp = commondll::upacksU(digits + "0000");
        pos.key = letter + pos.okp + "\x11\x11";
        pos.code = u(info.letter) + QString::fromLatin1(digits);
        pos.name = u(f.common) + QLatin1Char(' ') + f.ownName(item.variant) + resourceSuffix(item.round);
        pos.kei = p.unitCode(unitName(f.unit));
        pos.priceKind = info.priceKind;
        pos.role = info.role;
        pos.ordinal = item.variant + 1;
        pos.price = rounding::halfAwayBinary(std::exp(rnd.range(std::log(5000.0), std::log(2000000.0))), 2);
        const int index = addPosition(std::move(pos), collectionNode);
        p.others.push_back(index);
        m_equipmentFamilies.emplace_back(index, u(f.common) + resourceSuffix(item.round));
    }
}

// The collection numbers whose code ranges give a kind "G" collection of a
// letter the type of its category: construction "Е" and installation "Ц".
int numberG(const char* letter, int index)
{
    struct Span {
        int first, last;
    };
    static const Span e[] = {{1, 50}, {81, 100}, {131, 299}, {350, 399}, {550, 999999}};
    static const Span z[] = {{1, 40}, {50, 99}, {151, 999999}};
    const bool installation = qstrcmp(letter, "Ц") == 0;
    if (!installation && qstrcmp(letter, "Е") != 0)
        return index + 1;
    for (const Span& s : installation ? std::span<const Span>(z) : std::span<const Span>(e)) {
        if (index <= s.last - s.first)
            return s.first + index;
        index -= s.last - s.first + 1;
    }
    throw std::runtime_error("too many collections");
}

QString Builder::normCollectionCode(const ThemeInfo& info, int index, bool part) const
{
    const char* letter = info.letter;
    const bool commissioning = info.theme == Theme::Commissioning;
    switch (o.kind) {
    case 'M': {
        // The collection each letter's category has in kind "M": construction
        // 3, installation 4, commissioning 5, enlarged norms any.
        const int collection = qstrcmp(letter, "Е") == 0 ? 3 : commissioning ? 5 : qstrcmp(letter, "Ц") == 0 ? 4 : 1;
        if (index >= kMaxPartNumber)
            throw std::runtime_error("too many collections");
        return u(letter) + QStringLiteral("%1.%2").arg(collection).arg(index + 1);
    }
    case '4':
        return u(letter) + QString::number(index + 1) + (part ? u("-Б") : QString());
    default:
        // Commissioning is "Ц100" to "Ц150" in kind "G".
        if (commissioning && index > 50)
            throw std::runtime_error("too many collections");
        return u(letter) +
               QStringLiteral("%1").arg(commissioning ? 100 + index : numberG(letter, index), 2, 10, QLatin1Char('0'));
    }
}

void Builder::norms()
{
    const int total = qMax(30, o.size.positions - int(p.positions.size()));
    const int n = int(std::size(normThemes));
    const std::vector<int> counts = split(total, normWeights, n, 4);
    for (int i = 0; i < n; ++i)
        normTheme(normThemes[i], counts[size_t(i)]);
}

void Builder::normTheme(const ThemeInfo& info, int count)
{
    const QList<Family>& fams = families(info.theme);
    const QByteArray category = categoryKey(info.category);
    const std::vector<Item> list = items(info.theme, count);
    // A collection holds the tables of one subject (at most kTablesPerCollection,
    // the rest go to its further parts); a section of it at most kTablesPerSection.
    constexpr int kTablesPerCollection = 40;
    constexpr int kTablesPerSection = 4;
    // Tables: one a family and round, or a family and `rounds` rounds where the
    // tables and their sections would take more node numbers than the category has.
    std::vector<std::pair<size_t, size_t>> tables; // [first, end) of list
    for (int rounds = 1, numbers = kMaxNodeNumber + 1, before = -1;
         numbers > kMaxNodeNumber - m_nodeNumbers.value(category) && int(tables.size()) != before; ++rounds) {
        before = int(tables.size());
        tables.clear();
        numbers = 0;
        const char* subject = nullptr;
        for (size_t i = 0, inSection = 0, inCollection = 0; i < list.size(); ++i) {
            if (i > 0 && list[i].family == list[i - 1].family && list[i].round / rounds == list[i - 1].round / rounds)
                continue;
            const char* tableSubject = fams[list[i].family].section;
            if (!subject || qstrcmp(subject, tableSubject) != 0 || inCollection == kTablesPerCollection)
                subject = tableSubject, inSection = 0, inCollection = 0;
            if (inSection == 0 || inSection == kTablesPerSection)
                ++numbers, inSection = 0;
            ++inSection, ++inCollection, ++numbers;
            tables.push_back({i, i});
        }
    }
    for (size_t t = 0; t < tables.size(); ++t)
        tables[t].second = t + 1 < tables.size() ? tables[t + 1].first : list.size();

    int collectionNode = -1, sectionNode = -1, section = 0, table = 0, inSection = 0, inCollection = 0;
    int ordinal = 0;
    QString collectionCode;
    const char* subject = nullptr;
    QHash<QString, int> parts; // collections by subject
    for (size_t t = 0; t < tables.size(); ++t) {
        const Item& first = list[tables[t].first];
        const Family& f = fams[first.family];
        if (!subject || qstrcmp(subject, f.section) != 0 || inCollection == kTablesPerCollection) {
            const int collection = m_normCollections[category]++;
            const bool part = o.kind == '4' && collection == 1;
            collectionCode = normCollectionCode(info, collection, part);
            const QByteArray k = key(collectionCode);
            const int number = ++parts[u(f.section)];
            const QString name = u(f.section) + (number > 1 ? QStringLiteral(". Часть %1").arg(number) : QString());
            collectionNode = addCollection(k.left(4), part ? k.mid(4, 3) : QByteArray(), name, category, false);
            subject = f.section;
            section = 0;
            table = 0;
            inSection = 0;
            inCollection = 0;
            ordinal = 0;
        }
        if (inSection == 0 || inSection == kTablesPerSection) {
            Node node;
            node.id = newNodeId(category);
            node.ded = p.nodes[size_t(collectionNode)].id;
            node.vid = 'R';
            node.name = QStringLiteral("Раздел %1. ").arg(++section) + u(f.common);
            sectionNode = addNode(std::move(node));
            inSection = 0;
            if (o.kind == 'G')
                table = 0;
        }
        ++inSection;
        ++inCollection;
        ++table;
        QString tableCode = collectionCode;
        if (o.kind == 'G')
            tableCode +=
                QStringLiteral("-%1-%2").arg(section, 2, 10, QLatin1Char('0')).arg(table, 3, 10, QLatin1Char('0'));
        else
            tableCode += QStringLiteral("-%1").arg(table);
        const QByteArray tableKey = key(tableCode);
        const QString common = u(f.common) + tableQualifier(first.round);
        Node node;
        node.id = newNodeId(category);
        node.ded = p.nodes[size_t(sectionNode)].id;
        node.vid = 'T';
        node.tip = tableKey.left(1);
        node.sbor = tableKey.mid(1, 3);
        node.tabl = tableKey.mid(4, 3);
        node.name = common;
        node.tablPref = u("Таблица");
        node.tablKod = tableCode.mid(1);
        node.kei = p.unitCode(unitName(f.unit));
        node.kei0 = multiplicityExponent(f.unit.measure);
        node.kei1 = codeOf(p.measures, u(f.unit.unit));
        node.kei2 = codeOf(p.extensions, u(f.unit.extension));
        node.composition = u(f.composition);
        const int tableNode = addNode(std::move(node));
        p.commonNames.append(common);
        const int commonIndex = int(p.commonNames.size()) - 1;
        // The determinant letter of number n is the OEM byte 0x81 + n ("Б" is 0).
        const char opr = char(0x81 + first.family % 5);
        for (size_t i = tables[t].first; i < tables[t].second; ++i) {
            Position pos;
            pos.code = tableCode +
                       (o.kind == 'G' ? QStringLiteral("-%1").arg(int(i - tables[t].first) + 1, 2, 10, QLatin1Char('0'))
                                      : QStringLiteral("-%1").arg(int(i - tables[t].first) + 1));
            pos.key = key(pos.code);
            pos.name =
                f.ownName(list[i].variant) + (list[i].round == first.round ? QString() : tableQualifier(list[i].round));
            pos.common = commonIndex;
            pos.kei = p.nodes[size_t(tableNode)].kei;
            pos.priceKind = info.priceKind;
            pos.role = Role::Norm;
            pos.opr = opr;
            pos.ordinal = ++ordinal;
            pos.normComposition = i == tables[t].first && t % 4 == 1;
            if (info.theme == Theme::Installation)
                pos.equipmentMass = QString::number(0.25 * pos.ordinal);
            addPosition(std::move(pos), tableNode);
        }
    }
}

// How many resources each norm gets, so that the resource part has about the
// rows asked for (six slots a row, every row but a norm's last one full).
void Builder::resourceCounts()
{
    qint64 norms = 0;
    for (const Position& pos : p.positions)
        norms += pos.role == Role::Norm;
    m_resourcePool = o.kind == '4' ? qint64(p.abc.size())
                                   : qint64(p.workers.size() > 0) + qint64(p.machinists.size() > 0) +
                                         qint64(p.machines.size() + p.materials.size() + p.others.size());
    m_rowsPerNorm = norms > 0 ? double(o.size.resourceRows) / double(norms) : 1.0;
    for (Position& pos : p.positions)
        if (pos.role == Role::Norm)
            drawResourceCount(pos);
}

void Builder::drawResourceCount(Position& norm)
{
    const qint64 rows = qMax<qint64>(1, qint64(std::llround(rnd.range(m_rowsPerNorm * 0.5, m_rowsPerNorm * 1.5))));
    const qint64 n = qMin(m_resourcePool, 6 * (rows - 1) + rnd.between(1, 6));
    norm.resources = int(qMax<qint64>(1, n));
    p.resourceRows += (norm.resources + 5) / 6;
}

// Drawn last, so that every other position keeps its draws and bytes.
void Builder::firstEquipmentWork()
{
    for (const ThemeInfo& info : workThemes) {
        int count = 0;
        for (const Family& f : families(info.theme))
            count += f.variants();
        normTheme(info, count);
    }
    for (size_t i = size_t(p.firstEquipmentWork); i < p.positions.size(); ++i)
        drawResourceCount(p.positions[i]);
}

void Builder::regions()
{
    const int total = o.size.regions;
    if (total < 2 || total > 98)
        throw std::runtime_error("between 2 and 98 regions");
    const int base = (total + 1) / 2;
    static const char* const quarters[] = {"1 квартал", "2 квартал", "3 квартал", "4 квартал"};
    for (int i = 0; i < base; ++i) {
        Region r;
        r.rayon = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        r.name = regionName(i);
        r.kodRayon = r.rayon;
        r.kLab = rnd.range(0.85, 1.25);
        r.kMach = rnd.range(0.85, 1.25);
        r.kMat = rnd.range(0.85, 1.25);
        p.regions.append(r);
    }
    for (int i = 0; i < total - base; ++i) {
        const Region& b = p.regions[i];
        Region r;
        r.rayon = QStringLiteral("%1").arg(51 + i, 2, 10, QLatin1Char('0'));
        r.name = b.name;
        r.kodRayon = b.rayon + u("-Т");
        r.rayonBase = b.rayon;
        r.period = u(quarters[i % 4]) + QStringLiteral(" %1 г.").arg(2024 + i / 4);
        r.kLab = b.kLab * rnd.range(8.0, 14.0);
        r.kMach = b.kMach * rnd.range(5.0, 9.0);
        r.kMat = b.kMat * rnd.range(6.0, 10.0);
        p.regions.append(r);
    }
    if (o.kind != '4')
        return;
    for (int i = 0; i < p.regions.size(); ++i)
        for (int z = 1; z <= 2; ++z)
            p.zones.append({i, QStringLiteral("Z%1").arg(z), u("Зона ") + QString::number(z)});
}

void Builder::carriageNorms()
{
    // The collection type of Х310 is transport's.
    const QByteArray category = categoryKey("Т");
    const int collectionNode = addCollection(key(u("Х310")).left(4), {}, u("Перевозка грузов"), category);
    int ordinal = 0;
    for (const bool road : {true, false}) {
        const QString table = road ? QStringLiteral("05") : QStringLiteral("07");
        Node group;
        group.id = newNodeId(category);
        group.ded = p.nodes[size_t(collectionNode)].id;
        group.vid = 'G';
        group.name = u("Таблица ") + table +
                     (road ? u(". Перевозка грузов автомобильным транспортом") : u(". Перевозка грузов тракторами"));
        const int groupNode = addNode(std::move(group));
        for (const int km : carriageNormKilometres(road)) {
            for (int cls = 1; cls <= 4; ++cls) {
                Position pos;
                pos.code = carriageNormCode(road, km, cls, false);
                pos.key = key(pos.code);
                pos.name = (road ? u("Перевозка грузов автомобилями, ") : u("Перевозка грузов тракторами, ")) +
                           QStringLiteral("%1 км, ").arg(km) + u("класс груза ") + QString::number(cls);
                pos.kei = p.unitCode(u("т"));
                pos.priceKind = 'x';
                pos.role = Role::Other;
                pos.ordinal = ++ordinal;
                pos.price = carriageNormPrice(road, km, cls);
                addPosition(std::move(pos), groupNode);
            }
        }
    }
    if (!code2022())
        return;
    // The same norms coded "Т": road "Т03-05-0c-KKK" with the short distances
    // of table "22", tractor "Т04-07-0c-KKK".
    const auto norm = [&](int group, const QString& code, const QString& name, double price) {
        Position pos;
        pos.code = code;
        pos.key = key(code);
        pos.name = name;
        pos.kei = p.unitCode(u("т"));
        pos.priceKind = 't';
        pos.role = Role::Other;
        pos.ordinal = ++ordinal;
        pos.price = price;
        addPosition(std::move(pos), group);
    };
    const auto table = [&](int collection, const QString& number, const QString& name) {
        Node node;
        node.id = newNodeId(category);
        node.ded = p.nodes[size_t(collection)].id;
        node.vid = 'G';
        node.name = u("Таблица ") + number + QStringLiteral(". ") + name;
        return addNode(std::move(node));
    };
    const int roadNode =
        addCollection(key(u("Т03")).left(4), {}, u("Перевозка грузов автомобильным транспортом"), category);
    const int tractorNode = addCollection(key(u("Т04")).left(4), {}, u("Перевозка грузов тракторами"), category);
    for (const bool road : {true, false}) {
        const int group = road ? table(roadNode, QStringLiteral("05"), u("Перевозка грузов автомобилями"))
                               : table(tractorNode, QStringLiteral("07"), u("Перевозка грузов тракторами"));
        for (const int km : carriageNormKilometres(road))
            for (int cls = 1; cls <= 4; ++cls)
                norm(group, carriageNormCode(road, km, cls, true),
                     (road ? u("Перевозка грузов автомобилями, ") : u("Перевозка грузов тракторами, ")) +
                         QStringLiteral("%1 км, ").arg(km) + u("класс груза ") + QString::number(cls),
                     carriageNormPrice(road, km, cls));
    }
    const int shortNode =
        table(roadNode, QStringLiteral("22"), u("Перевозка грузов автомобилями на расстояние до 10 км"));
    for (const int band : shortCarriageBands())
        norm(shortNode, u("Т03-22-01-") + QStringLiteral("%1").arg(band, 3, 10, QLatin1Char('0')),
             u("Перевозка грузов автомобилями на расстояние до ") + QString::number(band / 10.0, 'f', 1) + u(" км"),
             shortCarriageNormPrice(band));
}

} // namespace

namespace {

// One material in ten names another material of its table as its
// representative: the one before it, or the one after for a table's first.
void Builder::representatives()
{
    if (!variedTransport())
        return;
    std::vector<int> materials;
    for (int i : p.materials)
        if (p.positions[i].priceKind == 'c')
            materials.push_back(i);
    for (size_t i = 5; i < materials.size(); i += 10) {
        Position& m = p.positions[materials[i]];
        const auto sameTable = [&](size_t j) {
            return j < materials.size() && p.positions[materials[j]].key.left(7) == m.key.left(7);
        };
        if (sameTable(i - 1))
            m.predstavitel = p.positions[materials[i - 1]].code;
        else if (sameTable(i + 1))
            m.predstavitel = p.positions[materials[i + 1]].code;
    }
}

// The transport data of the materials, by their place among them (no random
// draws), so that each source of transport costs has materials it prices:
// 0 and 4 store their costs and a calculation with a gross mass (4 is the
// representative of 5), 1, 2, 7 and 8 a calculation and a gross mass (7 the
// calculation of every region), 3 nothing (its contents group may give a
// percent), 5 its representative, 6 a calculation without a mass, 9 its
// costs alone. One material names a calculation the book does not have.
// Every one has a storage percent.
void Builder::transportData()
{
    if (!variedTransport()) {
        soundTransportData();
        return;
    }
    const int calcs = transportCalcsPerRegion(p.positions.size());
    const QByteArray tonne = p.unitCode(u("т")), kilogram = p.unitCode(u("кг"));
    int i = -1;
    for (int m : p.materials) {
        Position& pos = p.positions[size_t(m)];
        if (pos.priceKind != 'c')
            continue;
        ++i;
        const double stores[] = {2, 1.2, 0.75};
        pos.storePrc = stores[i % 3];
        const QString number = QString::number(i / 10 % calcs + 1);
        const auto mass = [&](bool tonnes) {
            pos.massBrutto = tonnes ? QString::number(0.5 + (i % 7) * 0.25) : QString::number((i % 9 + 1) * 50);
            pos.massKei = tonnes ? tonne : kilogram;
        };
        switch (i % 10) {
        case 0:
        case 4:
            pos.trPercent = 3;
            pos.ktr = number;
            mass(true);
            break;
        case 1:
        case 7:
            pos.ktr = i % 10 == 7 ? QString::number(calcs + 1) : number;
            mass(true);
            break;
        case 2:
        case 8:
            pos.ktr = number;
            mass(false);
            break;
        case 6:
            pos.ktr = number;
            break;
        case 9:
            pos.trPercent = 4;
            break;
        default:
            break;
        }
        if (i == 11)
            pos.ktr = QString::number(calcs + 2);
    }
}

} // namespace

namespace {

qint64 percentOf(qint64 kopecks, double percent)
{
    const qint64 hundredths = std::llround(percent * 100); // of a percent
    return (kopecks * hundredths * 2 + 10000) / 20000;
}

// The release price plus the transport costs (kopecks) whose storage costs
// at `percent` take them to the estimate price exactly, with no half kopeck
// to round; 0 when there is none.
qint64 exactCostBase(qint64 estimate, double percent)
{
    const qint64 hundredths = std::llround(percent * 100);
    const qint64 x0 = qint64(double(estimate) / (1 + percent / 100));
    for (qint64 x = qMax<qint64>(1, x0 - 2); x <= x0 + 2; ++x)
        if (x + percentOf(x, percent) == estimate && x * hundredths % 10000 != 5000)
            return x;
    return 0;
}

// Every material of the price file c (utilities too) sound for the
// transport checks: the calculation for every region, a cargo class, a gross
// mass in kilograms (tonnes from a tonne) that makes its transport costs
// about 3 % of its lowest estimate price, a net mass of 95 % of it, and a
// storage percent (2, 1.2, 0.75 in turn, or the next of the list where the
// parts cannot add up to an estimate price to the kopeck). No
// representatives, no transport percent.
void Builder::soundTransportData()
{
    const int every = transportCalcsPerRegion(p.positions.size()) + 1;
    const long double tarif = p.regions.isEmpty() ? 0 : transportTariff(every, p.regions.front(), code2022());
    const qint64 tarifKopecks = std::llround(double(tarif) * 100);
    if (tarifKopecks <= 0)
        return;
    const QByteArray tonne = p.unitCode(u("т")), kilogram = p.unitCode(u("кг"));
    const double stores[] = {2, 1.2, 0.75, 1.5, 1, 2.5, 0.5, 1.8, 0.9, 3};
    const auto estimate = [](const Position& pos, const Region& r) {
        return std::llround(rounding::halfAwayBinary(pos.price * r.kMat, 2) * 100);
    };
    int i = -1;
    for (Position& pos : p.positions) {
        if (pos.priceKind != 'c' || (pos.role != Role::Material && pos.role != Role::Other))
            continue;
        ++i;
        qint64 lowest = 0;
        for (const Region& r : p.regions)
            lowest = lowest == 0 ? estimate(pos, r) : qMin(lowest, estimate(pos, r));
        // T = tariff x kg / 1000 kopecks, never half a kopeck.
        qint64 kg = qMax<qint64>((lowest * 3 * 10 + tarifKopecks / 2) / tarifKopecks, 500 / tarifKopecks + 1);
        while (tarifKopecks * kg % 1000 == 500)
            ++kg;
        const qint64 transport = (tarifKopecks * kg + 500) / 1000;
        const auto sound = [&](double percent) {
            for (const Region& r : p.regions)
                if (exactCostBase(estimate(pos, r), percent) <= transport)
                    return false;
            return true;
        };
        double store = 0;
        for (size_t s = 0; s < std::size(stores) && store == 0; ++s) {
            const double candidate = stores[(size_t(i) % 3 + s) % std::size(stores)];
            if (sound(candidate))
                store = candidate;
        }
        if (store == 0)
            continue; // no release price to the kopeck: no transport data
        pos.storePrc = store;
        pos.transport = transport;
        pos.ktr = QString::number(every);
        if (pos.cargoClass.isEmpty())
            pos.cargoClass = QByteArray::number(i % 4 + 1);
        const bool tonnes = kg >= 1000;
        pos.massKei = tonnes ? tonne : kilogram;
        const double mass = tonnes ? double(kg) / 1000 : double(kg);
        pos.massBrutto = QString::number(mass, 'g', 12);
        pos.massNetto = QString::number(mass * 0.95, 'g', 12);
    }
}

} // namespace

MaterialPrice materialPrice(const Position& p, double mat)
{
    MaterialPrice m;
    m.estimate = std::llround(rounding::halfAwayBinary(p.price * mat, 2) * 100);
    const auto parts = [&](qint64 release) {
        MaterialPrice out = m;
        out.release = release;
        out.transport = p.trPercent > 0 ? percentOf(release, p.trPercent) : 0;
        out.store = p.storePrc > 0 ? percentOf(release + out.transport, p.storePrc) : 0;
        return out;
    };
    if (p.transport > 0) {
        const qint64 x = exactCostBase(m.estimate, p.storePrc);
        if (x > p.transport) {
            MaterialPrice out = m;
            out.release = x - p.transport;
            out.transport = p.transport;
            out.store = m.estimate - x;
            return out;
        }
    }
    const double whole = (1 + p.trPercent / 100) * (1 + p.storePrc / 100);
    qint64 release = qMax<qint64>(0, qint64(double(m.estimate) / whole) + 3);
    MaterialPrice out = parts(release);
    while (release > 0 && out.release + out.transport + out.store > m.estimate)
        out = parts(--release);
    return out;
}

int transportCalcsPerRegion(size_t positions)
{
    return positions >= 10000 ? 50 : 3;
}

QList<int> carriageNormKilometres(bool road)
{
    QList<int> km;
    for (int d = 1; d <= (road ? 15 : 10); ++d)
        km << d;
    km << (road ? 200 : 25) << (road ? 201 : 26);
    return km;
}

std::array<TransportElement, 4> transportElements(int k)
{
    return {{{u"1", true, 60, 1 + k % 15},
             {u"1", true, 40, 200 + k % 2},
             {u"2", true, 50, 5 + k % 10},
             {u"2", false, 50, 1 + k % 10}}};
}

long double transportElementTariff(const TransportElement& e, int k, const Region& r, bool code2022)
{
    const auto normPrice = [&](int km) {
        return rounding::halfAwayBinary(carriageNormPrice(e.road, km, (k - 1) % 4 + 1) * (code2022 ? r.kMat : r.kMach),
                                        2);
    };
    const int limit = e.road ? 200 : 25;
    const double price = e.km <= limit ? normPrice(e.km) : normPrice(limit) + (e.km - limit) * normPrice(limit + 1);
    return rounding::halfAwayDecimal(price, 2);
}

long double transportTariff(int k, const Region& r, bool code2022)
{
    long double tarif = 0;
    for (const TransportElement& e : transportElements(k))
        tarif += rounding::halfAwayDecimal(transportElementTariff(e, k, r, code2022) * e.share * 0.01L, 2);
    return tarif;
}

QString carriageNormCode(bool road, int km, int cargoClass, bool code2022)
{
    if (code2022)
        return (road ? u("Т03-05-") : u("Т04-07-")) +
               QStringLiteral("%1-%2").arg(cargoClass, 2, 10, QLatin1Char('0')).arg(km, 3, 10, QLatin1Char('0'));
    return u("Х310-") + (road ? QStringLiteral("05") : QStringLiteral("07")) +
           QStringLiteral("%1-%2").arg(km, 3, 10, QLatin1Char('0')).arg(cargoClass);
}

double carriageNormPrice(bool road, int km, int cargoClass)
{
    const double factor = 1 + 0.1 * (cargoClass - 1);
    const int limit = road ? 200 : 25;
    if (km > limit) // the norm of one further kilometre
        return rounding::halfAwayBinary((road ? 2.9 : 5.7) * factor, 2);
    return rounding::halfAwayBinary(((road ? 18.0 : 30.0) + (road ? 3.1 : 6.3) * km) * factor, 2);
}

QList<int> shortCarriageBands()
{
    QList<int> bands{1, 2, 4, 6, 8};
    for (int b = 10; b <= 100; b += 5)
        bands << b;
    return bands;
}

double shortCarriageNormPrice(int band)
{
    return rounding::halfAwayBinary(4.0 + 0.35 * band / 10.0, 2);
}

std::vector<CrewLine> machineCrew(size_t n)
{
    static const std::vector<CrewLine> first[] = {{{5, 1}}, {{4, 1}, {6, 1}}, {{3, 2}}};
    if (n < std::size(first))
        return first[n];
    return {{3 + int(n % 4), 1}};
}

double labourPrice(double rate, double kLab, double k2)
{
    return rounding::halfAwayBinary(rounding::halfAwayBinary(rate * kLab, 2) * k2, 2);
}

QByteArray Plan::unitCode(const QString& name) const
{
    return codeOf(units, name);
}

QList<Unit> standardUnits(const QList<QString>& names)
{
    TGenKey32 codes(2, false, 0);
    QList<Unit> list;
    for (const QString& name : names)
        list.append({codes.NextKey(), name});
    return list;
}

QList<AbcCode> abcCodes(const QList<Unit>& units)
{
    QList<AbcCode> list;
    const QList<Family>& fams = families(Theme::Material);
    Random prices(1984);
    for (int f = 0; f < fams.size(); ++f) {
        const Family& fam = fams[f];
        const QByteArray unitCode = codeOf(units, unitName(fam.unit));
        for (int v = 0; v < fam.variants(); ++v) {
            const QByteArray digits = QByteArray::number((f + 1) * 10000 + v + 1).rightJustified(6, '0');
            list.append({commondll::upacksU(digits), u(fam.common) + QLatin1Char(' ') + fam.ownName(v), unitCode,
                         rounding::halfAwayBinary(std::exp(prices.range(std::log(0.05), std::log(900.0))), 2)});
        }
    }
    return list;
}

Plan makePlan(const Options& options)
{
    Plan plan;
    Random random = Random::stream(options.seed, 1);
    Builder(plan, options, random).build();
    return plan;
}

} // namespace basegen

#include "platform/sql/Executor.h"

#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Store.h"
#include "platform/dbf/Tag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <map>

namespace sql {

namespace {

// A value during evaluation: a text (bytes, trailing blanks not significant),
// a number, or NULL. A text view points into the record, the statement, a
// parameter, or owned.
struct Val {
    enum class K { Null, Text, Num };
    K k = K::Null;
    QByteArrayView text;
    double num = 0;
    QByteArray owned;

    static Val null() { return {}; }
    static Val ofText(QByteArrayView t)
    {
        Val v;
        v.k = K::Text;
        v.text = t;
        return v;
    }
    static Val ofNumber(double n)
    {
        Val v;
        v.k = K::Num;
        v.num = n;
        return v;
    }
    static Val ofOwned(QByteArray bytes)
    {
        Val v;
        v.k = K::Text;
        v.owned = std::move(bytes);
        return v;
    }
    QByteArrayView bytes() const { return owned.isNull() ? text : QByteArrayView(owned); }
};

QByteArrayView trimRight(QByteArrayView v)
{
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return v;
}

QByteArrayView trimBoth(QByteArrayView v)
{
    v = trimRight(v);
    while (!v.isEmpty() && v.front() == ' ')
        v = v.sliced(1);
    return v;
}

QByteArray numberText(double n)
{
    return QByteArray::number(n, 'g', 15);
}

// Byte order with the shorter text padded by blanks.
int paddedCompare(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    if (n > 0) {
        const int c = std::memcmp(a.data(), b.data(), size_t(n));
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    const bool aLonger = a.size() > n;
    const QByteArrayView rest = aLonger ? a.sliced(n) : b.sliced(n);
    for (char ch : rest)
        if (ch != ' ')
            return (quint8(ch) < quint8(' ')) == aLonger ? -1 : 1;
    return 0;
}

// '%' any run of bytes, '_' one byte, every other byte itself.
bool likeMatch(QByteArrayView s, QByteArrayView p)
{
    qsizetype si = 0;
    qsizetype pi = 0;
    qsizetype star = -1;
    qsizetype mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] != '%' && (p[pi] == '_' || p[pi] == s[si])) {
            ++si;
            ++pi;
        } else if (pi < p.size() && p[pi] == '%') {
            star = pi++;
            mark = si;
        } else if (star >= 0) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '%')
        ++pi;
    return pi == p.size();
}

class Run {
public:
    Run(const Statement& st, const QList<Param>& params) : m_st(st), m_params(params) {}

    [[noreturn]] void fail(int pos, const QString& message) const { throw SqlError(m_st.text, pos, message); }

    dbf::Field* field(dbf::Table& t, const NamePos& name) const
    {
        dbf::Field* f = t.FindField(QLatin1StringView(name.name));
        if (!f)
            fail(name.pos, QStringLiteral("Field %1 not found").arg(QString::fromLatin1(name.name)));
        return f;
    }

    void bind(const Expr& e, dbf::Table* t) const
    {
        switch (e.kind) {
        case Expr::Kind::Field:
            if (!t)
                fail(e.pos, QStringLiteral("A value expected"));
            e.field = field(*t, {e.text, e.pos});
            break;
        case Expr::Kind::Param: {
            e.paramIndex = -1;
            for (int i = 0; i < m_params.size(); ++i)
                if (m_params[i].Name().compare(e.text, Qt::CaseInsensitive) == 0)
                    e.paramIndex = i;
            if (e.paramIndex < 0 || !m_params[e.paramIndex].Assigned())
                fail(e.pos, QStringLiteral("No value for parameter %1").arg(QString::fromLatin1(e.text)));
            break;
        }
        default:
            break;
        }
        for (const auto& a : e.args)
            bind(*a, t);
    }

    Val eval(const Expr& e) const
    {
        switch (e.kind) {
        case Expr::Kind::Field: {
            const dbf::Field* f = e.field;
            if (f->Def().isNumeric())
                return f->IsNull() ? Val::null() : Val::ofNumber(f->AsFloat());
            return Val::ofText(f->Bytes());
        }
        case Expr::Kind::Literal:
            return Val::ofText(e.text);
        case Expr::Kind::Number: {
            Val v = Val::ofNumber(e.number);
            return v;
        }
        case Expr::Kind::Param: {
            const Param& p = m_params[e.paramIndex];
            return p.IsNull() ? Val::null() : Val::ofText(p.AsString());
        }
        case Expr::Kind::Cast: {
            const Val a = eval(*e.args[0]);
            QByteArray s = a.k == Val::K::Num ? numberText(a.num) : a.bytes().toByteArray();
            s.truncate(e.width);
            if (s.size() < e.width)
                s.append(e.width - s.size(), ' ');
            return Val::ofOwned(std::move(s));
        }
        default:
            return Val::null();
        }
    }

    static bool isNull(const Val& v)
    {
        return v.k == Val::K::Null || (v.k == Val::K::Text && trimRight(v.bytes()).isEmpty());
    }

    static bool compare(const Val& a, const Val& b, Expr::Op op)
    {
        if (a.k == Val::K::Null || b.k == Val::K::Null)
            return false;
        int c = 0;
        if (a.k == Val::K::Text && b.k == Val::K::Text) {
            const QByteArrayView x = trimRight(a.bytes());
            const QByteArrayView y = trimRight(b.bytes());
            if (op == Expr::Op::Eq)
                return x == y;
            if (op == Expr::Op::Ne)
                return x != y;
            c = paddedCompare(x, y);
        } else {
            double x = a.num;
            double y = b.num;
            bool ok = true;
            if (a.k == Val::K::Text)
                x = dbf::parseNumber(trimBoth(a.bytes()), &ok);
            if (ok && b.k == Val::K::Text)
                y = dbf::parseNumber(trimBoth(b.bytes()), &ok);
            if (!ok)
                return op == Expr::Op::Ne;
            c = x < y ? -1 : (x > y ? 1 : 0);
        }
        switch (op) {
        case Expr::Op::Eq:
            return c == 0;
        case Expr::Op::Ne:
            return c != 0;
        case Expr::Op::Lt:
            return c < 0;
        case Expr::Op::Le:
            return c <= 0;
        case Expr::Op::Gt:
            return c > 0;
        case Expr::Op::Ge:
            return c >= 0;
        }
        return false;
    }

    bool test(const Expr& e) const
    {
        switch (e.kind) {
        case Expr::Kind::Or:
            for (const auto& a : e.args)
                if (test(*a))
                    return true;
            return false;
        case Expr::Kind::And:
            for (const auto& a : e.args)
                if (!test(*a))
                    return false;
            return true;
        case Expr::Kind::Not:
            return !test(*e.args[0]);
        case Expr::Kind::Compare:
            return compare(eval(*e.args[0]), eval(*e.args[1]), e.op);
        case Expr::Kind::IsNull:
            return isNull(eval(*e.args[0])) != e.negated;
        case Expr::Kind::Like: {
            const Val v = eval(*e.args[0]);
            const Val p = eval(*e.args[1]);
            if (v.k == Val::K::Null || p.k == Val::K::Null)
                return false;
            const QByteArray num = v.k == Val::K::Num ? numberText(v.num) : QByteArray();
            const QByteArrayView s = v.k == Val::K::Num ? QByteArrayView(num) : trimRight(v.bytes());
            const QByteArray pnum = p.k == Val::K::Num ? numberText(p.num) : QByteArray();
            const QByteArrayView pat = p.k == Val::K::Num ? QByteArrayView(pnum) : trimRight(p.bytes());
            return likeMatch(s, pat) != e.negated;
        }
        default:
            return false;
        }
    }

    // A constant operand's bytes (literal or bound parameter), for index bounds.
    bool constant(const Expr& e, QByteArray* out) const
    {
        if (e.kind == Expr::Kind::Literal) {
            *out = trimRight(e.text).toByteArray();
            return true;
        }
        if (e.kind == Expr::Kind::Param && !m_params[e.paramIndex].IsNull()) {
            *out = trimRight(m_params[e.paramIndex].AsString()).toByteArray();
            return true;
        }
        return false;
    }

    const Statement& m_st;
    const QList<Param>& m_params;
};

// How a scan is narrowed: a tag and inclusive bounds over its leading fields,
// one pair per range (several when a field is one of a list of values).
struct Plan {
    QString tag;
    std::vector<std::pair<QList<QByteArray>, QList<QByteArray>>> ranges;
    bool nothing = false; // the condition can match no record
};

constexpr size_t kMaxRanges = 4096;

// "F = a OR F = b ..." over one character field: the field and its values.
bool equalityList(const Run& run, const Expr& e, int* field, std::vector<QByteArray>* values)
{
    if (e.kind != Expr::Kind::Or)
        return false;
    *field = -1;
    values->clear();
    for (const auto& term : e.args) {
        if (term->kind != Expr::Kind::Compare || term->op != Expr::Op::Eq)
            return false;
        const Expr* l = term->args[0].get();
        const Expr* r = term->args[1].get();
        if (l->kind != Expr::Kind::Field)
            std::swap(l, r);
        QByteArray value;
        if (l->kind != Expr::Kind::Field || l->field->Def().type != 'C' || !run.constant(*r, &value))
            return false;
        if (*field >= 0 && *field != l->field->Index())
            return false;
        *field = l->field->Index();
        if (value.size() <= l->field->Def().width)
            values->push_back(value);
    }
    std::sort(values->begin(), values->end());
    values->erase(std::unique(values->begin(), values->end()), values->end());
    return true;
}

Plan choosePlan(const Run& run, const Expr* where, dbf::Table& t, bool useTags)
{
    Plan plan;
    if (!where)
        return plan;
    std::vector<const Expr*> terms;
    if (where->kind == Expr::Kind::And)
        for (const auto& a : where->args)
            terms.push_back(a.get());
    else
        terms.push_back(where);

    std::map<int, std::vector<QByteArray>> eq; // one value, or a list from an OR chain
    std::map<int, QByteArray> lo;
    std::map<int, QByteArray> hi;
    for (const Expr* e : terms) {
        int listField = -1;
        std::vector<QByteArray> list;
        if (equalityList(run, *e, &listField, &list)) {
            if (list.empty()) {
                plan.nothing = true;
                return plan;
            }
            if (!eq.count(listField))
                eq[listField] = list;
            continue;
        }
        if (e->kind != Expr::Kind::Compare || e->op == Expr::Op::Ne)
            continue;
        const Expr* l = e->args[0].get();
        const Expr* r = e->args[1].get();
        Expr::Op op = e->op;
        if (l->kind != Expr::Kind::Field) {
            std::swap(l, r);
            switch (op) {
            case Expr::Op::Lt:
                op = Expr::Op::Gt;
                break;
            case Expr::Op::Le:
                op = Expr::Op::Ge;
                break;
            case Expr::Op::Gt:
                op = Expr::Op::Lt;
                break;
            case Expr::Op::Ge:
                op = Expr::Op::Le;
                break;
            default:
                break;
            }
        }
        QByteArray value;
        if (l->kind != Expr::Kind::Field || l->field->Def().type != 'C' || !run.constant(*r, &value))
            continue;
        const int f = l->field->Index();
        if (op == Expr::Op::Eq) {
            if (value.size() > l->field->Def().width || (eq.count(f) && eq[f].size() == 1 && eq[f].front() != value)) {
                plan.nothing = true;
                return plan;
            }
            eq[f] = {value};
        } else if (op == Expr::Op::Ge || op == Expr::Op::Gt) {
            if (!lo.count(f) || lo[f] < value)
                lo[f] = value;
        } else if (!hi.count(f) || value < hi[f]) {
            hi[f] = value;
        }
    }
    if (!useTags || (eq.empty() && lo.empty()))
        return plan;

    int best = 0;
    for (const dbf::IndexDef& def : t.IndexDefs()) {
        std::vector<std::pair<QList<QByteArray>, QList<QByteArray>>> ranges(1);
        int score = 0;
        for (const QString& p : def.expression.split(u'+')) {
            dbf::Field* f = t.FindField(p.trimmed());
            if (!f || f->Def().type != 'C')
                break;
            auto it = eq.find(f->Index());
            if (it != eq.end()) {
                if (ranges.size() * it->second.size() > kMaxRanges)
                    break;
                std::vector<std::pair<QList<QByteArray>, QList<QByteArray>>> wider;
                for (const auto& r : ranges)
                    for (const QByteArray& v : it->second)
                        wider.push_back({r.first + QList<QByteArray>{v}, r.second + QList<QByteArray>{v}});
                ranges.swap(wider);
                score += 2;
                continue;
            }
            if (lo.count(f->Index()) && hi.count(f->Index())) {
                for (auto& r : ranges) {
                    r.first << lo[f->Index()];
                    r.second << hi[f->Index()];
                }
                score += 1;
            }
            break;
        }
        if (score > best) {
            best = score;
            plan.tag = def.name;
            plan.ranges = ranges;
        }
    }
    return plan;
}

// Visits every record the condition lets through, in the order of the plan
// (each record once).
template <class Visit> void scan(const Run& run, const Expr* where, dbf::Table& t, const Plan& plan, Visit visit)
{
    if (plan.nothing)
        return;
    if (plan.tag.isEmpty()) {
        for (t.First(); !t.Eof(); t.Next())
            if (!where || run.test(*where))
                visit();
        return;
    }
    t.SetIndexName(plan.tag);
    QSet<quint32> seen;
    for (const auto& [low, high] : plan.ranges) {
        t.SetRange(low, high);
        for (t.First(); !t.Eof(); t.Next()) {
            if (plan.ranges.size() > 1) {
                if (seen.contains(t.RecNo()))
                    continue;
                seen.insert(t.RecNo());
            }
            if (!where || run.test(*where))
                visit();
        }
    }
}

// Opens the table; true when another handle of this process already held it
// open. Tags live only while a table is open, so only then does a tag outlast
// the statement: building one for a single statement costs about two scans.
bool openTable(dbf::Table& t, const QString& path)
{
    const QFileInfo fi(path);
    const bool held = dbf::isHeldOpen(fi.canonicalFilePath());
    t.SetDatabaseName(fi.absolutePath());
    t.SetTableName(fi.fileName());
    t.Open();
    return held;
}

void assign(const Run& run, dbf::Field& f, const Val& v, int pos)
{
    if (v.k == Val::K::Null) {
        f.Clear();
        return;
    }
    const dbf::FieldDef& d = f.Def();
    if (d.isNumeric()) {
        double x = v.num;
        if (v.k == Val::K::Text) {
            const QByteArrayView s = trimBoth(v.bytes());
            if (s.isEmpty()) {
                f.Clear();
                return;
            }
            bool ok = false;
            x = dbf::parseNumber(s, &ok);
            if (!ok)
                run.fail(pos, QStringLiteral("Field %1 takes a number").arg(d.name));
        }
        f.SetAsFloat(x);
        return;
    }
    if (v.k == Val::K::Num)
        f.SetAsString(numberText(v.num));
    else
        f.SetAsString(v.bytes());
}

Val owning(const Val& v)
{
    if (v.k != Val::K::Text || !v.owned.isNull())
        return v;
    return Val::ofOwned(v.text.toByteArray());
}

QList<quint32> matchingRecords(const Run& run, const Statement& st, dbf::Table& t, bool useTags, QString* usedTag)
{
    if (st.where)
        run.bind(*st.where, &t);
    const Plan plan = choosePlan(run, st.where.get(), t, useTags);
    *usedTag = plan.tag;
    QList<quint32> out;
    scan(run, st.where.get(), t, plan, [&] { out << t.RecNo(); });
    std::sort(out.begin(), out.end());
    if (!plan.tag.isEmpty())
        t.SetIndexName(QString());
    return out;
}

struct OutColumn {
    dbf::FieldDef def;
    const Expr* expr = nullptr; // Field or Cast
    bool count = false;
    bool countAll = false;
    qint64 counter = 0;
};

QString uniqueName(QString name, const std::vector<OutColumn>& cols)
{
    auto taken = [&](const QString& n) {
        return std::any_of(cols.begin(), cols.end(),
                           [&](const OutColumn& c) { return c.def.name.compare(n, Qt::CaseInsensitive) == 0; });
    };
    if (!taken(name))
        return name;
    for (int i = 1;; ++i) {
        const QString suffix = QStringLiteral("_%1").arg(i);
        const QString candidate = name.left(dbf::kMaxNameLength - suffix.size()) + suffix;
        if (!taken(candidate))
            return candidate;
    }
}

struct Row {
    quint32 recno = 0;
    QByteArray key;
    QByteArray record; // the flag byte, then the output fields
};

void writeResult(const QString& path, const QList<dbf::FieldDef>& defs, const std::vector<Row>& rows)
{
    dbf::Header h;
    h.fields = defs;
    h.recordCount = quint32(rows.size());
    h.lastUpdate = QDate::currentDate();
    h.languageDriver = 0x57;
    QByteArray bytes = dbf::buildHeader(h);
    qsizetype total = bytes.size() + 1;
    for (const Row& r : rows)
        total += r.record.size();
    bytes.reserve(total);
    for (const Row& r : rows)
        bytes.append(r.record);
    bytes.append(dbf::kEndOfFile);
    dbf::writeNewTable(path, bytes, false);
}

} // namespace

QString resolveTablePath(const Statement& st, const QString& folder)
{
    const QString name = st.table.quoted ? QFile::decodeName(st.table.name) : QString::fromLatin1(st.table.name);
    QString native = StoredPath::toNative(name);
    if (!StoredPath::isAbsolute(name)) {
        const QString base = folder.isEmpty() ? QDir::currentPath() : StoredPath::toNative(folder);
        native = StoredPath::withSlash(base) + native;
    }
    if (QFileInfo(native).suffix().isEmpty())
        native += QStringLiteral(".dbf");
    const QString resolved = StoredPath::resolve(native);
    if (!QFileInfo(resolved).isFile())
        throw SqlError(st.text, st.table.pos, QStringLiteral("Table %1 not found").arg(name));
    return resolved;
}

void runSelect(const Statement& st, const QString& folder, const QList<Param>& params, const QString& resultPath,
               QString* usedTag)
{
    usedTag->clear();
    const Run run(st, params);
    dbf::Table t;
    const bool useTags = openTable(t, resolveTablePath(st, folder));

    std::vector<OutColumn> cols;
    bool counting = false;
    if (st.star) {
        for (int i = 0; i < t.FieldCount(); ++i) {
            OutColumn c;
            c.def = t.Fields(i)->Def();
            cols.push_back(c);
        }
        // Expressions for star columns are made on the fly below.
    }
    std::vector<std::unique_ptr<Expr>> starExprs;
    if (st.star) {
        for (int i = 0; i < t.FieldCount(); ++i) {
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Kind::Field;
            e->field = t.Fields(i);
            cols[size_t(i)].expr = e.get();
            starExprs.push_back(std::move(e));
        }
    }
    for (const SelectItem& item : st.items) {
        OutColumn c;
        if (item.count) {
            counting = true;
            c.count = true;
            c.countAll = item.countAll;
            c.expr = item.expr.get();
            if (c.expr)
                run.bind(*c.expr, &t);
            c.def.name = QStringLiteral("COUNT");
            c.def.type = 'N';
            c.def.width = 11;
        } else {
            run.bind(*item.expr, &t);
            c.expr = item.expr.get();
            if (c.expr->kind == Expr::Kind::Field) {
                c.def = c.expr->field->Def();
            } else {
                c.def.type = 'C';
                c.def.width = c.expr->width;
                const Expr& inner = *c.expr->args[0];
                c.def.name = inner.kind == Expr::Kind::Field ? inner.field->Def().name : QStringLiteral("CAST");
            }
        }
        if (!item.alias.isEmpty()) {
            const QString alias = QString::fromLatin1(item.alias);
            if (!dbf::isValidFieldName(alias))
                run.fail(item.pos, QStringLiteral("Column name %1 is not a valid field name").arg(alias));
            c.def.name = alias;
        }
        c.def.name = uniqueName(c.def.name, cols);
        cols.push_back(c);
    }
    if (counting && std::any_of(cols.begin(), cols.end(), [](const OutColumn& c) { return !c.count; }))
        run.fail(st.items.front().pos, QStringLiteral("COUNT cannot stand beside fields (there is no GROUP BY)"));

    QList<dbf::Field*> order;
    for (const NamePos& o : st.orderBy)
        order << run.field(t, o);

    QList<dbf::FieldDef> defs;
    for (const OutColumn& c : cols)
        defs << c.def;
    int recordLength = 0;
    QString why;
    if (defs.size() > dbf::kMaxFieldCount || !dbf::layoutFields(defs, &recordLength, &why))
        run.fail(-1, why.isEmpty() ? QStringLiteral("Too many columns") : why);

    if (st.where)
        run.bind(*st.where, &t);
    const Plan plan = choosePlan(run, st.where.get(), t, useTags);
    *usedTag = plan.tag;
    std::vector<Row> rows;
    if (counting) {
        scan(run, st.where.get(), t, plan, [&] {
            for (OutColumn& c : cols)
                if (c.countAll || !Run::isNull(run.eval(*c.expr)))
                    ++c.counter;
        });
        Row r;
        r.record = QByteArray(recordLength, ' ');
        for (int i = 0; i < int(cols.size()); ++i)
            dbf::formatNumber(double(cols[size_t(i)].counter), defs[i].width, 0, r.record.data() + defs[i].offset);
        rows.push_back(std::move(r));
        writeResult(resultPath, defs, rows);
        return;
    }

    scan(run, st.where.get(), t, plan, [&] {
        Row r;
        r.recno = t.RecNo();
        r.record = QByteArray(recordLength, ' ');
        for (int i = 0; i < int(cols.size()); ++i) {
            const Expr& e = *cols[size_t(i)].expr;
            char* out = r.record.data() + defs[i].offset;
            if (e.kind == Expr::Kind::Field)
                dbf::storeBytes(e.field->Bytes(), out, defs[i].width);
            else
                dbf::storeBytes(run.eval(e).bytes(), out, defs[i].width);
        }
        for (dbf::Field* f : order) {
            const dbf::FieldDef& d = f->Def();
            if (d.isNumeric()) {
                char k[9] = {};
                if (!f->IsNull()) {
                    k[0] = 1;
                    dbf::encodeNumberKey(f->AsFloat(), k + 1);
                }
                r.key.append(k, 9);
            } else {
                const qsizetype at = r.key.size();
                r.key.resize(at + d.width);
                dbf::storeBytes(f->Bytes(), r.key.data() + at, d.width);
            }
        }
        rows.push_back(std::move(r));
    });
    if (!plan.tag.isEmpty())
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.recno < b.recno; });
    if (!order.isEmpty())
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    if (st.distinct) {
        QSet<QByteArray> seen;
        std::vector<Row> kept;
        for (Row& r : rows)
            if (!seen.contains(r.record)) {
                seen.insert(r.record);
                kept.push_back(std::move(r));
            }
        rows.swap(kept);
    }
    writeResult(resultPath, defs, rows);
}

qint64 runCommand(const Statement& st, const QString& folder, const QList<Param>& params, QString* usedTag)
{
    usedTag->clear();
    const Run run(st, params);
    const QString path = resolveTablePath(st, folder);

    if (st.kind == Statement::Kind::Alter) {
        const dbf::Header h = dbf::readHeader(path);
        QList<dbf::RestructField> fields;
        for (int i = 0; i < h.fields.size(); ++i)
            fields << dbf::RestructField{h.fields[i], i};
        auto find = [&](const QByteArray& name) {
            for (int i = 0; i < fields.size(); ++i)
                if (fields[i].def.name.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        for (const AlterAction& a : st.actions) {
            const QString name = QString::fromLatin1(a.field.name);
            const int at = find(a.field.name);
            if (!a.add) {
                if (at < 0)
                    run.fail(a.field.pos, QStringLiteral("Field %1 not found").arg(name));
                fields.removeAt(at);
                continue;
            }
            if (at >= 0)
                run.fail(a.field.pos, QStringLiteral("Field %1 already exists").arg(name));
            if (!dbf::isValidFieldName(name))
                run.fail(a.field.pos, QStringLiteral("%1 is not a valid field name").arg(name));
            dbf::RestructField f;
            f.def.name = name.toUpper();
            f.def.type = a.type;
            f.def.width = a.width;
            f.def.decimals = a.decimals;
            fields << f;
        }
        if (fields.size() > dbf::kMaxFieldCount)
            run.fail(-1, QStringLiteral("A table has at most %1 fields").arg(dbf::kMaxFieldCount));
        if (fields.isEmpty())
            run.fail(-1, QStringLiteral("A table needs at least one field"));
        dbf::restructureTable(path, fields);
        return 0;
    }

    dbf::Table t;
    const bool useTags = openTable(t, path);
    qint64 affected = 0;
    switch (st.kind) {
    case Statement::Kind::Insert: {
        std::vector<dbf::Field*> targets;
        if (st.columns.empty()) {
            if (int(st.values.size()) > t.FieldCount())
                run.fail(st.values.back()->pos, QStringLiteral("More values than fields"));
            for (size_t i = 0; i < st.values.size(); ++i)
                targets.push_back(t.Fields(int(i)));
        } else {
            for (const NamePos& c : st.columns)
                targets.push_back(run.field(t, c));
        }
        std::vector<Val> values;
        for (const auto& v : st.values) {
            run.bind(*v, nullptr);
            values.push_back(run.eval(*v));
        }
        t.Append();
        try {
            for (size_t i = 0; i < targets.size(); ++i)
                assign(run, *targets[i], values[i], st.values[i]->pos);
            t.Post();
        } catch (...) {
            t.Cancel();
            throw;
        }
        affected = 1;
        break;
    }
    case Statement::Kind::Delete:
        for (quint32 r : matchingRecords(run, st, t, useTags, usedTag)) {
            if (!t.GotoBookmark(dbf::Bookmark{r}))
                continue;
            t.Delete();
            ++affected;
        }
        break;
    case Statement::Kind::Update: {
        std::vector<dbf::Field*> targets;
        for (const Assignment& a : st.set) {
            targets.push_back(run.field(t, a.field));
            run.bind(*a.value, &t);
        }
        for (quint32 r : matchingRecords(run, st, t, useTags, usedTag)) {
            if (!t.GotoBookmark(dbf::Bookmark{r}))
                continue;
            std::vector<Val> values;
            for (const Assignment& a : st.set)
                values.push_back(owning(run.eval(*a.value)));
            t.Edit();
            try {
                for (size_t i = 0; i < targets.size(); ++i)
                    assign(run, *targets[i], values[i], st.set[i].value->pos);
                t.Post();
            } catch (...) {
                t.Cancel();
                throw;
            }
            ++affected;
        }
        break;
    }
    default:
        break;
    }
    return affected;
}

} // namespace sql

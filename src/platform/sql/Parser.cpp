// Tokenizer and recursive-descent parser of the local-SQL statements.
//
// Tokens: names (letters, digits, '_'), numbers, 'literals' ('' is one
// apostrophe; any byte else stands for itself), numbers with an optional
// leading '-', "quoted names" ("" is one
// double quote), :parameters, and the signs ( ) , ; . * = <> != < <= > >=.
// Keywords are names compared without regard to ASCII letter case. Line ends
// count as blanks.

#include "platform/sql/SqlError.h"
#include "platform/sql/Statement.h"

#include <QString>

namespace sql {

namespace {

// Lexer produces these in one pass and Parser then reads them by index. For Literal and
// QuotedName, text holds the content with the quotes removed and doubled quotes undone; for Param
// it holds the name without the colon. A quoted name keeps its own type, so it can never match a
// keyword. pos is the byte offset of the token's first character in the statement and is what
// error positions are built from.
struct Token {
    enum class Type { Name, Number, Literal, QuotedName, Param, Sign, End };
    Type type = Type::End;
    QByteArray text;
    int pos = 0;
};

// Plain ASCII ranges, independent of the locale. A byte above 0x7F is not part of a name, so a
// name containing one has to be written in double quotes.
bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

class Lexer {
public:
    explicit Lexer(const QByteArray& text) : m_text(text) {}

    // Each turn skips blanks and adds one token. The list always ends with an End token, even for
    // empty text, and Parser::peek and take depend on that last element being there.
    std::vector<Token> run()
    {
        std::vector<Token> out;
        const int n = int(m_text.size());
        int i = 0;
        while (true) {
            while (i < n && (m_text[i] == ' ' || m_text[i] == '\t' || m_text[i] == '\r' || m_text[i] == '\n'))
                ++i;
            Token t;
            t.pos = i;
            if (i >= n) {
                out.push_back(t);
                return out;
            }
            const char c = m_text[i];
            if (isNameStart(c)) {
                int j = i;
                while (j < n && isNameChar(m_text[j]))
                    ++j;
                t.type = Token::Type::Name;
                t.text = m_text.mid(i, j - i);
                i = j;
            } else if (isDigit(c) || (c == '-' && i + 1 < n && isDigit(m_text[i + 1]))) {
                int j = i + 1;
                while (j < n && isDigit(m_text[j]))
                    ++j;
                // The point is taken only with a digit after it. "1.5" is one Number, but "1."
                // gives Number "1" and then the sign ".".
                if (j + 1 < n && m_text[j] == '.' && isDigit(m_text[j + 1])) {
                    ++j;
                    while (j < n && isDigit(m_text[j]))
                        ++j;
                }
                t.type = Token::Type::Number;
                t.text = m_text.mid(i, j - i);
                i = j;
            } else if (c == '\'' || c == '"') {
                t.type = c == '\'' ? Token::Type::Literal : Token::Type::QuotedName;
                int j = i + 1;
                int from = j; // the run of bytes not yet taken
                while (true) {
                    if (j >= n)
                        throw SqlError(m_text, i,
                                       c == '\'' ? QStringLiteral("Unterminated literal")
                                                 : QStringLiteral("Unterminated quoted name"));
                    if (m_text[j] == c) {
                        // Bytes are copied a run at a time. For 'O''Neil' the first run gives O,
                        // the doubled quote adds one apostrophe and moves from past both quotes,
                        // and the second run adds Neil, which makes O'Neil.
                        t.text += QByteArrayView(m_text).sliced(from, j - from);
                        if (j + 1 < n && m_text[j + 1] == c) {
                            t.text += c;
                            j += 2;
                            from = j;
                            continue;
                        }
                        ++j;
                        break;
                    }
                    ++j;
                }
                i = j;
            } else if (c == ':' && i + 1 < n && isNameStart(m_text[i + 1])) {
                int j = i + 1;
                while (j < n && isNameChar(m_text[j]))
                    ++j;
                t.type = Token::Type::Param;
                t.text = m_text.mid(i + 1, j - i - 1);
                i = j;
            } else {
                t.type = Token::Type::Sign;
                const char d = i + 1 < n ? m_text[i + 1] : '\0';
                // Two-character signs are tried before single ones, otherwise "<=" would split
                // into "<" and "=". "!=" is stored as "<>", so the parser has just one spelling of
                // "not equal" to test.
                if ((c == '<' && (d == '>' || d == '=')) || (c == '!' && d == '=') || (c == '>' && d == '=')) {
                    t.text = c == '!' ? QByteArray("<>") : m_text.mid(i, 2);
                    i += 2;
                } else if (QByteArrayView("(),;.*=<>").contains(c)) {
                    t.text = QByteArray(1, c);
                    ++i;
                } else {
                    throw SqlError(m_text, i,
                                   QStringLiteral("Unexpected character 0x%1").arg(quint8(c), 2, 16, QLatin1Char('0')));
                }
            }
            out.push_back(t);
        }
    }

private:
    const QByteArray& m_text;
};

// Recursive descent over the token list, with m_at as the only cursor. Methods that recognise
// something move the cursor past it; on a mismatch they either leave it in place and return false
// or throw SqlError. No path ever moves the cursor back, so every choice is made by looking ahead
// with peek. The clause methods fill the Statement through m_st, while the expression methods
// return nodes owned by their caller.
class Parser {
public:
    // Keeps a reference to text, which must outlive the parser because fail() quotes it.
    explicit Parser(const QByteArray& text) : m_text(text), m_tokens(Lexer(text).run())
    {
        // The ")" that closes each "(", found in one pass; -1 when none does.
        m_close.assign(m_tokens.size(), -1);
        std::vector<size_t> open;
        for (size_t i = 0; i < m_tokens.size(); ++i) {
            // Only Sign tokens count, so a bracket inside a literal or a quoted name does not
            // disturb the pairing.
            const Token& t = m_tokens[i];
            if (t.type != Token::Type::Sign)
                continue;
            if (t.text == "(") {
                open.push_back(i);
            } else if (t.text == ")" && !open.empty()) {
                m_close[open.back()] = int(i);
                open.pop_back();
            }
        }
    }

    // Meant for one call per Parser, since the cursor is not reset. m_st borrows the object that
    // st owns and is set before any clause method runs, because all of them write through it.
    std::shared_ptr<Statement> run()
    {
        auto st = std::make_shared<Statement>();
        st->text = m_text;
        m_st = st.get();
        if (keyword("SELECT"))
            select();
        else if (keyword("UPDATE"))
            update();
        else if (keyword("DELETE"))
            remove();
        else if (keyword("INSERT"))
            insert();
        else if (keyword("ALTER"))
            alter();
        else
            fail(QStringLiteral("SELECT, UPDATE, DELETE, INSERT or ALTER TABLE expected"));
        // One closing semicolon is optional. Anything after it, even a second semicolon, is an
        // error, so a text holds exactly one statement.
        sign(";");
        if (peek().type != Token::Type::End)
            fail(QStringLiteral("End of statement expected"));
        return st;
    }

private:
    const Token& peek(int ahead = 0) const
    {
        // Looking past the end yields the End token, so callers may look ahead by any amount
        // without checking the length.
        const size_t i = std::min(m_at + size_t(ahead), m_tokens.size() - 1);
        return m_tokens[i];
    }
    // Returns a copy and never moves beyond the End token, so m_at stays a valid index into
    // m_tokens and m_close.
    Token take()
    {
        Token t = peek();
        if (m_at < m_tokens.size() - 1)
            ++m_at;
        return t;
    }
    // Reports at the token under the cursor, so call it before taking the offending token. It is
    // noreturn, which lets predicate() and operand() end with it instead of a return value.
    [[noreturn]] void fail(const QString& message) const { throw SqlError(m_text, peek().pos, message); }

    static bool isKeyword(const Token& t, const char* word)
    {
        return t.type == Token::Type::Name && t.text.compare(word, Qt::CaseInsensitive) == 0;
    }
    // Consumes the word only when it matches, so alternatives can be tried one after another. Use
    // isKeyword(peek(), ...) to test without consuming.
    bool keyword(const char* word)
    {
        if (!isKeyword(peek(), word))
            return false;
        take();
        return true;
    }
    void expectKeyword(const char* word)
    {
        if (!keyword(word))
            fail(QStringLiteral("%1 expected").arg(QLatin1String(word)));
    }
    bool sign(const char* s)
    {
        if (peek().type != Token::Type::Sign || peek().text != s)
            return false;
        take();
        return true;
    }
    void expectSign(const char* s)
    {
        if (!sign(s))
            fail(QStringLiteral("\"%1\" expected").arg(QLatin1String(s)));
    }

    // A field name: a plain name or a "quoted name".
    NamePos fieldName()
    {
        const Token& t = peek();
        if (t.type != Token::Type::Name && t.type != Token::Type::QuotedName)
            fail(QStringLiteral("Field name expected"));
        Token n = take();
        return {n.text, n.pos};
    }

    // Both bounds are inclusive. The text must convert to an int as a whole, so "10.5" and a
    // number too large for int fail just like one out of range, with the cursor still on the
    // number.
    int integer(int low, int high, const char* what)
    {
        const Token& t = peek();
        bool ok = false;
        const int v = t.type == Token::Type::Number ? t.text.toInt(&ok) : 0;
        if (!ok || v < low || v > high)
            fail(QStringLiteral("%1 from %2 to %3 expected").arg(QLatin1String(what)).arg(low).arg(high));
        take();
        return v;
    }

    // Either kind of quote marks the name as quoted and takes it whole, which is how a path with
    // separators or blanks can be given. An unquoted name may carry one extension: T.DBF arrives
    // as three tokens and is joined again.
    void table()
    {
        const Token& t = peek();
        TableRef ref;
        ref.pos = t.pos;
        if (t.type == Token::Type::Literal || t.type == Token::Type::QuotedName) {
            ref.name = take().text;
            ref.quoted = true;
            if (ref.name.isEmpty())
                throw SqlError(m_text, ref.pos, QStringLiteral("Empty table name"));
        } else if (t.type == Token::Type::Name) {
            ref.name = take().text;
            if (sign(".")) {
                if (peek().type != Token::Type::Name)
                    fail(QStringLiteral("File extension expected"));
                ref.name += '.' + take().text;
            }
        } else {
            fail(QStringLiteral("Table name expected"));
        }
        m_st->table = ref;
    }

    void select()
    {
        m_st->kind = Statement::Kind::Select;
        m_st->distinct = keyword("DISTINCT");
        if (sign("*")) {
            m_st->star = true;
        } else {
            do {
                SelectItem item;
                item.pos = peek().pos;
                // COUNT is a function only when "(" follows; otherwise it is read as an ordinary
                // field name.
                if (isKeyword(peek(), "COUNT") && peek(1).type == Token::Type::Sign && peek(1).text == "(") {
                    take();
                    take();
                    item.count = true;
                    if (sign("*"))
                        item.countAll = true;
                    else
                        item.expr = operand(0);
                    expectSign(")");
                } else {
                    item.expr = operand(0);
                    // Literals, numbers, parameters and NULL are refused as result columns. The
                    // error uses item.pos because operand() has already moved the cursor past the
                    // item.
                    if (item.expr->kind != Expr::Kind::Field && item.expr->kind != Expr::Kind::Cast)
                        throw SqlError(m_text, item.pos, QStringLiteral("Field, CAST or COUNT expected"));
                }
                const bool as = keyword("AS");
                // The alias may follow without AS, so FROM has to be excluded, or "SELECT NAME
                // FROM T" would take FROM as the alias of NAME. After an explicit AS the next name
                // is taken whatever it is.
                if (as || (peek().type == Token::Type::Name && !isKeyword(peek(), "FROM")) ||
                    peek().type == Token::Type::QuotedName)
                    item.alias = fieldName().name;
                m_st->items.push_back(std::move(item));
            } while (sign(","));
        }
        expectKeyword("FROM");
        table();
        if (keyword("WHERE"))
            m_st->where = condition(0);
        if (keyword("ORDER")) {
            expectKeyword("BY");
            do {
                m_st->orderBy.push_back(fieldName());
                // Refused by name, so the message says what is wrong instead of "End of statement
                // expected" from run().
                if (isKeyword(peek(), "DESC"))
                    fail(QStringLiteral("Descending order is not supported"));
                keyword("ASC");
            } while (sign(","));
        }
    }

    void update()
    {
        m_st->kind = Statement::Kind::Update;
        table();
        expectKeyword("SET");
        do {
            Assignment a;
            a.field = fieldName();
            expectSign("=");
            a.value = operand(0);
            m_st->set.push_back(std::move(a));
        } while (sign(","));
        // Without WHERE the condition pointer is left as it was created, here as in SELECT and
        // DELETE.
        if (keyword("WHERE"))
            m_st->where = condition(0);
    }

    void remove()
    {
        m_st->kind = Statement::Kind::Delete;
        expectKeyword("FROM");
        table();
        if (keyword("WHERE"))
            m_st->where = condition(0);
    }

    void insert()
    {
        m_st->kind = Statement::Kind::Insert;
        expectKeyword("INTO");
        table();
        if (sign("(")) {
            do
                m_st->columns.push_back(fieldName());
            while (sign(","));
            expectSign(")");
        }
        expectKeyword("VALUES");
        expectSign("(");
        do {
            auto v = operand(0);
            // An INSERT has no source record, so a bare field name cannot supply a value. The
            // check follows operand(), hence the position comes from the node.
            if (v->kind == Expr::Kind::Field)
                throw SqlError(m_text, v->pos, QStringLiteral("A value expected"));
            m_st->values.push_back(std::move(v));
        } while (sign(","));
        expectSign(")");
        // Counts are compared only when a column list was written. Without one, the number of
        // values is not checked here against the table.
        if (!m_st->columns.empty() && m_st->columns.size() != m_st->values.size())
            fail(QStringLiteral("%1 columns but %2 values").arg(m_st->columns.size()).arg(m_st->values.size()));
    }

    void alter()
    {
        m_st->kind = Statement::Kind::Alter;
        expectKeyword("TABLE");
        table();
        do {
            AlterAction a;
            if (keyword("ADD")) {
                a.add = true;
                a.field = fieldName();
                if (keyword("CHAR") || keyword("CHARACTER") || keyword("VARCHAR")) {
                    a.type = 'C';
                    expectSign("(");
                    a.width = integer(1, 254, "A width");
                    expectSign(")");
                } else if (keyword("NUMERIC") || keyword("DECIMAL")) {
                    a.type = 'N';
                    expectSign("(");
                    a.width = integer(1, 20, "A width");
                    if (sign(","))
                        a.decimals = integer(0, 18, "Decimals");
                    expectSign(")");
                    // Two positions of the width are kept back when there are decimals:
                    // NUMERIC(10,8) passes and NUMERIC(10,9) fails. The test for decimals above 0
                    // lets NUMERIC(1) through, where width - 2 is -1.
                    if (a.decimals > 0 && a.decimals > a.width - 2)
                        fail(QStringLiteral("Too many decimals for the width"));
                } else {
                    fail(QStringLiteral("CHAR(n) or NUMERIC(w,d) expected"));
                }
            } else if (keyword("DROP")) {
                a.field = fieldName();
            } else {
                fail(QStringLiteral("ADD or DROP expected"));
            }
            m_st->actions.push_back(std::move(a));
        } while (sign(","));
    }

    std::unique_ptr<Expr> node(Expr::Kind kind, int pos)
    {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->pos = pos;
        return e;
    }

    // Depth grows by one for each "(" and each CAST, so the limit bounds the recursion and with it
    // the stack used by deeply bracketed input. Long AND, OR and NOT chains are handled by loops
    // and add no depth.
    void enter(int depth) const
    {
        if (depth > kMaxDepth)
            fail(QStringLiteral("Expression nested too deeply"));
    }

    // OR of ANDs; a chain is one node with every term as an argument.
    std::unique_ptr<Expr> condition(int depth)
    {
        enter(depth);
        auto first = conjunction(depth);
        if (!isKeyword(peek(), "OR"))
            return first;
        auto any = node(Expr::Kind::Or, first->pos);
        any->args.push_back(std::move(first));
        while (keyword("OR"))
            any->args.push_back(conjunction(depth));
        return any;
    }

    std::unique_ptr<Expr> conjunction(int depth)
    {
        auto first = negation(depth);
        if (!isKeyword(peek(), "AND"))
            return first;
        auto all = node(Expr::Kind::And, first->pos);
        all->args.push_back(std::move(first));
        while (keyword("AND"))
            all->args.push_back(negation(depth));
        return all;
    }

    std::unique_ptr<Expr> negation(int depth)
    {
        const int pos = peek().pos;
        int nots = 0;
        // Repeated NOTs are counted rather than nested: an even number cancels out, an odd number
        // leaves one Not node placed at the first NOT.
        while (keyword("NOT"))
            ++nots;
        auto e = predicate(depth);
        if (nots % 2 == 1) {
            auto n = node(Expr::Kind::Not, pos);
            n->args.push_back(std::move(e));
            return n;
        }
        return e;
    }

    // True when the "(" at the cursor opens a value: what follows its ")" is a
    // comparison, IS, LIKE or NOT LIKE, as in "(NAME) = 'x'".
    bool parenthesisedValue() const
    {
        const Token& t = peek();
        if (t.type != Token::Type::Sign || t.text != "(" || m_close[m_at] < 0)
            return false;
        // Distance from the cursor to the token after the closing bracket. In "(NAME) = 'x'" with
        // the cursor at 0, the ")" is at 2, so after is 3 and peek finds "=". Using m_close makes
        // this a single lookup instead of a rescan at every nesting level.
        const int after = m_close[m_at] - int(m_at) + 1;
        const Token& next = peek(after);
        if (next.type == Token::Type::Sign)
            return next.text == "=" || next.text == "<>" || next.text == "<" || next.text == "<=" || next.text == ">" ||
                   next.text == ">=";
        return isKeyword(next, "IS") || isKeyword(next, "LIKE") ||
               (isKeyword(next, "NOT") && isKeyword(peek(after + 1), "LIKE"));
    }

    // An opening bracket can start a nested condition or a bracketed value, and this must be
    // settled before it is consumed. "(A = 'x')" has no comparison after its ")" and recurses into
    // condition(); "(A) = 'x'" goes to operand().
    std::unique_ptr<Expr> predicate(int depth)
    {
        if (!parenthesisedValue() && sign("(")) {
            auto inner = condition(depth + 1);
            expectSign(")");
            return inner;
        }
        auto left = operand(depth);
        // Taken after the left operand, so a Compare node points at its operator, while IsNull and
        // Like nodes point at their left operand.
        const int pos = peek().pos;
        if (keyword("IS")) {
            auto e = node(Expr::Kind::IsNull, left->pos);
            e->negated = keyword("NOT");
            expectKeyword("NULL");
            e->args.push_back(std::move(left));
            return e;
        }
        bool negated = false;
        // Both words are checked before NOT is consumed, so a NOT followed by something else is
        // reported at the NOT itself.
        if (isKeyword(peek(), "NOT") && isKeyword(peek(1), "LIKE")) {
            take();
            negated = true;
        }
        if (keyword("LIKE")) {
            auto e = node(Expr::Kind::Like, left->pos);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(operand(depth));
            return e;
        }
        static const struct {
            const char* sign;
            Expr::Op op;
        } ops[] = {{"=", Expr::Op::Eq},  {"<>", Expr::Op::Ne}, {"<", Expr::Op::Lt},
                   {"<=", Expr::Op::Le}, {">", Expr::Op::Gt},  {">=", Expr::Op::Ge}};
        // The order of the table does not matter, since sign() compares whole tokens and "<" does
        // not match "<=".
        for (const auto& o : ops) {
            if (sign(o.sign)) {
                auto e = node(Expr::Kind::Compare, pos);
                e->op = o.op;
                e->args.push_back(std::move(left));
                e->args.push_back(operand(depth));
                return e;
            }
        }
        fail(QStringLiteral("Comparison, IS [NOT] NULL or [NOT] LIKE expected"));
    }

    // Reads one value: literal, number, parameter, field, NULL or CAST, possibly in brackets.
    // There is no arithmetic. Brackets leave no node behind, so "((A))" gives the same Field node
    // as "A", placed at the name.
    std::unique_ptr<Expr> operand(int depth)
    {
        enter(depth);
        const Token& t = peek();
        const int pos = t.pos;
        switch (t.type) {
        case Token::Type::Literal: {
            auto e = node(Expr::Kind::Literal, pos);
            e->text = take().text;
            return e;
        }
        case Token::Type::Number: {
            auto e = node(Expr::Kind::Number, pos);
            // The written text is kept beside the double, so "007" and "7" have equal numbers but
            // different texts.
            e->text = take().text;
            e->number = e->text.toDouble();
            return e;
        }
        case Token::Type::Param: {
            auto e = node(Expr::Kind::Param, pos);
            e->text = take().text;
            // Each parameter is listed once, in order of first appearance and with its first
            // spelling. The node keeps its own spelling: ":ID" followed by ":id" lists only ID,
            // yet the second node says id, so names must be matched without regard to letter case.
            bool known = false;
            for (const QByteArray& p : m_st->params)
                known = known || p.compare(e->text, Qt::CaseInsensitive) == 0;
            if (!known)
                m_st->params << e->text;
            return e;
        }
        case Token::Type::QuotedName: {
            auto e = node(Expr::Kind::Field, pos);
            e->text = take().text;
            return e;
        }
        case Token::Type::Name: {
            // t stays valid after the cursor moves, because it refers to an element of m_tokens,
            // which is not changed after construction.
            if (keyword("NULL"))
                return node(Expr::Kind::Null, pos);
            if (isKeyword(t, "CAST") && peek(1).type == Token::Type::Sign && peek(1).text == "(") {
                take();
                take();
                auto e = node(Expr::Kind::Cast, pos);
                e->args.push_back(operand(depth + 1));
                expectKeyword("AS");
                if (!keyword("CHAR") && !keyword("CHARACTER") && !keyword("VARCHAR"))
                    fail(QStringLiteral("CHAR(n) expected"));
                expectSign("(");
                e->width = integer(1, 254, "A width");
                expectSign(")");
                expectSign(")");
                return e;
            }
            // These words are refused as unquoted fields so that a missing operand is reported
            // where it is missing: in "SELECT FROM T" the error falls on FROM. A field with such a
            // name can still be used in double quotes.
            static const char* const reserved[] = {"AND", "OR",     "NOT",  "FROM", "WHERE", "ORDER",
                                                   "SET", "VALUES", "LIKE", "IS",   "SELECT"};
            for (const char* r : reserved)
                if (isKeyword(t, r))
                    fail(QStringLiteral("Field or value expected"));
            auto e = node(Expr::Kind::Field, pos);
            e->text = take().text;
            return e;
        }
        case Token::Type::Sign:
            if (t.text == "(") {
                take();
                auto inner = operand(depth + 1);
                expectSign(")");
                return inner;
            }
            break;
        case Token::Type::End:
            break;
        }
        fail(QStringLiteral("Field or value expected"));
    }

    const QByteArray& m_text;
    std::vector<Token> m_tokens;
    std::vector<int> m_close; // per token: the index of the ")" closing a "("
    // Index of the next token to read; always below m_tokens.size().
    size_t m_at = 0;
    Statement* m_st = nullptr;
};

} // namespace

// The returned Statement has its own copy of the text and remains usable after the parser is gone.
// All syntax errors leave as SqlError; a null pointer is never returned.
std::shared_ptr<Statement> parseStatement(const QByteArray& text)
{
    return Parser(text).run();
}

QString SqlError::Text() const
{
    // A negative position means the error belongs to no place in the statement, so the message
    // stands alone.
    if (m_position < 0)
        return m_message;
    int line = 1;
    int column = 1;
    for (int i = 0; i < m_position && i < m_statement.size(); ++i) {
        if (m_statement[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return QStringLiteral("%1 (line %2, column %3)").arg(m_message).arg(line).arg(column);
}

} // namespace sql

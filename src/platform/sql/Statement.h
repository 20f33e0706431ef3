#pragma once
// The parsed form of a statement, and the parser that makes it.
//
// May call: nothing but Qt Core. The parser never recurses on AND/OR chains
// (a chain of any length is a flat list) and refuses nesting deeper than
// kMaxDepth parentheses, so no statement text can exhaust the stack.

#include <QByteArray>
#include <QList>

#include <memory>
#include <vector>

namespace dbf {
class Field;
}

namespace sql {

constexpr int kMaxDepth = 200;

struct Expr {
    enum class Kind { Or, And, Not, Compare, IsNull, Like, Field, Literal, Number, Param, Null, Cast };
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

    Kind kind = Kind::Null;
    int pos = 0;
    Op op = Op::Eq;
    bool negated = false; // IS NOT NULL, NOT LIKE
    QByteArray text;      // field name, literal bytes, number text, parameter name
    double number = 0;
    int width = 0; // CAST ... AS CHAR(width)
    std::vector<std::unique_ptr<Expr>> args;

    // Bound by the executor for one run.
    mutable dbf::Field* field = nullptr;
    mutable int paramIndex = -1;
};

struct TableRef {
    QByteArray name; // as written, quotes removed
    bool quoted = false;
    int pos = 0;
};

struct SelectItem {
    std::unique_ptr<Expr> expr; // Field or Cast; null for count
    bool count = false;
    bool countAll = false; // count(*)
    QByteArray alias;
    int pos = 0;
};

struct NamePos {
    QByteArray name;
    int pos = 0;
};

struct Assignment {
    NamePos field;
    std::unique_ptr<Expr> value;
};

struct AlterAction {
    bool add = false;
    NamePos field;
    char type = 'C';
    int width = 0;
    int decimals = 0;
};

struct Statement {
    enum class Kind { Select, Update, Delete, Insert, Alter };
    Kind kind = Kind::Select;
    QByteArray text;
    TableRef table;

    // SELECT
    bool distinct = false;
    bool star = false;
    std::vector<SelectItem> items;
    std::vector<NamePos> orderBy;
    // SELECT, UPDATE, DELETE
    std::unique_ptr<Expr> where;
    // UPDATE
    std::vector<Assignment> set;
    // INSERT
    std::vector<NamePos> columns; // empty: every field in order
    std::vector<std::unique_ptr<Expr>> values;
    // ALTER TABLE
    std::vector<AlterAction> actions;

    // Parameter names in order of first use (without ':').
    QList<QByteArray> params;
};

// Throws SqlError naming the position of the first problem.
std::shared_ptr<Statement> parseStatement(const QByteArray& text);

} // namespace sql

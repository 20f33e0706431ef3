#pragma once
// Filter expressions over the raw bytes of a record.
//
// Grammar (keywords and field names in any letter case, free whitespace):
//   expr    := term { OR term }
//   term    := factor { AND factor }
//   factor  := '(' expr ')' | field op value
//   op      := '=' | '<>'
//   value   := 'text' | NULL | number
// A text constant holds raw bytes; '' inside it is one apostrophe. Comparisons
// ignore trailing blanks on both sides and are byte-exact (case-folded through
// the 866 code page when case-insensitive). A blank field equals '' and NULL.
// A trailing '*' means "begins with" when the constant has at least two
// characters ('*' alone is a literal star). A number compared with a numeric
// field compares by value.

#include "platform/dbf/DbfFormat.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace dbf {

class Filter {
public:
    // Throws DbfError(Syntax or NotFound) naming the text.
    static std::unique_ptr<Filter> parse(QByteArrayView text, const Header& header, bool caseInsensitive);

    bool matches(const char* record) const { return eval(m_root, record); }

    // Byte-to-byte lower-case table used when case-insensitive (866 and ASCII letters).
    static const unsigned char* foldTable();

private:
    struct Node {
        enum Kind { And, Or, Compare } kind = Compare;
        int left = -1;
        int right = -1;
        // Compare
        int offset = 0;
        int width = 0;
        bool numericField = false;
        bool notEqual = false;
        bool prefix = false;
        bool numberValue = false;
        double number = 0.0;
        QByteArray value; // trailing blanks removed, folded when case-insensitive
    };
    friend class FilterParser;

    bool eval(int node, const char* record) const;
    bool compare(const Node& n, const char* record) const;

    std::vector<Node> m_nodes;
    int m_root = 0;
    bool m_fold = false;
};

// Byte comparison of a and b through the fold table (equal lengths compared).
bool equalFolded(QByteArrayView a, QByteArrayView b);

} // namespace dbf

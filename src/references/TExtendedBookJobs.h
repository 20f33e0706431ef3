#pragma once
// The statistics, the check and the clean-up of the extended resource book
// of the open base (headless; the book window runs them and shows their
// results). The protocols are Kalmora/protocol.txt, 1251, CR LF, no heading.

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

class TForm1;

namespace dbf {
class Table;
}

namespace ui {
class Feedback;
}

// The counts of the statistics; kinds in the order of the message lines:
// V K U P O R Z G D S T and other.
struct ExtendedBookStatistics {
    int rows = 0;
    int codes = 0;
    int notAbstract = 0;
    std::array<int, 12> kinds{};
    int protocolLines = 0;
    // The counts box text.
    QString Message() const;
};

class TExtendedBookJobs {
public:
    explicit TExtendedBookJobs(TForm1& form) : m_form(form) {}

    struct stAttr {
        QByteArray ID;
        QByteArray VID;
    };
    // The kind of a node by the first letter of VID (U and the built-in
    // category B alike); the index of its counter.
    static int KindOf(const QByteArray& vid);

    // Counts the rows of its own instance of the book and the contents nodes
    // of every distinct resource code; writes the binding lines. False when
    // the book cannot be opened (the protocol then untouched).
    bool Statistics(ExtendedBookStatistics& out);

    // Writes a line for every row of the book whose resource its norm's
    // resource part no longer holds (either case of the letter); the number
    // of lines, or -1 when cancelled. The book's row and the resource part's
    // tag and range are put back.
    int CheckAbstractResurs(dbf::Table& book, ui::Feedback& feedback);

    // Deletes every row of the book whose resource is not abstract, whichever
    // row is current, as one undo step; the number deleted, -1 when the
    // command failed (nothing deleted then).
    int DeleteNoAbstractResurs(dbf::Table& book);

private:
    QString resursCode(dbf::Table& book) const;
    QString normCode(dbf::Table& book) const;

    TForm1& m_form;
};

#pragma once
// The open base against its previous edition for the release of additions of
// unit rates (variant 0) and GESN (variant 1): which positions of a category
// of collections are added, changed or deleted, which previous tables lost
// some (change 1) or all (change 3) of their positions, and which tables to
// report. Both bases are read through read-only readers (WNormBase): nothing
// of the window changes.
//
// First pass, previous edition: every node under each collection of the
// category; a non-basket base row whose key the open base lacks is deleted.
// Second pass, open base: each collection's entry, then every node under it
// in pre-order with its non-basket positions classified (added; changed by
// unit, name, work composition (GESN), C2-C5 or TRUD_2 beyond 1e-7, MAS of a
// "Ц" position, the resource part (unit rates)); a name changed when the
// node's full name differs from the previous table's name.
//
// May call: secondbase's WNormBase, contents' tree and name rules, the unit
// pairs of correspondence.

#include "contents/NameCompare.h"
#include "domain/PositionKey.h"
#include "reports/library/tree/ReportTrees.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class WNormBase;
namespace soot {
class EIexTable;
}

// One compared position.
struct stNormaData {
    enum { Unchanged = 0, Changed = 1, Added = 2, Deleted = 3 };
    int Kind = Unchanged;
    QByteArray Tip, Sbor, Tabl, Poz; // as stored, SBOR TABL POZ padded to 3
    QByteArray IdNode;               // deleted positions only
    QString Kod, AltNorm, SrcNorm, Naim, EdIzm, Extra;
    long double C2 = 0, C3 = 0, C4 = 0, C5 = 0; // unit rates only

    PositionKey Key() const { return PositionKey(Tip, Sbor, Tabl, Poz); }
};

// A contents node of either base.
struct EditionNode {
    QByteArray TIP, SBOR, TABL; // of its main row, as read
    QString Name;               // previous-edition entries: the full name
    QString Kod;                // open-base collections: the printable code
    QByteArray ID, DED;
    QString VID;          // 1251
    bool written = false; // its element is in the document
    int change = 0;       // lost tables: 1 some positions gone, 3 all

    bool IsSbornik() const { return VID.startsWith(u'S'); }
    bool IsTable() const { return VID.startsWith(u'T'); }
};

// One resource row of a resource part, as compared.
struct EditionResurs {
    QString Kod, EdIzm, Naim;
    QByteArray ID_RES;
    long double Rash = 0;
};

// True when the two resource parts are the same: every resource of either
// side has a first match on the other (trimmed codes equal and, unless either
// ID_RES is blank, equal ID_RES) with the consumption within 1e-7, the same
// name and the same unit (the side's own unit first). Unit rates (variant 0)
// compare only the resources whose code begins with a character 0xE0-0xFF of
// 1251.
bool IsSameResursParty(const std::vector<EditionResurs>& mine, const std::vector<EditionResurs>& previous,
                       const NameCompareOptions& names, int variant, const soot::EIexTable& units);

// Empty, one or two blanks, or two characters 0x11.
bool IsBlankIdRes(QByteArrayView id);

class EditionCompare {
public:
    // What was read of a position of the open base, for its norm element;
    // its open resources with prices only when `openRows` (the rows an
    // element takes), else left to the writer.
    struct PositionRead {
        reporttree::NormElementData data;
        bool openRows = false;
    };
    // A node visited in the open base with its positions in PORYADOK order.
    struct Visit {
        int node = -1; // in Nodes
        bool nameChanged = false;
        std::vector<stNormaData> positions;
        std::vector<PositionRead> reads; // beside positions
    };
    // A collection of the category in the open base and its visited nodes
    // (none kept when a sink takes them).
    struct Collection {
        int node = -1;
        std::vector<Visit> visits;
    };
    // Takes each visit of the second pass as it is made, and the end of
    // each collection. A sink reports a node when one of its positions is
    // added or changed, so that once one is, the positions after it are told
    // added or not only (the rest Unchanged), nothing more of them compared.
    class Sink {
    public:
        virtual ~Sink() = default;
        // Before the visit's positions are read: true when the node is
        // reported whatever they are (none of them compared but for added).
        virtual bool Reported(const Collection& collection, const Visit& visit) = 0;
        virtual void Visited(const Collection& collection, Visit& visit) = 0;
        virtual void Done(const Collection& collection) = 0;
    };

    std::vector<EditionNode> Nodes;      // every open-base collection and node, in visiting order
    std::vector<EditionNode> Lost;       // previous tables that lost positions
    std::vector<stNormaData> DeletedPoz; // deleted positions of tables that lost only some
    std::vector<Collection> Collections;

    // The printable code of a collection by TIP and SBOR as stored.
    using KodSbornika = std::function<QString(const QByteArray& tip, const QByteArray& sbor)>;

    // Runs both passes over the category `categoryKey`. The readers are open;
    // `mine` over the open base, `previous` over the edition. A collection's
    // code is that of the first base row under it.
    void Run(WNormBase& mine, WNormBase& previous, const QByteArray& categoryKey, const NameCompareOptions& names,
             int variant, const soot::EIexTable& units, const KodSbornika& kodSbornika, Sink* sink = nullptr);

    // The first node of Nodes with that identifier, with its parent; -1 for none.
    int FindNodeInList(const QByteArray& id, QByteArray& ded) const;

private:
    int addNode(const EditionNode& node);
    // reported: the node is reported already; only whether the position is
    // added is told.
    static stNormaData classify(WNormBase& mine, WNormBase& previous, const PositionKey& key,
                                const NameCompareOptions& names, int variant, const soot::EIexTable& units,
                                bool reported, PositionRead& read);

    QHash<QByteArray, int> m_first;
};

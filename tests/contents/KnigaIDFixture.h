/*
 * Builds a small contents base on disk and puts the tree of contents over it, so that tests can
 * open nodes and compare what was loaded. The row builders fill the declared fields, makeBase
 * writes the tables from them, and init then binds the tree to that folder and to a view without a
 * window. Nodes are joined by two fields: ID is a node's own key and DED the key of its parent. A
 * test therefore calls makeBase first, then init, and only then opens or looks up nodes.
 */
#pragma once
// A small base with contents links for the contents tree by identifiers and
// its parts, and the parts made over it the way WKnigaID makes them: codes,
// the tree (bound to a headless view), the selection and the navigation.
//
// Категория Е → S1 (collection Е1) → R0 (blank kind, empty order), R1 →
// T1, T2 (same order); positions under T1; one unbound position; C1 and C2
// link to each other.

#include "KnigaFixture.h"

#include "contents/WKnigaIDCodes.h"
#include "contents/WKnigaIDNavigation.h"
#include "contents/WKnigaIDSelection.h"
#include "contents/WKnigaIDTree.h"
#include "core/ContinuedName.h"
#include "support/BaseTable.h"
#include "support/TestUi.h"

#include <QStringList>

namespace kniga_test {

// The categories are taken by position, 0 for the building works and 18 for the group outside the
// contents, so a change of their order moves these constants.
inline const QByteArray kKeyE = WKnigaIDCodes::Categories()[0].Key; // "Строительные работы"
inline const QByteArray kKeyNo = WKnigaIDCodes::GetKeyNeVOglavlenii();
inline const QString kNameE = WKnigaIDCodes::Categories()[0].Name;
inline const QString kNameNo = WKnigaIDCodes::Categories()[18].Name;

class ContentsBase : public WithCommonDll {
protected:
    using Node = WKnigaIDTree::Node;

    QString base() const { return dir.file("base"); }
    QString tabl() const { return testing_support::baseTable(base(), schema::TableId::NTabl); }
    QString poz() const { return testing_support::baseTable(base(), schema::TableId::OPoz); }

    // The code fields are left empty here, and the builders of tables and collections fill them in
    // afterwards. The letter numbers the rows of a name that runs over several: 0 gives "А", 1
    // gives "Б".
    Row node(const QByteArray& id, const QByteArray& ded, const char* poryadok, char vid, const QString& name,
             int letter = 0)
    {
        Row r = contentsRow({}, {}, {}, letter, name);
        r["NAIM_W"] = CodePage::toAnsi(name);
        r["ID"] = id;
        r["DED"] = ded;
        r["PORYADOK"] = poryadok;
        r["VID"] = QByteArray(1, vid);
        return r;
    }
    Row table(const QByteArray& id, const QByteArray& ded, const char* poryadok, const QString& code,
              const QString& name)
    {
        Row r = node(id, ded, poryadok, 'T', name);
        const ClGetKod::Parts p = parts(code, 'G');
        r["TIP"] = p.tip;
        r["SBOR"] = p.sbor;
        r["TABL"] = p.tabl;
        r["TABLPREF_W"] = CodePage::toAnsi(u"Таблица");
        // The typed code is stored without its leading kind letter: "Е01-01-001" becomes
        // "01-01-001".
        r["TABL_KOD_W"] = CodePage::toAnsi(code.mid(1));
        return r;
    }
    Row position(const QString& code, const QByteArray& ded, const char* poryadok, const QString& name, int letter = 0,
                 const char* red = "1")
    {
        const ClGetKod::Parts p = parts(code, 'G');
        Row r;
        r["TIP"] = p.tip;
        r["SBOR"] = p.sbor;
        r["TABL"] = p.tabl;
        r["POZ"] = p.poz;
        r["ROST"] = CodePage::toOem(QString(QChar(0x0410 + letter)));
        r["NAIM"] = oem(name);
        r["NAIM_W"] = CodePage::toAnsi(name);
        r["KOD_NAIM"] = "\xFE\xFE\xFE";
        r["DED"] = ded;
        r["PORYADOK"] = poryadok;
        r["RED"] = red;
        return r;
    }

    // Extra nodes go after the standard ones in the same table, so a test can extend the tree
    // without repeating it. s1 is empty until this has run.
    void makeBase(QList<Row> extraNodes = {})
    {
        const ClGetKod::Parts e1 = parts(QStringLiteral("Е01-01-001"), 'G');
        // The collection's identifier is its own packed key, kind and collection number joined; R0
        // and R1 name it as their parent.
        s1 = e1.tip + e1.sbor;
        // The rows are deliberately out of tree order. The second row of T1 stands apart from its
        // first, T1 and T2 share one order value, and C1 and C2 are each other's parent, so no
        // path from a category leads to them.
        QList<Row> nodes = {
            node("R1", s1, "000002", 'R', QStringLiteral("Раздел один")),
            table("T1", "R1", "000001", QStringLiteral("Е01-01-001"), QStringLiteral("Первая")),
            table("T2", "R1", "000001", QStringLiteral("Е01-01-002"), QStringLiteral("Вторая")),
            node("R0", s1, "", ' ', QStringLiteral("Без вида")),
            node("T1", "R1", "000001", 'T', QStringLiteral("таблица"), 1),
            node("C1", "C2", "000001", 'R', QStringLiteral("Круг один")),
            node("C2", "C1", "000001", 'R', QStringLiteral("Круг два")),
        };
        Row collection = node(s1, kKeyE, "000001", 'S', QStringLiteral("Сборник один"));
        collection["TIP"] = e1.tip;
        collection["SBOR"] = e1.sbor;
        nodes.prepend(collection);
        nodes += extraNodes;
        core_test::makeDeclaredTable(tabl(), schema::TableId::NTabl, nodes);
        core_test::makeDeclaredTable(base() + "/ZEN/n_knig.dbf", schema::TableId::NKnig,
                                     {contentsRow(e1.tip, e1.sbor, {}, 0, QStringLiteral("Сборник"))});
        // The table is written without rows, so that it exists in the folder.
        core_test::makeDeclaredTable(base() + "/n_poz.dbf", schema::TableId::NPoz, {});
        // The stored order runs against the codes: position 01 has 000002 and position 02 has
        // 000001, so sorting by code gives another result than sorting by PORYADOK. The
        // continuation row has a blank order, and the last position has no parent.
        core_test::makeDeclaredTable(
            poz(), schema::TableId::OPoz,
            {position(QStringLiteral("Е01-01-001-01"), "T1", "000002", QStringLiteral("Вторая по порядку")),
             position(QStringLiteral("Е01-01-001-02"), "T1", "000001", QStringLiteral("Первая по порядку"), 0, "2"),
             position(QStringLiteral("Е01-01-001-02"), "T1", "", QStringLiteral("продолжение"), 1),
             position(QStringLiteral("Е01-01-002-01"), "", "", QStringLiteral("Ничья"))});
    }

    static WKnigaIDTree::Options options()
    {
        WKnigaIDTree::Options o;
        o.ShowNeVOglavlenii = true;
        return o;
    }
    static QStringList captions(const Node& parent)
    {
        QStringList out;
        for (const auto& c : parent.Children)
            out << c->Caption;
        return out;
    }
    // The walk goes on after a match, so the null test keeps the first node found; the result is
    // null when there is none. The cast removes the const that Walk adds, because callers expand
    // the node.
    static Node* find(const WKnigaIDTree::Tree& model, const QByteArray& id)
    {
        Node* found = nullptr;
        model.Walk([&](const Node& n) {
            if (!found && n.Rec.ID == id)
                found = const_cast<Node*>(&n);
        });
        return found;
    }
    static int loadedCount(const WKnigaIDTree::Tree& model)
    {
        int n = 0;
        model.Walk([&n](const Node&) { ++n; });
        return n;
    }

    testing_support::ScopedScriptedUi ui;
    // The view belongs to the base class, so it is destroyed after the tree of the derived
    // fixture, which holds its address from init.
    kniga::HeadlessTreeView view;
    QByteArray s1;
};

// The parts as WKnigaID puts them together; a fixture uses those it tests.
class ContentsParts : public ContentsBase {
protected:
    void init(WKnigaIDTree::Options o = options()) { ASSERT_TRUE(tree.Init(&view, QStringLiteral("G"), base(), o)); }
    Node& root() { return tree.TreeModel().Root(); }
    Node* find(const QByteArray& id) { return ContentsBase::find(tree.TreeModel(), id); }
    // The node has to be in the model already, so a test opens the way to it from the top down.
    Node& open(const QByteArray& id)
    {
        Node* n = find(id);
        EXPECT_TRUE(n) << id.constData();
        tree.Expand(*n);
        return *n;
    }
    int loadedCount() { return ContentsBase::loadedCount(tree.TreeModel()); }

    // codes stands before tree because members are built in the order declared and the tree is
    // constructed from it; dll is ready by then, as the base class makes it.
    WKnigaIDCodes codes{*dll, QStringLiteral("G")};
    WKnigaIDTree tree{codes};
};

} // namespace kniga_test

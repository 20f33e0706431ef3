// The contents model: identifiers and their counters, node order, nodes and
// their walk, norm bindings and the whole-model operations, as tables of cases
// worked out by hand. Ids are OEM bytes, names 1251 text: С 91, Х 95, Е 85, У 93, * 2A; a main
// root ends in 11 11 11.

#include "contentsjobs/TNbContents.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace nb_contents_test {

// Ids are four root bytes, optionally followed by a decimal number. The length is given
// explicitly, so the constant does not depend on a terminating zero.
const QByteArray C("\x91\x11\x11\x11", 4);
// A sub-root keeps the letter of its main root and repeats one other byte three times. It is a
// root with an id counter of its own, but its nodes are reported under the main root.
const QByteArray CDDD("\x91\x44\x44\x44", 4);
const QByteArray CFFF("\x91\x46\x46\x46", 4);
const QByteArray X("\x95\x11\x11\x11", 4);
const QByteArray XRRR("\x95\x52\x52\x52", 4);
const QByteArray E("\x85\x11\x11\x11", 4);
const QByteArray STAR("\x2A\x11\x11\x11", 4);
// The literal is split because A, 0 and 1 are hex digits and would otherwise be read as part of
// the escape.
const QByteArray OLD_E1("\x85"
                        "A01"); // an old root of the letter Е
const QByteArray OLD_E2("\x85"
                        "A02");
const QByteArray OLD_U("\x93\x46\x46\x46"); // УFFF: no sub-root of the model

// Writes the number without leading zeros, so id(X, 9) is five bytes and id(X, 10) is six.
QByteArray id(const QByteArray& prefix, uint32_t n)
{
    return prefix + QByteArray::number(n);
}

// Collections of the letter Е are of type 5; no other root has a range.
TNbContents model()
{
    // The model asks this callback for the type of an old root. Type 0 with the answer false means
    // there is no range, and such a root ends up under the star root.
    return TNbContents([](const QByteArray& root, uint8_t& type) {
        type = root.startsWith('\x85') ? 5 : 0;
        return type != 0;
    });
}

// Returns the message of the exception, or an empty string when nothing is thrown. Exceptions of
// other types pass through and fail the test.
QString failure(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EBaseLocExcept& e) {
        return e.Message();
    }
    return {};
}

const QString kBadId = QStringLiteral(" Недопустимое значение идентификатора узла");
const QString kIdOverflow = QStringLiteral(" Переполнение счетчика номеров идентификаторов оглавлений");

// Nodes made here without a mask still compare by kind and by code, which the ordering tests rely
// on.
TNormContentsNode node(char kind, const char* code, const QByteArray& name = {}, uint32_t mask = 0)
{
    return TNormContentsNode(kind, code, name, mask);
}

// One step of the walk: id, reported parent and sort value. Kind, code and name are left out, so
// tests that compare rows check structure and order only.
struct Row {
    QByteArray id;
    QByteArray parent;
    uint32_t sort;
    friend bool operator==(const Row&, const Row&) = default;
};

// Restarts the walk of the model, which is why m is not const. Rows come in the order of ids, not
// of sort values, and the expected lists are written accordingly.
std::vector<Row> walk(TNbContents& m)
{
    std::vector<Row> rows;
    for (m.First(); !m.AtEnd(); m.Next()) {
        Row r;
        TNormContentsNode n;
        EXPECT_TRUE(m.GetCurrent(r.id, r.parent, n, r.sort));
        rows.push_back(r);
    }
    return rows;
}

void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.id.toHex(' ').constData() << " <- " << r.parent.toHex(' ').constData() << " #" << r.sort;
}

// ---- identifiers ----

TEST(NbContentsIds, SplitsAndConvertsIdentifiers)
{
    struct Case {
        const char* name;
        // An old root has to be met bare before a node below it can be converted, so the order of
        // this list is part of the case.
        QList<QByteArray> before; // converted first, in this order
        QByteArray id;
        // A converted number holds the count k of the old root above bit 14 and the node's own
        // number below it. The first old root of a code has k = 1, so it becomes 16384 and its
        // node 7 becomes 16391; the second has k = 2 and becomes 32768. An own number may reach
        // 16383, since 16384 would run into k.
        QByteArray expected; // empty: a failure with text
        bool changed;
        QString text;
    };
    const Case cases[] = {
        {"a main root with a number stays", {}, id(C, 15), id(C, 15), false, {}},
        {"a bare sub-root stays", {}, XRRR, XRRR, false, {}},
        {"a sub-root with a number stays", {}, id(CDDD, 3), id(CDDD, 3), false, {}},
        {"an old root met bare takes the root of its type and number 1", {}, OLD_E1, id(E, 16384), true, {}},
        {"a node below it keeps its own number", {OLD_E1}, OLD_E1 + "7", id(E, 16391), true, {}},
        {"a second old root of that code gets number 2", {OLD_E1}, OLD_E2, id(E, 32768), true, {}},
        {"the first old root met again keeps its number", {OLD_E1, OLD_E2}, OLD_E1 + "1", id(E, 16385), true, {}},
        {"УFFF is an old root of no range: the star root", {}, OLD_U, id(STAR, 16384), true, {}},
        {"an old id whose root was never met bare", {}, OLD_E1 + "7", {}, false, kBadId},
        {"an old root of a letter out of the set",
         {},
         QByteArray("\x80"
                    "A01"),
         {},
         false,
         kBadId},
        {"an old own number of 16384 would overlap the root bits", {OLD_E1}, OLD_E1 + "16384", {}, false, kIdOverflow},
        {"an old own number of 16383 is the highest taken", {OLD_E1}, OLD_E1 + "16383", id(E, 32767), true, {}},
        {"three characters are no id", {}, QByteArray("\x91\x11\x11"), {}, false, kBadId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Conversion registers old roots in the model, so a model shared between cases would shift
        // their counts.
        TNbContents m = model();
        // Taken by value, because ConvertNodeId rewrites its argument in place.
        for (QByteArray b : c.before)
            m.ConvertNodeId(b);
        QByteArray converted = c.id;
        bool changed = false;
        const QString text = failure([&] { changed = m.ConvertNodeId(converted); });
        EXPECT_EQ(text, c.text);
        if (c.text.isEmpty()) {
            EXPECT_EQ(converted.toHex(' '), c.expected.toHex(' '));
            EXPECT_EQ(changed, c.changed);
        }
    }
    QByteArray prefix;
    uint32_t number = 0;
    TNbContents::SplitNodeId(id(C, 15), prefix, number);
    EXPECT_EQ(prefix.toHex(' '), "91 11 11 11");
    EXPECT_EQ(number, 15u);
    // A bare root has the number 0.
    EXPECT_EQ(TNbContents::GetIdNumber(C), 0u);
    // One byte is too short for a root; what follows the four root bytes must be digits only and
    // must fit 32 bits, and 4294967296 is the first value that does not.
    EXPECT_EQ(failure([] { TNbContents::GetRootPrefix("\x91"); }), kBadId);
    EXPECT_EQ(failure([] { TNbContents::GetIdNumber(C + "1x"); }), kBadId);
    EXPECT_EQ(failure([] { TNbContents::GetIdNumber(C + "4294967296"); }), kBadId);
}

TEST(NbContentsIds, AnOldRootRegisteredByAFailureAnswersFromItsEntryLater)
{
    TNbContents m = model();
    QByteArray below = OLD_E1 + "7";
    // The conversion fails because the root was never met bare, yet the root stays registered. The
    // lookup below therefore finds it with k = 1, and the model already counts as having numbered
    // ids.
    EXPECT_EQ(failure([&] { m.ConvertNodeId(below); }), kBadId);
    EXPECT_TRUE(m.HasNumberedIds());
    QByteArray code;
    uint32_t k = 0;
    EXPECT_TRUE(m.MapOldRoot(OLD_E1, false, code, k));
    EXPECT_EQ(code, E);
    EXPECT_EQ(k, 1u);
    EXPECT_EQ(failure([&] {
                  m.MapOldRoot("\x85"
                               "A",
                               true, code, k);
              }),
              QStringLiteral(" Недопустимое значение идентификатора корневого узла"));
}

TEST(NbContentsIds, ConvertedRootsReportBackAsTheirOldRootsAndSubRootsAsTheirMainRoot)
{
    TNbContents m = model();
    // Must come first: only a root registered by a conversion can be reported back as its old id.
    QByteArray root = OLD_E1;
    m.ConvertNodeId(root);
    const struct {
        // Only a number whose lower 14 bits are 0 stands for an old root. 16384 turns back into
        // the old id, while 16391 is node 7 below it and stays in both directions. Sub-roots
        // change only on the way to the main root.
        QByteArray in, main, old;
    } cases[] = {
        {id(E, 16384), OLD_E1, OLD_E1},
        {id(E, 16391), id(E, 16391), id(E, 16391)},
        {CFFF, C, CFFF},
        {C, C, C},
        {XRRR, X, XRRR},
        {OLD_U, OLD_U, OLD_U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toHex(' ').constData());
        // Both calls work in place, so each gets a copy of its own.
        QByteArray main = c.in, old = c.in;
        m.ToMainRootId(main);
        m.ToOldRootId(old);
        EXPECT_EQ(main.toHex(' '), c.main.toHex(' '));
        EXPECT_EQ(old.toHex(' '), c.old.toHex(' '));
    }
}

// The number of a converted id is one unsigned value: (k << 14) | n written in
// decimal; below k = 131072 the text is also the signed one.
TEST(NbContentsIds, OldRootAndOwnNumbersRoundTripThroughTheirText)
{
    // k may take 18 bits and n takes 14, together the full 32: 262143 and 16383 give 4294967295.
    // The pair 131071 and 16383 gives 2147483647, the last value that a signed reading shares.
    const struct {
        uint32_t k, n;
        const char* text;
    } cases[] = {
        {1, 0, "16384"},           {1, 7, "16391"},
        {1, 9999, "26383"},        {131071, 16383, "2147483647"},
        {131072, 0, "2147483648"}, {262143, 16383, "4294967295"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray text = id(E, (c.k << 14) | c.n);
        EXPECT_EQ(text.sliced(4), QByteArray(c.text));
        const uint32_t n = TNbContents::GetIdNumber(text);
        EXPECT_EQ(n >> 14, c.k);
        EXPECT_EQ(n & 0x3fff, c.n);
        // From k = 131072 on the top bit is set, and the same bits read as a signed number would
        // print with a minus sign.
        if (c.k < 131072) {
            EXPECT_EQ(QByteArray::number(qint32(n)), QByteArray(c.text));
        }
    }
}

TEST(NbContentsIds, CountersHandOutNumbersUpToTheirLimits)
{
    TNbContents m = model();
    // Own numbers stop at 9999, below the 16383 that 14 bits could hold. The ASSERT ends the test
    // at the first wrong number instead of reporting every later one.
    for (uint32_t i = 1; i <= 9999; ++i)
        ASSERT_EQ(m.NextIdNumber(C), i);
    EXPECT_EQ(failure([&] { m.NextIdNumber(C); }), kIdOverflow);
    EXPECT_EQ(m.NextIdNumber(X), 1u); // a counter of its own

    // 262143 is the largest value of 18 bits; one more would no longer fit above the 14 bits of
    // the own number.
    for (uint32_t k = 1; k <= 262143; ++k)
        ASSERT_EQ(m.NextOldRootNumber(E), k);
    EXPECT_EQ(failure([&] { m.NextOldRootNumber(E); }),
              QStringLiteral(" Переполнение счетчика корневых узлов старого формата в корневых узлах нового формата"));
}

TEST(NbContentsIds, OnlyOwnNumbersRaiseTheIdCounters)
{
    TNbContents m = model();
    QByteArray root = OLD_E1;
    m.ConvertNodeId(root);
    // The counter keeps the highest own number: 5 raises it, 3 leaves it, and 16391 is ignored
    // because its upper bits belong to an old root. Counting it would push the next number past
    // the limit of 9999.
    m.UpdateIdCounter(id(E, 5));
    m.UpdateIdCounter(id(E, 3));
    m.UpdateIdCounter(id(E, 16391)); // below an old root
    EXPECT_EQ(m.GetRootIdCounter(E), 5u);
    EXPECT_EQ(m.GetRootIdCounter(OLD_E1), 5u); // an old root answers for its code
    EXPECT_EQ(m.GetRootIdCounter(X), 0u);
    // Counters belong to roots, so an id that carries a number is refused.
    EXPECT_EQ(failure([&] { m.GetRootIdCounter(id(E, 1)); }),
              QStringLiteral(" Недопустимое значение идентификатора узла поиска"));
    // Follows the highest number reported, not the last one, which was not counted.
    EXPECT_EQ(m.NextIdNumber(E), 6u);
}

// ---- node order ----

TEST(NbContentsNodes, TwoNodesAreOneKeyWhenEqualUnderTheirCommonMask)
{
    // Names in 1251, as the jobs hold them.
    const QByteArray comma = CodePage::toAnsi(u"Машины, приборы");
    const QByteArray plain = CodePage::toAnsi(u"Машины приборы");
    const QByteArray upper = CodePage::toAnsi(u"МАШИНЫ ПРИБОРЫ");
    const QByteArray quoted = CodePage::toAnsi(u"«Машины» приборы");
    const QByteArray dashed = CodePage::toAnsi(u"Машины— приборы");
    // Marks are dropped without closing up blanks. Without its comma or dash the name has one
    // blank left and equals the plain one; this name keeps two and stays different.
    const QByteArray twoBlanks = CodePage::toAnsi(u"Машины  приборы");
    // The cases show what single mask bits do: 0x10 compares names, 0x20 ignores their letter case
    // (54 is 22 plus 0x20), 0x08 compares source codes (0x1E is 0x16 plus 0x08). 0x6E7 is 0x6F7
    // without 0x10, so names drop out. Two nodes use the bits they share: 22 and 0x6F7 have 22 in
    // common, hence exact names and a comma that counts.
    const struct {
        const char* name;
        TNormContentsNode a, b;
        bool equal;
    } cases[] = {
        {"letter case under 22", node('G', "1", plain, 22), node('G', "1", upper, 22), false},
        {"letter case under 54", node('G', "1", plain, 54), node('G', "1", upper, 54), true},
        {"a comma under 0x6F7", node('G', "1", comma, 0x6F7), node('G', "1", plain, 0x6F7), true},
        {"quotation marks under 0x6F7", node('G', "1", quoted, 0x6F7), node('G', "1", plain, 0x6F7), true},
        {"a dash under 0x6F7", node('G', "1", dashed, 0x6F7), node('G', "1", plain, 0x6F7), true},
        {"an extra blank under 0x6F7", node('G', "1", twoBlanks, 0x6F7), node('G', "1", plain, 0x6F7), false},
        {"a comma under 22", node('G', "1", comma, 22), node('G', "1", plain, 22), false},
        {"names not looked at under 0x6E7", node('G', "1", "a", 0x6E7), node('G', "1", "b", 0x6E7), true},
        {"codes under 0x6E7", node('G', "1", "a", 0x6E7), node('G', "2", "a", 0x6E7), false},
        {"kinds", node('G', "1", "a"), node('T', "1", "a"), false},
        {"22 against 0x6F7 compares exact names", node('G', "1", comma, 22), node('G', "1", plain, 0x6F7), false},
        {"a source code counts only with its bit", TNormContentsNode(0, 'G', "1", "s1", "a", 0x1E),
         TNormContentsNode(0, 'G', "1", "s2", "a", 0x1E), false},
        {"a source code without its bit", TNormContentsNode(0, 'G', "1", "s1", "a", 0x16),
         TNormContentsNode(0, 'G', "1", "s2", "a", 0x16), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compare is a strict "comes before". Two nodes are the same key when neither comes before
        // the other, as in an ordered container.
        const bool equal = !TNormContentsNode::Compare(c.a, c.b) && !TNormContentsNode::Compare(c.b, c.a);
        EXPECT_EQ(equal, c.equal);
    }
}

TEST(NbContentsNodes, TypesAreSignedKindsOfTheUpperHalfComeFirstAndAMaskWithoutKeysFails)
{
    // Under mask 1 the type decides. Read as unsigned, -1 would be 255 and come after 3.
    EXPECT_TRUE(TNormContentsNode::Compare(TNormContentsNode(-1, 'G', "1", "", "", 1),
                                           TNormContentsNode(3, 'G', "1", "", "", 1)));
    // Kinds compare as signed characters, so 0x80 is negative and precedes the letters.
    EXPECT_TRUE(TNormContentsNode::Compare(node('\x80', "1"), node('G', "1")));
    EXPECT_TRUE(TNormContentsNode::Compare(node('G', "10"), node('G', "9"))); // codes by bytes
    // 0x20 only says how names are compared and selects nothing to compare. The next check fails
    // for another reason: 0x04 and 0x10 each select a key but have no bit in common.
    EXPECT_EQ(failure([] { TNormContentsNode::Compare(node('G', "1", "", 0x20), node('G', "1", "", 0x20)); }),
              QStringLiteral(" Не определены параметры сравнения узлов оглавления"));
    EXPECT_EQ(failure([] { TNormContentsNode::Compare(node('G', "1", "", 0x04), node('G', "1", "", 0x10)); }),
              QStringLiteral(" Не определены параметры сравнения узлов оглавления"));
    EXPECT_EQ(TNormContentsNode().GetCompareMask(), 22u);
}

TEST(NbContentsNodes, SetNameJoinsWithOneBlankOrReplaces)
{
    // The joining blank appears only between two non-empty parts. Adding an empty text leaves the
    // name alone, while replacing with an empty text clears it.
    const struct {
        const char *name, *text;
        bool replace;
        const char* result;
    } cases[] = {
        {"ab", "cd", false, "ab cd"}, {"", "cd", false, "cd"}, {"ab", "", false, "ab"},
        {"ab", "cd", true, "cd"},     {"ab", "", true, ""},
    };
    for (const auto& c : cases) {
        TNormContentsNode n = node('G', "1", c.name);
        n.SetName(c.text, c.replace);
        EXPECT_EQ(n.GetName(), QByteArray(c.result)) << c.name << "|" << c.text;
    }
    TNormContentsNode n(5, 'G', "1", "s", "a", 54);
    const TNormContentsNode& same = n;
    // Assigning a node to itself must leave every field in place.
    n = same;
    EXPECT_EQ(std::tuple(n.GetType(), n.GetKind(), n.GetCode(), n.GetSrcCode(), n.GetName(), n.GetCompareMask()),
              std::tuple(int8_t(5), 'G', QByteArray("1"), QByteArray("s"), QByteArray("a"), 54u));
    // Clearing resets the contents, the kind to a blank, but keeps the compare mask, so a cleared
    // node still orders as it did before.
    n.Clear();
    EXPECT_EQ(std::tuple(n.GetType(), n.GetKind(), n.GetCode(), n.GetName(), n.GetCompareMask()),
              std::tuple(int8_t(0), ' ', QByteArray(), QByteArray(), 54u));
}

// ---- nodes, the walk, paths and search ----

TEST(NbContentsModel, ANodeOfASubRootIsStoredUnderItAndReportedUnderItsMainRoot)
{
    TNbContents m = model();
    // The sort argument 0 asks for the next value under the parent.
    m.AddNode('G', "1", "a", id(C, 1), C, 0, "", 0);
    m.AddNode('G', "2", "b", id(CDDD, 5), C, 0, "", 0);
    QByteArray parent;
    ASSERT_TRUE(m.GetParentId(id(CDDD, 5), parent));
    // The caller named С as the parent, but the id begins with the sub-root, and the id decides
    // where the node is stored.
    EXPECT_EQ(parent, CDDD);
    m.First();
    m.Next();
    QByteArray nodeId, reported;
    TNormContentsNode n;
    uint32_t sort = 0;
    ASSERT_TRUE(m.GetCurrent(nodeId, reported, n, sort));
    EXPECT_EQ(nodeId, id(CDDD, 5));
    EXPECT_EQ(reported, C);
    // The type cannot come from the model's callback, which knows only the letter Е; it goes with
    // the sub-root.
    EXPECT_EQ(n.GetType(), 4);
    EXPECT_EQ(sort, 2u); // the counter of С, after the node at 1
    // The id counter is the sub-root's own, while the sort value was drawn from the counter of С.
    EXPECT_EQ(m.GetRootIdCounter(CDDD), 5u);
}

TEST(NbContentsModel, AddNodeSortValuesIdentityAndRefusals)
{
    TNbContents m = model();
    // Given sort values raise the parent's counter to the highest one, 7, so the node added with 0
    // gets 8.
    m.AddNode('G', "1", "a", id(X, 1), X, 3, "", 0);
    m.AddNode('G', "2", "b", id(X, 2), X, 7, "", 0);
    m.AddNode('G', "3", "c", id(X, 3), X, 0, "", 0);
    EXPECT_EQ(m.GetNodeSort(id(X, 3)), 8u);
    EXPECT_EQ(m.GetChildSortCounter(X), 8u);
    // An id already in the model is replaced, not added again, so the count stays at 3.
    m.AddNode('T', "9", "d", id(X, 2), id(X, 1), 1, "", 0); // replaces node and parent
    EXPECT_EQ(m.Count(), 3);
    QByteArray parent;
    m.GetParentId(id(X, 2), parent);
    EXPECT_EQ(parent, id(X, 1));
    EXPECT_EQ(m.GetNodeSort(id(X, 2)), 1u);

    const QString cycle = QStringLiteral("Обнаружена циклическая зависимость в оглавлении (узел: \"d\")");
    // A node may be neither its own parent nor a sub-root itself; both are reported as a cycle
    // that names the node. An empty parent is a malformed id and gives a different message.
    EXPECT_EQ(failure([&] { m.AddNode('G', "1", "d", id(X, 4), id(X, 4), 0, "", 0); }), cycle);
    EXPECT_EQ(failure([&] { m.AddNode('G', "1", "d", CDDD, C, 0, "", 0); }), cycle); // the sub-root itself
    EXPECT_EQ(failure([&] { m.AddNode('G', "1", "d", id(X, 5), "", 0, "", 0); }), kBadId);
    // Refused nodes leave no trace in the model.
    EXPECT_EQ(m.Count(), 3);
}

TEST(NbContentsModel, TheWalkMustBeStartedAgainAfterAChange)
{
    TNbContents m = model();
    QByteArray a, b;
    TNormContentsNode n;
    uint32_t s = 0;
    const QString noWalk =
        QStringLiteral(" Не произведена инициализация последовательности узлов при чтении оглавлений");
    // Starting a walk over an empty model is valid: it is at its end at once, and reading gives
    // false instead of an exception.
    m.First();
    EXPECT_TRUE(m.AtEnd());
    EXPECT_FALSE(m.GetCurrent(a, b, n, s));
    // Adding a node ends the walk in progress. Next and GetCurrent then throw until First is
    // called again.
    m.AddNode('G', "1", "a", id(X, 1), X, 0, "", 0);
    EXPECT_EQ(failure([&] { m.Next(); }), noWalk);
    EXPECT_EQ(failure([&] { m.GetCurrent(a, b, n, s); }), noWalk);
    m.First();
    EXPECT_TRUE(m.GetCurrent(a, b, n, s));
    m.AddNode('G', "2", "b", id(X, 2), X, 0, "", 0);
    EXPECT_EQ(failure([&] { m.Next(); }), noWalk);
}

TEST(NbContentsModel, EnsurePathFindsOrCreatesTheChainAndUnderAnOldRootStartsAtItsNumber)
{
    TNbContents m = model();
    const QList<TNormContentsNode> path = {node('G', "1", "top"), node('G', "1.1", "mid"), node('T', "1.1.1", "leaf")};
    QByteArray last, parent;
    // The result is the number of nodes created. All three are new here, while the second call
    // finds the whole chain and creates none, yet it returns the same last node and parent.
    EXPECT_EQ(m.EnsurePath(path, X, last, parent), 3);
    EXPECT_EQ(last, id(X, 3));
    EXPECT_EQ(parent, id(X, 2));
    EXPECT_EQ(m.EnsurePath(path, X, last, parent), 0);
    EXPECT_EQ(last, id(X, 3));
    EXPECT_EQ(parent, id(X, 2));

    // Under an old root the first node stands for the root itself: number 1 << 14.
    EXPECT_EQ(m.EnsurePath(path, OLD_E1, last, parent), 3);
    // "top" became 16384, the node that stands for the old root; "mid" and "leaf" then took 1 and
    // 2 from the ordinary counter of the code. The chain is E, 16384, 1, 2.
    EXPECT_EQ(last, id(E, 2));
    EXPECT_EQ(parent, id(E, 1));
    QByteArray top;
    EXPECT_TRUE(m.GetParentId(id(E, 1), top));
    EXPECT_EQ(top, id(E, 16384));
    EXPECT_TRUE(m.GetParentId(id(E, 16384), top));
    EXPECT_EQ(top, E);
    QList<QByteArray> ids;
    // Only the direct child is listed, not the nodes further down the chain.
    EXPECT_EQ(m.GetChildIds(E, 0, ids), 1);
    EXPECT_EQ(ids.value(0), id(E, 16384));
    EXPECT_EQ(failure([&] { m.EnsurePath(path, "\x95", last, parent); }), kBadId);
}

TEST(NbContentsModel, FindNodeByCodeTakesTheGreatestCodeNotAboveOfTheSameKindAndFirstCharacter)
{
    TNbContents m = model();
    // Code parts compare as numbers: 1-10 comes after 1-5, so "1-99" finds 1-10 and "1-7" finds
    // 1-5. By bytes "1-99" would have found 1-5.
    m.AddNode('T', "1-1", "", id(X, 1), X, 0, "", 0);
    m.AddNode('T', "1-10", "", id(X, 2), X, 0, "", 0);
    m.AddNode('T', "1-5", "", id(X, 3), X, 0, "", 0);
    m.AddNode('T', "2-1", "", id(X, 4), X, 0, "", 0);
    m.AddNode('G', "1-6", "", id(X, 5), X, 0, "", 0);
    m.AddNode('T', "1-5", "", id(X, 6), X, 0, "", 0); // the same code again: the first id wins
    // "2-0" finds nothing although 1-10 lies below it, because the first character must agree.
    // "1-5" in kind G finds nothing either, since the only G node, 1-6, lies above it.
    const struct {
        char kind;
        const char* code;
        QByteArray found; // empty: none
    } cases[] = {
        {'T', "1-7", id(X, 3)}, {'T', "1-10", id(X, 2)}, {'T', "1-99", id(X, 2)}, {'T', "1-1", id(X, 1)},
        {'T', "1-0", {}},       {'T', "2-0", {}},        {'T', "2-5", id(X, 4)},  {'G', "1-9", id(X, 5)},
        {'G', "1-5", {}},       {'T', "", {}},           {'S', "1-5", {}},        {'T', "1-5", id(X, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TNormContentsNode n;
        QByteArray found, parent;
        uint32_t sort = 0;
        EXPECT_EQ(m.FindNodeByCode(c.kind, c.code, n, found, parent, sort), !c.found.isEmpty());
        EXPECT_EQ(found, c.found);
        if (!c.found.isEmpty()) {
            EXPECT_EQ(parent, X);
            EXPECT_EQ(sort, m.GetNodeSort(c.found));
        }
    }
    m.AddNode('T', "1-7", "", id(X, 7), X, 0, "", 0); // the index follows a change
    TNormContentsNode n;
    QByteArray found, parent;
    uint32_t sort = 0;
    EXPECT_TRUE(m.FindNodeByCode('T', "1-8", n, found, parent, sort));
    EXPECT_EQ(found, id(X, 7));
}

TEST(NbContentsModel, ACycleOfParentsFailsAsSoonAsTheWalkOutgrowsTheModel)
{
    TNbContents m = model();
    // The parent does not exist yet and is accepted all the same, so nodes may arrive before their
    // parents. The second call closes the loop unnoticed; the error shows only when a search
    // climbs the parents.
    m.AddNode('G', "1", "a", id(X, 1), id(X, 2), 0, "", 0);
    m.AddNode('G', "2", "b", id(X, 2), id(X, 1), 0, "", 0);
    QList<QByteArray> ids;
    EXPECT_EQ(failure([&] { m.GetChildIds(X, 0, ids); }),
              QStringLiteral(" Переполнение при поиске родительского узла.Проверьте наличие циклических зависимостей "
                             "в оглавлении."));
}

// ---- norm bindings ----

TEST(NbContentsNorms, BindingsAndTheirSortValues)
{
    TNbContents m = model();
    m.AddNode('T', "1", "a", id(X, 1), X, 0, "", 0);
    m.AddNode('T', "2", "b", id(X, 2), X, 0, "", 0);
    // Generated sort values count up from 0x100001 for each node. This is above 999999, the
    // highest value accepted below as a given one, so the two sorts can be told apart and
    // generated ones come last.
    m.BindNorm("n1", id(X, 1));
    m.BindNorm("n2", id(X, 1));
    EXPECT_EQ(m.NormsOf(id(X, 1))->at("n1"), 0x100001u);
    EXPECT_EQ(m.NormsOf(id(X, 1))->at("n2"), 0x100002u);
    QByteArray node;
    // Starts at 7, so the 0 below must have been written by the call. A generated value is
    // reported as 0.
    uint32_t sort = 7;
    EXPECT_TRUE(m.GetNormBinding("n1", node, sort));
    EXPECT_EQ(node, id(X, 1));
    EXPECT_EQ(sort, 0u);
    m.BindNorm("n1", id(X, 1)); // again to its node: the next value
    EXPECT_EQ(m.NormsOf(id(X, 1))->at("n1"), 0x100003u);

    // The first value beyond the range of given ones, still below the generated range.
    EXPECT_EQ(failure([&] { m.BindNormSorted("n3", id(X, 2), 1000000); }),
              QStringLiteral(" Счетчик порядка сортировки нормативов превышает допустимое значение"));
    m.BindNormSorted("n3", id(X, 2), 999999);
    EXPECT_TRUE(m.GetNormBinding("n3", node, sort));
    EXPECT_EQ(sort, 999999u);
    EXPECT_FALSE(m.GetNormBinding("none", node, sort));
    // A failed lookup clears the id left from the call before.
    EXPECT_TRUE(node.isEmpty());

    // The only norm of a node moves: the node's list and counter go with it.
    m.BindNorm("n4", id(X, 2));
    m.BindNorm("n3", id(X, 1));
    m.BindNorm("n4", id(X, 1));
    // A node without norms gives a null pointer, not an empty list, so callers must test it before
    // use.
    EXPECT_EQ(m.NormsOf(id(X, 2)), nullptr);
    m.BindNorm("n5", id(X, 2));
    // The count begins anew although n4 had been numbered on this node before.
    EXPECT_EQ(m.NormsOf(id(X, 2))->at("n5"), 0x100001u);
}

TEST(NbContentsNorms, BindingsOfAnOldRootReportTheOldRootAndOrphansGo)
{
    TNbContents m = model();
    m.AddNode('G', "1", "a", OLD_E1, E, 0, "", 0);
    m.AddNode('T', "2", "b", OLD_E1 + "3", OLD_E1, 0, "", 0);
    m.BindNormSorted("n1", OLD_E1, 4);
    m.BindNormSorted("n2", OLD_E1 + "3", 5);
    // Binding does not check that the node exists, so norms may be bound before their nodes are
    // added. What stays unmatched is removed by RemoveOrphanBindings.
    m.BindNormSorted("n3", id(X, 9), 6); // no such node
    // A value of the generated range is accepted here, unlike 1000000.
    m.BindNormSorted("n4", id(X, 9), 0x100001);
    QByteArray node;
    uint32_t sort = 0;
    EXPECT_TRUE(m.GetNormBinding("n1", node, sort));
    // A norm bound to the old root itself reports the old id, while one bound to a node below it
    // reports the converted id, 16384 + 3.
    EXPECT_EQ(node, OLD_E1);
    EXPECT_TRUE(m.GetNormBinding("n2", node, sort));
    EXPECT_EQ(node, id(E, 16387));
    EXPECT_EQ(sort, 5u);
    EXPECT_EQ(m.RemoveOrphanBindings(), 2);
    EXPECT_FALSE(m.GetNormNode("n3", node));
    EXPECT_TRUE(m.GetNormNode("n2", node));
}

TEST(NbContentsNorms, NormalizingNumbersTheNormsOfNodesWithGeneratedValues)
{
    // Keys in 1251: А (C0) and Ж (C6) are plain, Е (C5) is a listed letter.
    const QByteArray a5("\xC0"
                        "5"),
        j9("\xC6"
           "9"),
        e7("\xC5"
           "7"),
        g("\xC6"
          "1");
    struct Norm {
        QByteArray key;
        // The value bound before the call; expected is what the norm holds afterwards.
        uint32_t sort;
        uint32_t expected;
    };
    // In the second case a5 and j9 carry the given values 5 and 9. The listed norm e7 is placed by
    // its number 7 between them, and the generated g goes last, which gives 1, 2, 3, 4. Number
    // parts count as numbers, so Е7 precedes Е10 in the last case. A node with given values alone
    // is not renumbered, and the call then returns false.
    const struct {
        const char* name;
        std::vector<Norm> norms;
        bool touched;
    } cases[] = {
        {"given values alone stay", {{a5, 5, 5}, {j9, 9, 9}}, false},
        {"a listed norm between two given ones, a generated one last",
         {{a5, 5, 1}, {j9, 9, 3}, {e7, 0x100002, 2}, {g, 0x100001, 4}},
         true},
        {"two equal given values keep the order of their keys", {{a5, 5, 1}, {j9, 5, 2}, {g, 0x100001, 3}}, true},
        {"a given 0 keeps 0", {{a5, 0, 0}, {g, 0x100001, 1}}, true},
        {"listed norms alone in code order",
         {{QByteArray("\xC5"
                      "10"),
           0x100001, 2},
          {e7, 0x100002, 1}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TNbContents m = model();
        m.AddNode('T', "1", "a", id(X, 1), X, 0, "", 0);
        for (const Norm& n : c.norms)
            m.BindNormSorted(n.key, id(X, 1), n.sort);
        EXPECT_EQ(m.NormalizeNormSort(1, 2, 1, 2), c.touched);
        for (const Norm& n : c.norms)
            EXPECT_EQ(m.NormsOf(id(X, 1))->at(n.key), n.expected) << n.key.toHex().constData();
    }
    TNbContents m = model();
    m.AddNode('T', "1", "a", id(X, 1), X, 0, "", 0);
    m.BindNorm("n1", id(X, 1));
    m.NormalizeNormSort(1, 2, 1, 2);
    m.BindNorm("n2", id(X, 1)); // the counters were emptied: a new count
    EXPECT_EQ(m.NormsOf(id(X, 1))->at("n2"), 0x100001u);
}

// ---- merging, pruning, renumbering ----

TEST(NbContentsMerge, AnEqualNodeTakesTheNormsAndANewNodeSortsAfterTheCounter)
{
    TNbContents base = model();
    // Given sort 12, so the counter of X stands at 12 when the merge begins.
    base.AddNode('T', "1", "a", id(X, 1), X, 12, "", 0);
    TNbContents loaded = model();
    loaded.AddNode('T', "1", "a", id(X, 4), X, 1, "", 0); // equal to the base's node
    loaded.AddNode('T', "2", "b", id(X, 5), X, 3, "", 0);
    loaded.BindNormSorted("n1", id(X, 4), 7);
    loaded.BindNorm("n2", id(X, 5));

    base.Merge(loaded);
    EXPECT_EQ(base.Count(), 2);
    // The given value 7 of the loaded model is lifted into the generated range, 0x100000 + 7, so
    // it sorts after the given values of the base's own norms.
    EXPECT_EQ(base.NormsOf(id(X, 1))->at("n1"), 0x100007u);
    EXPECT_EQ(base.GetNodeSort(id(X, 2)), 15u); // 12 + 3
    EXPECT_EQ(base.ChildSortCounter(X, false), 15u);
    QByteArray node;
    EXPECT_TRUE(base.GetNormNode("n2", node));
    // X5 of the loaded model becomes X2 here, the next number of the base's counter. Ids of the
    // loaded model do not survive a merge, so bindings must be looked up again.
    EXPECT_EQ(node, id(X, 2));
    EXPECT_EQ(base.NormsOf(id(X, 2))->at("n2"), 0x100001u);

    // Merging an empty model must change neither ids nor parents nor sort values.
    const std::vector<Row> before = walk(base);
    base.Merge(model());
    EXPECT_EQ(walk(base), before);
}

TEST(NbContentsMerge, AnOldRootOfTheLoadedModelIsRegisteredHereAndACopyStaysApart)
{
    TNbContents base = model();
    base.AddNode('G', "1", "a", OLD_E2, E, 0, "", 0); // E takes k = 1 for another root here
    TNbContents loaded = model();
    loaded.AddNode('G', "9", "r", OLD_E1, E, 0, "", 0);
    loaded.AddNode('T', "9.1", "s", OLD_E1 + "2", OLD_E1, 0, "", 0);
    loaded.BindNorm("n", OLD_E1 + "2");

    // Copied before the merge, to show that the copy shares no state that the merge could change.
    const TNbContents kept = base;
    base.Merge(loaded);
    QByteArray node;
    uint32_t sort = 0;
    ASSERT_TRUE(base.GetNormBinding("n", node, sort));
    EXPECT_EQ(node, id(E, 1)); // a number of its own under the code
    QByteArray parent;
    ASSERT_TRUE(base.GetParentId(id(E, 1), parent));
    // Both models gave their old root k = 1. In the base that count is taken, so the loaded root
    // is registered anew with k = 2, and 2 << 14 is 32768.
    EXPECT_EQ(parent, id(E, 32768));
    QByteArray reported = parent;
    base.ToOldRootId(reported);
    EXPECT_EQ(reported, OLD_E1);
    EXPECT_EQ(kept.Count(), 1);
    QByteArray none;
    EXPECT_FALSE(kept.GetNormNode("n", none));
}

TEST(NbContentsMerge, ANormOfANodeNotMergedFails)
{
    TNbContents loaded = model();
    loaded.AddNode('T', "1", "a", id(X, 1), X, 0, "", 0);
    // The binding points to a node that was never added, so the merge has no new id for it and
    // fails. Such bindings have to be gone before a merge.
    loaded.BindNorm("n", id(X, 7));
    TNbContents base = model();
    EXPECT_EQ(failure([&] { base.Merge(loaded); }),
              QStringLiteral(" Ошибка корректировки привязок нормативов к оглавлениям."));
}

TEST(NbContentsPrune, RemoveEmptyNodesKeepsWhatLeadsToNormsAndHandsTopNumbersBack)
{
    const struct {
        const char* name;
        QList<QByteArray> bound; // ids of X with a norm
        // A node goes when neither it nor a node below it has a norm. With a norm on X3 its
        // parents X2 and X1 stay, and X9 and X10 go.
        int removed;
        // The counter steps down only while its current number belongs to a removed node. From 10
        // it passes 10 and 9 and stops at 8, which was never in use, even when X3, X2 and X1 are
        // removed as well. With X10 kept it does not move.
        uint32_t counter; // of X after the removal
    } cases[] = {
        // X1 -> X2 -> X3 chain, X9 and X10 alone under X
        {"a chain to a norm stays, the top two go", {id(X, 3)}, 2, 8},
        {"nothing bound: all go, the counter comes down over 10 and 9 only", {}, 5, 8},
        {"the highest node stays", {id(X, 10)}, 4, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TNbContents m = model();
        m.AddNode('G', "1", "a", id(X, 1), X, 0, "", 0);
        m.AddNode('G', "2", "b", id(X, 2), id(X, 1), 0, "", 0);
        m.AddNode('T', "3", "c", id(X, 3), id(X, 2), 0, "", 0);
        m.AddNode('T', "9", "d", id(X, 9), X, 0, "", 0);
        m.AddNode('T', "10", "e", id(X, 10), X, 0, "", 0);
        for (const QByteArray& b : c.bound)
            m.BindNorm("n" + b, b);
        EXPECT_EQ(m.RemoveEmptyNodes(), c.removed);
        EXPECT_EQ(m.Count(), 5 - c.removed);
        EXPECT_EQ(m.GetRootIdCounter(X), c.counter);
        QList<QByteArray> ids;
        // What is left hangs on one child of X: X1 with its chain, or X10.
        EXPECT_EQ(m.GetChildIds(X, 0, ids), 5 - c.removed > 0 ? 1 : 0);
    }
    TNbContents m = model();
    m.AddNode('T', "1", "a", id(X, 1), X, 0, "", 0);
    m.RemoveEmptyNodes();
    EXPECT_EQ(m.NextIdNumber(X), 1u); // the counter went with its only node
}

TEST(NbContentsSort, NormalizeNodeSortNumbersEachParentsChildrenAndPutsTheSubRootGroupsLast)
{
    const struct {
        const char* name;
        std::vector<std::tuple<QByteArray, QByteArray, uint32_t>> nodes; // id, parent, sort
        // In the first case 5, 20, 9 become 1, 3, 2. In the last one the children of С take 3, 1,
        // 2 and the sub-root's nodes follow with 4 and 5, although one of them had the value 1.
        std::vector<uint32_t> expected;                                  // in id order
    } cases[] = {
        {"gaps close", {{id(X, 1), X, 5}, {id(X, 2), X, 20}, {id(X, 3), X, 9}}, {1, 3, 2}},
        {"equal values keep the order of their ids", {{id(X, 1), X, 5}, {id(X, 2), X, 5}, {id(X, 3), X, 1}}, {2, 3, 1}},
        {"the groups by annexes follow the ordinary children of С",
         {{id(C, 1), C, 3}, {id(C, 2), C, 1}, {id(C, 3), C, 2}, {id(CDDD, 1), C, 1}, {id(CDDD, 2), C, 9}},
         {3, 1, 2, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TNbContents m = model();
        // The hex id serves as the code, so no two nodes of a case are equal.
        for (const auto& [nodeId, parent, sort] : c.nodes)
            m.AddNode('T', nodeId.toHex(), "", nodeId, parent, sort, "", 0);
        m.NormalizeNodeSort();
        std::vector<uint32_t> sorts;
        for (const Row& r : walk(m))
            sorts.push_back(r.sort);
        EXPECT_EQ(sorts, c.expected);
    }
    TNbContents m = model();
    m.AddNode('T', "1", "", id(X, 1), X, 5, "", 0);
    m.AddNode('T', "2", "", id(X, 2), X, 9, "", 0);
    m.NormalizeNodeSort();
    // The counter comes down from 9 to the number of children, so the next node added gets 3.
    EXPECT_EQ(m.ChildSortCounter(X, false), 2u);
}

TEST(NbContentsIdsRenumber, RenumberingClosesTheGapsAndRenamesEveryLink)
{
    // The ids 3, 7 and 20 become 1, 2 and 3 in their order, and parents, norm bindings and
    // counters must all follow. The generated binding on X7 also checks that its node's norm count
    // moves along.
    TNbContents m = model();
    m.AddNode('G', "1", "a", id(X, 3), X, 0, "", 0);
    m.AddNode('T', "2", "b", id(X, 7), id(X, 3), 0, "", 0);
    m.AddNode('T', "3", "c", id(X, 20), id(X, 7), 0, "", 0);
    m.BindNormSorted("n1", id(X, 20), 4);
    m.BindNorm("n2", id(X, 7));
    m.RenumberContentsIds();
    // Each node is an only child, so every sort value stays at 1.
    EXPECT_EQ(walk(m), (std::vector<Row>{{id(X, 1), X, 1}, {id(X, 2), id(X, 1), 1}, {id(X, 3), id(X, 2), 1}}));
    EXPECT_EQ(m.GetRootIdCounter(X), 3u);
    QByteArray node;
    uint32_t sort = 0;
    EXPECT_TRUE(m.GetNormBinding("n1", node, sort));
    // The given sort value 4 is kept; only the node id is renamed.
    EXPECT_EQ(std::pair(node, sort), std::pair(id(X, 3), 4u));
    EXPECT_TRUE(m.GetNormNode("n2", node));
    EXPECT_EQ(node, id(X, 2));
    EXPECT_EQ(m.GetChildSortCounter(id(X, 2)), 1u);
    QList<QByteArray> ids;
    EXPECT_EQ(m.GetChildIds(id(X, 1), 1, ids), 1);
    EXPECT_EQ(ids.value(0), id(X, 2));
    m.BindNorm("n3", id(X, 2)); // the norm counter followed the renaming
    EXPECT_EQ(m.NormsOf(id(X, 2))->at("n3"), 0x100002u);
}

// The import's order over two small models, worked out by hand:
// base:   X1 "a" (norm b1 given 2), X4 "b" (norm b2 given 1) under X, sorts 1, 2;
// loaded: X2 "a" equal to X1 with norm l1 generated, X3 "c" empty (pruned),
//         X5 "d" with norm l2 given 1, sort 3.
TEST(NbContentsMerge, TheImportsCallOrderGivesTheExpectedIdsParentsAndOrders)
{
    TNbContents base = model();
    base.AddNode('T', "1", "a", id(X, 1), X, 1, "", 0);
    base.AddNode('T', "4", "b", id(X, 4), X, 2, "", 0);
    base.BindNormSorted("b1", id(X, 1), 2);
    base.BindNormSorted("b2", id(X, 4), 1);
    TNbContents loaded = model();
    loaded.AddNode('T', "1", "a", id(X, 2), X, 1, "", 0);
    loaded.AddNode('T', "2", "c", id(X, 3), X, 2, "", 0);
    loaded.AddNode('T', "5", "d", id(X, 5), X, 3, "", 0);
    loaded.BindNorm("l1", id(X, 2));
    loaded.BindNormSorted("l2", id(X, 5), 1);

    // Has to run before the merge, otherwise the empty "c" would enter the base and take an id and
    // a place in the order.
    EXPECT_EQ(loaded.RemoveEmptyNodes(), 1);
    base.Merge(loaded);         // X5 -> X5 (counter 4 + 1), sort 2 + 3 = 5
    base.RenumberContentsIds(); // X1, X4, X5 -> X1, X2, X3
    // The merge lifted the loaded norm values into the generated range. On X1 the given b1 comes
    // first and l1 second; l2, alone on its node, comes back to 1.
    EXPECT_TRUE(base.NormalizeNormSort(1, 2, 1, 2));
    // Closes the gap left by the merge: 1, 2, 5 become 1, 2, 3.
    base.NormalizeNodeSort();
    EXPECT_EQ(walk(base), (std::vector<Row>{{id(X, 1), X, 1}, {id(X, 2), X, 2}, {id(X, 3), X, 3}}));
    const struct {
        const char* key;
        QByteArray node;
        uint32_t sort;
    } norms[] = {{"b1", id(X, 1), 1}, {"l1", id(X, 1), 2}, {"b2", id(X, 2), 1}, {"l2", id(X, 3), 1}};
    for (const auto& n : norms) {
        QByteArray node;
        uint32_t sort = 0;
        EXPECT_TRUE(base.GetNormBinding(n.key, node, sort));
        EXPECT_EQ(std::pair(node, sort), std::pair(n.node, n.sort)) << n.key;
    }
}

} // namespace nb_contents_test

/*
 * Checks the report tree made of CcReportElement, mostly through the iReportElement interface. An
 * element holds named attributes and children grouped under tags; names and tags come back in byte
 * order, children of one tag in their order of insertion. Enumeration keeps its position inside
 * the element, so a walk is a Reset followed by Next calls until false, and the helpers at the top
 * wrap this pattern. The remaining tests cover insertion before a given child, deep copies and the
 * ownership of children by their parent.
 */
#include "core/CcReportElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs a complete walk and returns the names, so callers need not care about the position kept in
// the element. That position stands at the end afterwards.
std::vector<std::string> AttributeNames(iReportElement& e)
{
    std::vector<std::string> names;
    std::string name, value;
    e.ResetAttributes();
    while (e.NextAttribute(name, value))
        names.push_back(name);
    return names;
}

// Collecting the tags first lets a caller walk the children of each tag without an open tag
// enumeration in between.
std::vector<std::string> Tags(iReportElement& e)
{
    std::vector<std::string> tags;
    std::string tag;
    e.ResetChildNames();
    while (e.NextChildName(tag))
        tags.push_back(tag);
    return tags;
}

// The pointers still belong to e and are valid just as long as it keeps those children. The same
// tag has to be passed to the reset and to each NextChild.
std::vector<iReportElement*> Children(iReportElement& e, const char* tag)
{
    std::vector<iReportElement*> children;
    iReportElement* child = nullptr;
    e.ResetChildren(tag);
    while (e.NextChild(tag, child))
        children.push_back(child);
    return children;
}

// 1251 bytes of "Цена" and "Адрес".
const char kCena[] = "\xD6\xE5\xED\xE0";
// Written as bytes, because the interface takes 1251 text while string literals in this source are
// UTF-8.
const char kAdres[] = "\xC0\xE4\xF0\xE5\xF1";

// A tree dumped through the interface alone: attributes, then each tag's children.
std::string Dump(iReportElement& e)
{
    std::string out = "(";
    std::string name, value;
    e.ResetAttributes();
    while (e.NextAttribute(name, value))
        out += name + "=" + value + ";";
    // The recursion goes into the child, which has its own positions, and the lists of tags and
    // children are finished copies, so the nested walks do not disturb this one.
    for (const std::string& tag : Tags(e))
        for (iReportElement* child : Children(e, tag.c_str()))
            out += "<" + tag + ">" + Dump(*child);
    // The brackets mark where an element ends; without them a child and a sibling could give the
    // same dump.
    return out + ")";
}

TEST(CcReportElementTest, AttributesEnumerateInTheByteOrderOfTheirNames)
{
    const struct {
        std::vector<std::string> set;
        std::vector<std::string> expected;
    } cases[] = {
        {{"Type", "Name", "Code"}, {"Code", "Name", "Type"}},
        // Cyrillic (0xC0 and above) after Latin, capitals before small letters.
        {{kCena, "b", kAdres, "B", ""}, {"", "B", "b", kAdres, kCena}},
        {{"Name", "Name"}, {"Name"}},
    };
    for (const auto& tc : cases) {
        CcReportElement e;
        // The value is derived from the name, so that it differs from it. A name set twice, as in
        // the last row, still counts once.
        for (const std::string& name : tc.set)
            e.SetAttribute(name.c_str(), (name + "!").c_str());
        EXPECT_EQ(AttributeNames(e), tc.expected);
        EXPECT_EQ(e.GetAttributeCount(), int(tc.expected.size()));
    }
}

TEST(CcReportElementTest, ASecondValueReplacesTheFirstAndAnAbsentNameReadsEmpty)
{
    CcReportElement e;
    e.SetAttribute("Name", "a");
    e.SetAttribute("Name", "b");
    EXPECT_EQ(e.GetAttribute("Name"), "b");
    // Reading a missing attribute must not create it: the count checked next is still 1.
    EXPECT_EQ(e.GetAttribute("Code"), "");
    EXPECT_EQ(e.GetAttributeCount(), 1);
    // The system's own texts reach the same attributes as 1251.
    e.SetAttribute(QStringLiteral("Адрес"), QStringLiteral("Цена"));
    // The QString overload stores 1251 bytes, so the value can be read back through the narrow
    // interface by its 1251 name, and as Unicode through Attribute.
    EXPECT_EQ(e.GetAttribute(kAdres), kCena);
    EXPECT_EQ(e.Attribute(QStringLiteral("Адрес")), QStringLiteral("Цена"));
}

TEST(CcReportElementTest, TagsInByteOrderEmptyFirstChildrenInInsertionOrder)
{
    CcReportElement e;
    iReportElement* b = e.AddChild("Row");
    iReportElement* a = e.AddChild("");
    iReportElement* c = e.AddChild(kCena);
    iReportElement* d = e.AddChild("Row");
    // Tags appear once each, however many children they have, and sorted by byte: 'R' is 0x52, the
    // Cyrillic tag starts at 0xD6.
    EXPECT_EQ(Tags(e), (std::vector<std::string>{"", "Row", kCena}));
    EXPECT_EQ(Children(e, "Row"), (std::vector<iReportElement*>{b, d}));
    EXPECT_EQ(Children(e, ""), (std::vector<iReportElement*>{a}));
    EXPECT_EQ(e.GetChildCount(kCena), 1);
    EXPECT_EQ(e.GetFirstChild(kCena), c);
    EXPECT_EQ(e.GetChildCount("none"), 0);
    // An unknown tag gives a null pointer and a count of 0, so callers have to check before they
    // use the child.
    EXPECT_EQ(e.GetFirstChild("none"), nullptr);
}

TEST(CcReportElementTest, NextChildAnswersOnlyAfterItsReset)
{
    CcReportElement e;
    e.AddChild("x");
    iReportElement* child = nullptr;
    // A child exists, but without ResetChildren for this tag there is no walk to continue.
    EXPECT_FALSE(e.NextChild("x", child));
    e.ResetChildren("x");
    EXPECT_TRUE(e.NextChild("x", child));
    // A child appended during the enumeration is still given.
    iReportElement* late = e.AddChild("x");
    // The end of the walk is looked up at each call and not fixed at the reset, so the child added
    // in between is found.
    EXPECT_TRUE(e.NextChild("x", child));
    EXPECT_EQ(child, late);
    EXPECT_FALSE(e.NextChild("x", child));
    // At the end NextChild leaves the pointer as it was. Its return value has to be checked, since
    // the pointer alone still looks valid.
    EXPECT_EQ(child, late);

    // A reset tag without children: no child, and no tag either.
    e.ResetChildren("y");
    EXPECT_FALSE(e.NextChild("y", child));
    // Asking for an unknown tag must not leave an empty entry behind, or it would show up in
    // reports as a tag without children.
    EXPECT_EQ(Tags(e), std::vector<std::string>{"x"});
}

TEST(CcReportElementTest, InsertionAheadOfAChild)
{
    CcReportElement other;
    // A child of another element: a valid pointer, but not one that e can find among its own
    // children.
    iReportElement* stranger = other.AddChild("");
    const struct {
        const char* what;
        int before; // index of the existing child, -1 none, -2 another element's child
        std::vector<std::string> expected;
    } cases[] = {
        {"ahead of the first", 0, {"new", "0", "1"}},
        {"ahead of the second", 1, {"0", "new", "1"}},
        {"no before: appended", -1, {"0", "1", "new"}},
        {"a stranger's child: appended", -2, {"0", "1", "new"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // Both ways of inserting, a new empty child and a copy of an existing element, have to
        // follow the same rules of position.
        for (bool copy : {false, true}) {
            CcReportElement e;
            // Elements of a braced list are evaluated from left to right, so the child at index 0
            // is also the first one in the tree.
            std::vector<iReportElement*> existing{e.AddChild(""), e.AddChild("")};
            existing[0]->SetAttribute("N", "0");
            existing[1]->SetAttribute("N", "1");
            iReportElement* before = tc.before >= 0    ? existing[size_t(tc.before)]
                                     : tc.before == -1 ? nullptr
                                                       : stranger;
            CcReportElement source;
            source.SetAttribute("N", "new");
            iReportElement* added = copy ? e.InsertChildCopy("", &source, before) : e.InsertChild("", before);
            // InsertChild gives an empty element that is named afterwards; the copy has brought
            // its "N" along from the source.
            if (!copy)
                added->SetAttribute("N", "new");
            // The tree must hold an element of its own: source is a local object and ends with
            // this round of the loop.
            EXPECT_NE(added, &source);
            std::vector<std::string> order;
            for (iReportElement* child : Children(e, ""))
                order.push_back(child->GetAttribute("N"));
            EXPECT_EQ(order, tc.expected);
            if (tc.before == 0) {
                // The first child is decided by position, not by the time it was added.
                EXPECT_EQ(e.GetFirstChild(""), added);
            }
        }
    }
}

TEST(CcReportElementTest, CopiesOfNoneChangeNothing)
{
    CcReportElement e;
    // Copying from a null pointer returns null and creates nothing, not even the tag, as the
    // checks below confirm.
    EXPECT_EQ(e.AddChildCopy("x", nullptr), nullptr);
    EXPECT_EQ(e.InsertChildCopy("x", nullptr, nullptr), nullptr);
    EXPECT_EQ(e.GetChildCount("x"), 0);
    EXPECT_TRUE(Tags(e).empty());
}

TEST(CcReportElementTest, ADeepCloneSharesNothingAndOutlivesItsSource)
{
    // Held by a pointer so that it can be destroyed while the copy is still in use.
    auto source = std::make_unique<CcReportElement>();
    source->SetAttribute("Type", "root");
    source->SetAttribute(kCena, "1");
    iReportElement* a = source->AddChild("");
    a->SetAttribute("N", "a");
    iReportElement* a1 = a->AddChild("Row");
    a1->SetAttribute("N", "a1");
    a1->AddChild(kAdres)->SetAttribute("N", "a1x");
    source->AddChild("B")->SetAttribute("N", "b");
    const std::string expected = Dump(*source);
    // The dump is written out in full, so that the comparison with the copy does not rest on Dump
    // alone. "Type" (0x54) comes before the Cyrillic name (0xD6), and the hex escapes end at '='
    // and '>', which are not hex digits.
    EXPECT_EQ(expected, "(Type=root;\xD6\xE5\xED\xE0=1;<>(N=a;<Row>(N=a1;<\xC0\xE4\xF0\xE5\xF1>(N=a1x;)))<B>(N=b;))");

    // Clone returns a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<iReportElement> copy(source->Clone());
    EXPECT_EQ(Dump(*copy), expected);
    // Equal contents are not enough: the addresses have to differ at the first and at the second
    // level, or the copy would share children with its source.
    EXPECT_NE(copy->GetFirstChild(""), a);
    EXPECT_NE(copy->GetFirstChild("")->GetFirstChild("Row"), a1);

    // The source's enumerations stand at their ends after the copy.
    source->SetAttribute("Type", "root");
    std::unique_ptr<iReportElement> again(source->Clone());
    std::string name, value;
    // No reset is made before this call, so false shows the position the copying has left. Code
    // that clones an element in the middle of its own walk has to reset and start again.
    EXPECT_FALSE(source->NextAttribute(name, value));
    source.reset();
    // Reads the whole copy after its source is gone; a pointer into the old tree would show up
    // here.
    EXPECT_EQ(Dump(*copy), expected);
}

TEST(CcReportElementTest, DestroyingARootDestroysEachElementOnce)
{
    // Static because a local class cannot use an ordinary local variable of the function around
    // it.
    static int alive = 0;
    struct Counted : CcReportElement {
        Counted() { ++alive; }
        ~Counted() override { --alive; }
        // The override has to return a Counted, since a copy made as the base class would not be
        // counted. The test thus relies on child copies being made through the virtual Clone.
        iReportElement* Clone() override { return new Counted; }
    };
    {
        CcReportElement root;
        Counted proto;
        iReportElement* child = root.AddChildCopy("", &proto);
        // Puts a copy one level deeper, so that Clear has to reach below the direct children. The
        // cast is there because AddChild returns the interface type.
        dynamic_cast<CcReportElement*>(root.AddChild("x"))->AddChildCopy("", &proto);
        root.InsertChildCopy("", &proto, child);
        // The prototype and three copies; the child "x" is a plain CcReportElement and does not
        // count.
        EXPECT_EQ(alive, 4);
        root.Clear();
        // Clear destroys the three copies, the nested one included. The prototype remains because
        // the tree took copies of it and never owned it.
        EXPECT_EQ(alive, 1);
        root.AddChildCopy("", &proto);
        EXPECT_EQ(alive, 2);
    }
    // At the end of the block the prototype and the root with its last copy are destroyed. An
    // element missed would leave the count above 0, one destroyed twice would push it below.
    EXPECT_EQ(alive, 0);
}

} // namespace

/*
 * Checks a registry of implementations looked up by type, and slots that are handed out first and
 * filled later, using stack objects of two small polymorphic types. A lookup or check that fails
 * has to raise MissingPort, and most cases compare its list of names exactly, so order and
 * duplicates count as well as spelling. Inside the try blocks the failing call is followed by
 * ADD_FAILURE, since a call that returned normally would otherwise let the test pass.
 */
#include "ground/PortTable.h"
#include "ground/HandedLater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace porttable_test {

struct Alpha {
    virtual ~Alpha() = default;
    // Tells two providers of the same type apart in the checks.
    int id = 0;
};
struct Beta {
    virtual ~Beta() = default;
};

using Names = std::vector<std::string>;

TEST(PortTable, GetGivesTheLastProvidedAndNamesAMissingPort)
{
    PortTable ports;
    try {
        ports.Get<Alpha>();
        ADD_FAILURE() << "no exception";
    } catch (const MissingPort& e) {
        EXPECT_EQ(e.ports, Names{"porttable_test::Alpha"});
        EXPECT_STREQ(e.what(), "Не подключена реализация порта: porttable_test::Alpha");
    }
    Alpha first, second;
    first.id = 1;
    second.id = 2;
    ports.Provide<Alpha>(first);
    // A second Provide for the same type lies over the first: Get gives id 2, and withdrawing
    // second brings id 1 back.
    ports.Provide<Alpha>(second);
    EXPECT_EQ(ports.Get<Alpha>().id, 2);
    ports.Withdraw<Alpha>(second);
    EXPECT_EQ(ports.Get<Alpha>().id, 1);
    ports.Withdraw<Alpha>(first);
    EXPECT_THROW(ports.Get<Alpha>(), MissingPort);
}

TEST(PortTable, MissingListsTheRequiredPortsNobodyProvides)
{
    PortTable ports;
    Alpha alpha;
    Beta beta;
    ports.Provide<Beta>(beta); // provided, not required: not listed
    EXPECT_EQ(ports.Missing(), Names{});
    EXPECT_NO_THROW(ports.CheckRequired());

    ports.Require<Beta>();
    ports.Require<Alpha>();
    ports.Require<Alpha>(); // required twice, named once
    EXPECT_EQ(ports.Missing(), Names{"porttable_test::Alpha"});
    ports.Provide<Alpha>(alpha);
    EXPECT_EQ(ports.Missing(), Names{});
    EXPECT_NO_THROW(ports.CheckRequired());

    ports.Withdraw<Alpha>(alpha);
    ports.Withdraw<Beta>(beta);
    // Alpha is named first although Beta was required first, so this list does not follow the
    // order of the Require calls.
    EXPECT_EQ(ports.Missing(), (Names{"porttable_test::Alpha", "porttable_test::Beta"}));
    try {
        ports.CheckRequired();
        ADD_FAILURE() << "no exception";
    } catch (const MissingPort& e) {
        EXPECT_EQ(e.ports, (Names{"porttable_test::Alpha", "porttable_test::Beta"}));
        EXPECT_STREQ(e.what(), "Не подключена реализация порта: porttable_test::Alpha, porttable_test::Beta");
    }
}

TEST(PortTable, NeedNamesEveryPortNotProvidedInTheOrderAsked)
{
    PortTable ports;
    Alpha alpha;
    Beta beta;
    try {
        ports.Need<Beta, Alpha>();
        ADD_FAILURE() << "no exception";
    } catch (const MissingPort& e) {
        EXPECT_EQ(e.ports, (Names{"porttable_test::Beta", "porttable_test::Alpha"}));
    }
    ports.Provide<Alpha>(alpha);
    ports.Provide<Beta>(beta);
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two.
    EXPECT_NO_THROW((ports.Need<Alpha, Beta>()));
    ports.Withdraw<Beta>(beta); // withdrawn counts as missing
    try {
        ports.Need<Alpha, Beta>();
        ADD_FAILURE() << "no exception";
    } catch (const MissingPort& e) {
        EXPECT_EQ(e.ports, Names{"porttable_test::Beta"});
    }
    EXPECT_EQ(ports.Missing(), Names{}); // asking is not requiring
}

struct Handed {
    // A reference, so a change made to the object after Set shows through the slot: id goes from 1
    // to 7 without a second Set.
    Alpha& alpha;
};

// An install keeps the slot; its command, run once the root has set the
// ports, reaches the port itself (not a copy); run before, it names them.
TEST(HandedLater, ACommandReadsThePortsSetAfterItsInstallAndNamesThemBefore)
{
    HandedLater<Handed> later;
    // Holds the slot by reference and dereferences it at each call; the same lambda therefore
    // throws before Set and works after it.
    const auto command = [&later] { return later->alpha.id; };
    EXPECT_FALSE(later.IsSet());
    try {
        command();
        ADD_FAILURE() << "no exception";
    } catch (const MissingPort& e) {
        EXPECT_EQ(e.ports, Names{"porttable_test::Handed"});
    }
    Alpha alpha;
    alpha.id = 1;
    later.Set({alpha});
    EXPECT_TRUE(later.IsSet());
    EXPECT_EQ(command(), 1);
    alpha.id = 7;
    EXPECT_EQ(command(), 7);
    // Addresses are compared, since equal ids would hold for a copy too.
    EXPECT_EQ(&(*later).alpha, &alpha);
}

struct Other {
    Beta& beta;
};

// The root's slots: every one left unset is named, and once all are set the
// check passes and each slot reads what was set in it.
TEST(HandedLaterSlots, CheckSetNamesEverySlotLeftUnset)
{
    HandedLaterSlots late;
    HandedLater<Handed>& handed = late.Make<Handed>();
    // The reference from the first Make is still used after this second one, so adding a slot must
    // not move those already made.
    HandedLater<Other>& other = late.Make<Other>();
    try {
        late.CheckSet();
        ADD_FAILURE() << "no exception";
    } catch (const MissingPort& e) {
        EXPECT_EQ(e.ports, (Names{"porttable_test::Handed", "porttable_test::Other"}));
    }
    Alpha alpha;
    handed.Set({alpha});
    try {
        late.CheckSet();
        ADD_FAILURE() << "no exception";
    } catch (const MissingPort& e) {
        EXPECT_EQ(e.ports, Names{"porttable_test::Other"});
    }
    Beta beta;
    other.Set({beta});
    EXPECT_NO_THROW(late.CheckSet());
    EXPECT_EQ(&handed->alpha, &alpha);
    EXPECT_EQ(&other->beta, &beta);
}

} // namespace porttable_test

#pragma once
// Faults planted into a generated base for the base checks (--plant-faults):
// a few positions, unit tables and resource-part slots changed after the base
// is written. Without the option nothing here runs and the bytes stay the same.

#include <QString>

namespace basegen {

struct Plan;

// The positions changed, as indices into Plan::positions.
struct PlantedFaults {
    int noUnit = -1;         // KEI "!" (first row)
    int blankOpr = -1;       // OPR blank
    int digitOpr = -1;       // OPR "9": above the dictionary's Cyrillic letters
    int noNameStart = -1;    // KOD_NAIM of a dictionary entry that does not exist
    int noName = -1;         // every name row blank, KOD_NAIM FE FE FE
    int noFirstRow = -1;     // its first row's ROST made "Я" and its KEI "!": never examined
    int removed = -1;        // every row deleted: the rates using it miss a resource
    int badVersion = -1;     // RED a version VerRed.dbf does not describe ("9")
    int smallName = -1;      // its first name row begins with a small letter
    int mixedWord = -1;      // a Latin "o" among the Cyrillic letters of its first name row
    int otherUnit = -1;      // its first row's KEI another unit's, a row "Б" added with its own
                             // (a resource part takes the unit of the last row)
    int rate = -1;           // its first resource-part record: slot 1 consumption "---" on a
                             // closed resource, slot 2 consumption blank (0)
    int zeroPrice = -1;      // a material of z_poz_c.dbf: its estimate price 0 in every region
    int belowRelease = -1;   // the next: estimate price 10 below the release price 12.5 everywhere
    int noRelease = -1;      // the next: release price 0 everywhere
    int tinyPrice = -1;      // the next: estimate price 0.00000000005 everywhere
    int noDirectCost = -1;   // a unit rate of z_poz_e.dbf: C2 0, C3 blank, C5 0 everywhere
    int smallMaterials = -1; // the next: C2 0, C3 blank, C5 0.01 everywhere
    int twice = -1;          // a labour resource: its record of z_poz_l.dbf there twice
    int thrice = -1;         // a machine: its record of z_poz_x.dbf there three times
    // Enlarged rates: НР and СП 0 in every region, НР 0, СП 0.
    int noNrSp = -1;
    int noNr = -1;
    int noSp = -1;
    int raisedC2 = -1; // the first rate of z_poz_z.dbf: C2 raised by 1.00 in every region
    int noPart = -1;   // the first carriage rate: its resource part deleted
    int noDiesel = -1; // the second machine: DT_X 0 in every region (its parts short of the cost)
};

// Which positions the base of a plan gets its faults on (kinds "G" and "M").
PlantedFaults plantedFaults(const Plan& plan);

// Plants the faults into the written base folder: the positions above, a
// second record with the first KEI of ei_1.dbf (named "дубль"), KEI_1 blank
// on the first table node of the contents, and in the table of the first
// composition of one position (NORM) the whole-table rows given to that
// position: the table's other positions are lost from its compositions; the
// first composition row begins with a small letter and mixes a Latin "o" in.
// TT\tt.dbf keeps the technical part of the first collection alone, then
// gets ranges of one material, of the first three Ц rates and one whose
// lower bound does not split.
// Kind "G" also gets collections "Е98" and "Е99" (twice) in the book and a
// table "Е01-01-099" (after a deleted record) in the contents without
// positions, a contents node whose parent has no record and a cycle of two.
// The first two machines of the plan whose machinists' wage reads 0 in every
// region get a resource part: З1000-0001 × 1, and З1-0010 × 0.5 with
// З1-0015 × 0.1 (kind "G").
void plantFaults(const QString& baseFolder, const Plan& plan, char kind);

} // namespace basegen

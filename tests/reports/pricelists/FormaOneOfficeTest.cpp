// "Forma1" as LibreOffice Writer reads it: the document of a small materials
// tree converted to flat ODF, its cell texts in order and the width of its
// table against the page's text width.

#include "reportengine/OfficeConversion.h"
#include "reports/pricelists/CtOutFrmVypusk.h"

#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <QFile>
#include <QXmlStreamReader>

#include "support/RequiredTool.h"
#include <gtest/gtest.h>

using namespace LocalSmetaCalculation;

namespace {

// A length of ODF ("8.2681in", "2.1cm") in centimetres.
double cm(const QString& length)
{
    // The unit is the last two characters, which are cut off before the number is read; for
    // example "1in" gives 2.54 and "21mm" gives 2.1.
    if (length.endsWith(QLatin1String("in")))
        return length.chopped(2).toDouble() * 2.54;
    if (length.endsWith(QLatin1String("cm")))
        return length.chopped(2).toDouble();
    if (length.endsWith(QLatin1String("mm")))
        return length.chopped(2).toDouble() / 10;
    // A length that is empty or in another unit gives -1, a value no real width has, so it upsets
    // the width comparison instead of passing for 0.
    return -1;
}

struct Read {
    QStringList cells;         // texts of the table cells, in order
    QList<double> tableWidths; // of the table styles, in order
    // In centimetres. A pageWidth of 0 also means that no page layout has been read yet.
    double pageWidth = 0, marginLeft = 0, marginRight = 0;
};

// Collects everything in one pass over the XML. Elements are compared by their local names, but
// attributes are looked up with their prefix, as in "fo:page-width".
Read read(const QString& xml)
{
    Read d;
    QXmlStreamReader r(xml);
    QString text;
    int cellDepth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            // The first page layout that states a width is kept, and later ones do not overwrite
            // it.
            if (r.name() == u"page-layout-properties" && a.hasAttribute("fo:page-width") && d.pageWidth == 0) {
                d.pageWidth = cm(a.value("fo:page-width").toString());
                d.marginLeft = cm(a.value("fo:margin-left").toString());
                d.marginRight = cm(a.value("fo:margin-right").toString());
            } else if (r.name() == u"table-properties" && a.hasAttribute("style:width")) {
                d.tableWidths << cm(a.value("style:width").toString());
            } else if (r.name() == u"table-cell") {
                ++cellDepth;
                // The text starts afresh in each cell, and the pieces inside a cell are joined
                // without a separator. That is why a heading's contents entry and its visible text
                // arrive as one string.
                text.clear();
            }
        } else if (r.isCharacters() && cellDepth > 0) {
            text += r.text();
        } else if (r.isEndElement() && r.name() == u"table-cell" && cellDepth > 0) {
            --cellDepth;
            // Empty cells are recorded too. The test finds prices by counting cells from the name,
            // so skipping an empty one would shift them.
            d.cells << text.trimmed();
        }
    }
    return d;
}

// A resource with one region at index 0 and no mass; c1 is the price of key 1 and c2 that of key
// 2.
void addResource(CcSbornik& tree, const char* kod, const char* name, long double c1, long double c2)
{
    CcSbornikResource res(&tree);
    res.SetKod(kod);
    res.SetNaim(name);
    res.SetEdIzm("т");
    CcRayon rayon;
    rayon.GetPrices().SetValue(1, c1);
    rayon.GetPrices().SetValue(2, c2);
    res.GetRayons().Set(0, rayon);
    tree.AddElement(&res);
}

} // namespace

TEST(FormaOneOffice, HeadingsInOrderThePriceTextsAndTheNameColumnFillingTheWidth)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CcSbornik tree;
    tree.SetLetter(kLetterMaterials);
    const std::pair<const char*, int> headings[] = {{"Раздел 1", 1}, {"Подраздел 1.1", 2}, {"Группа 1.1.1", 3}};
    for (const auto& [name, level] : headings) {
        CcSbornikElement* made = nullptr;
        CcSbornikRazdel razdel(&tree);
        CcSbornikSubRazdel sub(&tree);
        CcSbornikGroup group(&tree);
        // The three classes are siblings, so the conditional needs the casts to a common pointer
        // type. The objects live until the end of this pass, which covers the AddElement call.
        made = level == 1   ? static_cast<CcSbornikElement*>(&razdel)
               : level == 2 ? static_cast<CcSbornikElement*>(&sub)
                            : static_cast<CcSbornikElement*>(&group);
        made->SetNaim(name);
        made->SetLevel(level);
        tree.AddElement(made);
    }
    addResource(tree, "101-0001", "Цемент", 1000.0L, 1234.5L);
    addResource(tree, "101-0002", "Песок", 0.0L, 0.0L);
    const QString doc = dir.file("forma1.rtf");
    CtOutFrmVypusk form(feedback, doc, tree, {});
    ASSERT_TRUE(form.Run());

    QString error;
    const QStringList xml = office::convert({doc}, QStringLiteral("fodt"), dir.path(), error);
    ASSERT_EQ(xml.size(), 1) << error.toStdString();
    const Read d = read(xml.front());

    // A heading cell also holds its hidden contents entry before the text.
    QStringList order;
    // A resource cell equals its name, while a heading cell ends in the quoted entry followed by
    // the name: "Раздел 1"Раздел 1. Requiring the quotes keeps a short name from matching the tail
    // of a longer one, such as "Раздел 1" in another heading.
    for (const QString& t : d.cells)
        for (const char* name : {"Раздел 1", "Подраздел 1.1", "Группа 1.1.1", "Цемент", "Песок"})
            if (t == QString(name) || t.endsWith(QStringLiteral("\"") + name + QStringLiteral("\"") + name))
                order << name;
    EXPECT_EQ(order, QStringList({"Раздел 1", "Подраздел 1.1", "Группа 1.1.1", "Цемент", "Песок"}))
        << d.cells.join(" | ").toStdString();
    // Code, name, unit, mass, then the release price (key 2) before the estimate price (key 1).
    const qsizetype cement = d.cells.indexOf("Цемент"), sand = d.cells.indexOf("Песок");
    // Without these checks an index of -1 would make mid() read from cell 2 and compare unrelated
    // texts.
    ASSERT_GE(cement, 0);
    ASSERT_GE(sand, 0);
    // From the name, 1 is the unit, 2 the mass, 3 the release price and 4 the estimate price, so
    // 1234.5, given as c2, comes first.
    EXPECT_EQ(d.cells.mid(cement + 3, 2), QStringList({"1 234,50", "1 000,00"})) << d.cells.join(" | ").toStdString();
    EXPECT_EQ(d.cells.mid(sand + 3, 2), QStringList({"", ""})) << "a price of 0 is an empty cell";

    ASSERT_FALSE(d.tableWidths.isEmpty());
    // The page less both margins. The tolerance of half a millimetre leaves room for the rounding
    // of lengths on the way through twips and inches.
    const double textWidth = d.pageWidth - d.marginLeft - d.marginRight;
    EXPECT_NEAR(d.tableWidths.front(), textWidth, 0.05) << "the name column takes what the others leave";
}

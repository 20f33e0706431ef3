/*
 * Fills the brand books of a generated base with a small fixed set of linked tables in one folder
 * under the base folder. The rows are literals; the plan supplies the kind, which selects each
 * table's fields and fills DOP and DOP_R, and the unit codes. Rows refer to each other by packed
 * numbers: METKA ties names and prices to a brand, KOD_ZAV a price to a plant, KOD_GOR a plant to
 * a city. A number changed in one list therefore has to change in the lists that refer to it.
 */
#include "tools/BrandBookFiles.h"

#include "platform/commondll/Packing.h"
#include "schema/Schema.h"
#include "tools/BasePlan.h"
#include "tools/TableWriter.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <tuple>

namespace basegen {
namespace {

// A code as the books store it: blank-padded on the left to twice the width, packed.
QByteArray code(int value, int width)
{
    // Two characters go into a byte: code(1, 3) packs five blanks and "1" into three bytes.
    // rightJustified does not cut, so a value of more than 2 * width digits would outgrow its
    // field.
    return commondll::upacksU(QByteArray::number(value).rightJustified(2 * width, ' '));
}

// The OKP codes fill their ten digits: 097110000n.
QByteArray okpCode(int n)
{
    // n has to be a single digit: 1 gives 0971100001, while 10 would make eleven digits.
    return commondll::upacksU("097110000" + QByteArray::number(n));
}

// An okp or gost of 0 means the brand has no such code, and an empty name list gives it no rows in
// the names table.
struct Brand {
    int group, metka;
    const char16_t *pos, *marka, *massa, *tKg, *unit;
    int okp, gost;
    QList<QString> name; // the rows of its name
};

} // namespace

void writeBrandBooks(const QString& baseFolder, const Plan& plan)
{
    const QString folder = baseFolder + QStringLiteral("/SPC/Основной/");
    QDir().mkpath(folder);
    const QString kind(QChar::fromLatin1(plan.kind));
    // Takes the file name from the last backslash-separated part of the schema's path, so the
    // table lands in this folder whatever directory the schema gives.
    const auto table = [&](schema::TableId id) {
        const schema::Table& t = schema::table(id);
        return std::make_unique<TableWriter>(folder + QFileInfo(t.place.path.section(u'\\', -1)).fileName(),
                                             t.fieldsFor(kind));
    };
    auto groups = table(schema::TableId::SpG);
    for (const auto& [n, name] : {std::pair{1, u"Металлопрокат"}, std::pair{2, u"Трубы стальные"}}) {
        groups->append();
        groups->set("KOD_GRP", code(n, 3));
        groups->setText("NAIM", QString::fromUtf16(name));
        groups->post();
    }
    groups->close();

    // The three brands cover different cases: a name over two rows, a name in one row, and a brand
    // with no name, mass, OKP or GOST code.
    const QList<Brand> brands = {
        {1,
         1,
         u"1.1",
         u"Ст3сп",
         u"7.85",
         u"*",
         u"т",
         1,
         1,
         // the first row fills NAIM (60): the word goes on in the second
         {QStringLiteral("Сталь листовая горячекатаная толщиной 4 мм, марка стали Ст3с"),
          QStringLiteral("п, ширина листа 1500 мм")}},
        {1, 2, u"1.2", u"09Г2С", u"12.5", u"", u"кг", 2, 2, {QStringLiteral("Уголок равнополочный 50х5")}},
        {2, 3, u"2.1", u"Ду50", u"", u"", u"м", 0, 0, {}},
    };
    // Both tables stay open together, because each brand's name rows are written right after its
    // own row.
    auto marki = table(schema::TableId::SpO);
    auto names = table(schema::TableId::SpN);
    for (const Brand& b : brands) {
        marki->append();
        marki->set("KOD_GRP", code(b.group, 3));
        marki->set("METKA", code(b.metka, 4));
        marki->setText("KOD_POS", QString::fromUtf16(b.pos));
        marki->setText("MARKA", QString::fromUtf16(b.marka));
        marki->setText("K_MARKA", u"1.0");
        marki->setText("MASSA", QString::fromUtf16(b.massa));
        marki->setText("T_KG", QString::fromUtf16(b.tKg));
        marki->set("KEI", plan.unitCode(QString::fromUtf16(b.unit)));
        // Without a code the field is filled with 0x11 bytes over its whole width, five here and
        // three for KOD_GOST.
        marki->set("KOD_OKP", b.okp ? okpCode(b.okp) : QByteArray(5, '\x11'));
        marki->setText("K_OKP", u"1.0");
        marki->set("KOD_GOST", b.gost ? code(b.gost, 3) : QByteArray(3, '\x11'));
        for (const char* f : {"SBOR", "TABL", "POZ", "SBOR_R", "TABL_R", "POZ_R"})
            marki->set(f, QByteArray(3, '\x11'));
        marki->set("DOP", QByteArray(1, plan.kind));
        marki->set("DOP_R", QByteArray(1, plan.kind));
        marki->setText("K_RABOTA", u"1.0");
        marki->post();
        // The row letter starts again at "А" for each brand, so METKA and ROST together tell the
        // rows apart: brand 1 gets "А" and "Б".
        char16_t letter = u'А';
        for (const QString& row : b.name) {
            names->append();
            names->set("METKA", code(b.metka, 4));
            names->setText("ROST", QString(QChar(letter++)));
            names->setText("NAIM", row);
            names->post();
        }
    }
    marki->close();
    names->close();

    auto prices = table(schema::TableId::SpZ);
    // Each price is the current one with the formula applied, worked out by hand: 50000 + 2000 =
    // 52000, 50000 * 1.2 = 60000, 1000 - 100 = 900. Nothing here recalculates it, so the three
    // values must be changed together. Brand 3 has no price.
    const struct {
        int metka, zavod;
        const char *price, *current, *formula, *mark;
    } priceRows[] = {{1, 1, "52000.00", "50000", "+2000", "*"},
                     {1, 2, "60000.00", "50000", "*1.2", ""},
                     {2, 1, "900.00", "1000", "-100", "*"}};
    for (const auto& p : priceRows) {
        prices->append();
        prices->set("METKA", code(p.metka, 4));
        prices->set("KOD_ZAV", code(p.zavod, 3));
        prices->set("C5_O", p.price);
        prices->set("C5_TEK", p.current);
        prices->set("FORMULA", p.formula);
        prices->set("DA_NET", p.mark);
        prices->post();
    }
    prices->close();

    // Writes a whole lookup table of a packed code and a name; width is the code's size in bytes,
    // as in code().
    const auto twoColumns = [&](schema::TableId id, const char* codeField, const QList<std::pair<int, QString>>& rows,
                                int width) {
        auto t = table(id);
        for (const auto& [n, name] : rows) {
            t->append();
            t->set(codeField, code(n, width));
            t->setText("NAIM", name);
            t->post();
        }
        t->close();
    };
    twoColumns(schema::TableId::SpGost, "KOD_GOST",
               {{1, QStringLiteral("ГОСТ 19903-2015 Прокат листовой горячекатаный")},
                {2, QStringLiteral("ГОСТ 8509-93 Уголки стальные горячекатаные равнополочные")}},
               3);
    twoColumns(schema::TableId::SpGorod, "KOD_GOR", {{1, QStringLiteral("Москва")}, {2, QStringLiteral("Челябинск")}},
               3);

    auto zavod = table(schema::TableId::SpZavod);
    // The plant numbers are those the price rows use, and the last value is a city number from the
    // table written just before.
    for (const auto& [n, name, city] : {std::tuple{1, u"Новолипецкий металлургический комбинат", 1},
                                        std::tuple{2, u"Челябинский трубопрокатный завод", 2}}) {
        zavod->append();
        zavod->set("KOD_ZAV", code(n, 3));
        zavod->setText("NAIM", QString::fromUtf16(name));
        zavod->set("KOD_GOR", code(city, 3));
        zavod->post();
    }
    zavod->close();

    auto okp = table(schema::TableId::SpOkp0);
    // n is the number that Brand::okp refers to; continued is the number of the name's
    // continuation row, 0 when the name fits.
    const struct {
        int n, continued;
        const char16_t *name, *unit;
    } okpRows[] = {
        // NAIM (100) is filled: the word goes on in okp_n.dbf
        {1, 1, u"Прокат листовой горячекатаный из углеродистой стали обыкновенного качества и из низколегированной ст",
         u"т"},
        {2, 0, u"Уголки стальные", u"т"}};
    for (const auto& r : okpRows) {
        okp->append();
        okp->set("KOD_OKP", okpCode(r.n));
        okp->setText("NAIM", QString::fromUtf16(r.name));
        okp->set("N_NAIM", r.continued ? code(r.continued, 3) : QByteArray(3, '\x11'));
        okp->set("KEI", plan.unitCode(QString::fromUtf16(r.unit)));
        okp->post();
    }
    okp->close();
    auto okpN = table(schema::TableId::SpOkpN);
    // The row gets no key, only its text, so the 1 in N_NAIM can match it only by its place as the
    // first row.
    okpN->append();
    okpN->setText("NAIM", u"али толщиной от 4 до 160 мм");
    okpN->post();
    okpN->close();
}

} // namespace basegen

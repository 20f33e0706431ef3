// The checks a choice of source and reference bases passes before use, both
// from the chooser and from a stored choice.

#include "correspondence/SootBases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds small base folders on disk and checks the text SootBases::Refusal gives for each choice,
// an empty text meaning that the choice is accepted. An empty ZEN/o_poz.dbf is enough for a folder
// to count as a base, so MakeBase writes nothing into it. The folders live in a temporary
// directory, and the expected texts are put together from their paths.
QString MakeBase(const QString& root, const QString& name)
{
    const QString folder = root + u'/' + name + u'/';
    QDir().mkpath(folder + QStringLiteral("ZEN"));
    QFile file(folder + QStringLiteral("ZEN/o_poz.dbf"));
    file.open(QIODevice::WriteOnly);
    return folder;
}

TEST(SootBasesRefusal, EachCheckAsTheChooserWordsIt)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString current = MakeBase(root.path(), QStringLiteral("cur"));
    const QString source = MakeBase(root.path(), QStringLiteral("src"));
    const QString reference = MakeBase(root.path(), QStringLiteral("ref"));
    // This folder exists but holds no ZEN/o_poz.dbf, while `missing` is never created; both get
    // the same wording.
    const QString noBase = root.path() + QStringLiteral("/empty/");
    QDir().mkpath(noBase);
    const QString missing = root.path() + QStringLiteral("/gone/");

    struct Case {
        const char* what;
        QString sourceFolder, sourceRayon;
        // Null stands for no reference base chosen, which is accepted.
        const QString* referenceFolder;
        QString want;
    };
    // For the source, folder and region count together: the current base passes with region 02 and
    // is refused with 01. The reference comes without a region, so the same folder is enough to
    // refuse it.
    const Case cases[] = {
        {"all good", source, "01", &reference, {}},
        {"no reference", source, "01", nullptr, {}},
        {"another region of the current base", current, "02", &reference, {}},
        {"the current base in its region", current, "01", &reference,
         QStringLiteral("Внимание! Текушая и исходная НБ совпадают!")},
        {"the reference is the current base", source, "01", &current,
         QStringLiteral("Внимание! Текушая НБ и НБ Ruvudoduv совпадают!")},
        {"a source folder without a base", noBase, "01", &reference,
         QStringLiteral("Путь ") + noBase + QStringLiteral(" не найден!")},
        {"a source folder that is gone", missing, "01", nullptr,
         QStringLiteral("Путь ") + missing + QStringLiteral(" не найден!")},
        {"an empty source", QString(), QString(), nullptr, QStringLiteral("Путь  не найден!")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SootBases::Refusal(current, QStringLiteral("01"), c.sourceFolder, c.sourceRayon, c.referenceFolder),
                  c.want)
            << c.what;
    // The current folder is checked as well: source and region are good here, and the text names
    // the current path.
    EXPECT_EQ(SootBases::Refusal(noBase, QStringLiteral("01"), source, QStringLiteral("01"), nullptr),
              QStringLiteral("Путь ") + noBase + QStringLiteral(" не найден!"))
        << "a current folder without a base";
}

} // namespace

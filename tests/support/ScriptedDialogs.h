#pragma once
// The dialog ports of the main window's commands, the collection choice and
// the regions for tests: each dialog records how it was run and answers from
// what the test queued. The choosers of the open-base wizard log their class
// names in one list, in the order they ran.

#include "collections/InstallSbornik.h"
#include "collections/SbornikDialogPort.h"
#include "ground/Installation.h"
#include "openbase/OpenBaseDialogPort.h"
#include "regions/InstallPrices.h"
#include "regions/model/PricesDialogPort.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace testing_support {

class ScriptedDialogs : public OpenBaseDialogPort, public PricesDialogPort, public SbornikDialogPort {
public:
    // The headless halves of the regions and the collection choice over
    // these dialogs: the wizard's choosers run them.
    void attach(Installation& in)
    {
        InstallPrices(in, *this);
        InstallSbornik(in, *this);
    }

    bool runUserNameDialog(QString& name, QString& email) override
    {
        userDialogShown.append({name, email});
        if (!userDialogAnswer)
            return false;
        return userDialogAnswer(name, email);
    }
    void runAboutDialog(const QString& version) override { aboutShown.append(version); }
    // The region and zone choosers answer from their queues (-1 when empty)
    // and log "rayon" / "zona".
    int runSelectRayonDialog() override { return answer(rayonAnswers, QStringLiteral("rayon")); }
    int runSelectZonaDialog() override { return answer(zonaAnswers, QStringLiteral("zona")); }

    // Chooser answers: a script per chooser, run in turn; a chooser run with
    // no script left answers -1 and is counted in unexpected.
    using Chooser = std::function<int()>;
    int runChooser(const QString& name, QList<Chooser>& queue)
    {
        choosers.append(name);
        if (queue.isEmpty()) {
            unexpected.append(name);
            return -1;
        }
        return queue.takeFirst()();
    }
    int runSelectNormBase() override { return runChooser(QStringLiteral("TSelectNormBase1"), normBaseAnswers); }
    int runSelectSbornik() override { return runChooser(QStringLiteral("TSelectSbornikDialog1"), sbornikAnswers); }
    int runSelectSbornikID(bool& contentsChanged) override
    {
        contentsChanged = sbornikIDContentsChanged;
        return runChooser(QStringLiteral("TSelectSbornikDialogID"), sbornikAnswers);
    }
    bool sbornikIDContentsChanged = false;
    bool runSelectOglavlNode(QByteArray& id) override
    {
        id = oglavlNodeAnswer;
        choosers.append(QStringLiteral("TSelectSbornikDialogID"));
        return !id.isEmpty();
    }
    QByteArray oglavlNodeAnswer;
    void runNBInformationDialog(const QString& tipText, const QString& path, const QString& rayon,
                                const QString& zona) override
    {
        infoShown.append({tipText, path, rayon, zona});
    }
    bool runRedaktInfoDialog(const QString& baseFolder, QByteArray& red, bool readOnly, const QString& rayon) override
    {
        redaktShown.append({baseFolder, QString::fromLatin1(red.toHex()), readOnly ? "1" : "0", rayon});
        return redaktAnswer && redaktAnswer(red);
    }
    bool runBackupDialog(bool& useBackupMode, QString& path, int& maxCopies) override
    {
        backupShown.append({useBackupMode ? "1" : "0", path, QString::number(maxCopies)});
        return backupAnswer && backupAnswer(useBackupMode, path, maxCopies);
    }

    QList<QPair<QString, QString>> userDialogShown;
    std::function<bool(QString&, QString&)> userDialogAnswer;
    QStringList aboutShown;
    // An answer of a chooser: its result, after a step that may set the state
    // the dialog would set (CurRayon, ZonaState).
    struct ChooserAnswer {
        int result = -1;
        std::function<void()> effect;
    };
    QList<ChooserAnswer> rayonAnswers, zonaAnswers;
    QStringList choosersShown;
    QStringList choosers, unexpected;
    QList<Chooser> normBaseAnswers, sbornikAnswers;
    QList<QStringList> infoShown, redaktShown, backupShown;
    // The answer of the editions dialog: true (OK) with the chosen edition; unset: Cancel.
    std::function<bool(QByteArray&)> redaktAnswer;
    std::function<bool(bool&, QString&, int&)> backupAnswer;

    int answer(QList<ChooserAnswer>& queue, const QString& name)
    {
        choosersShown.append(name);
        choosers.append(name == u"rayon" ? QStringLiteral("TSelectRayonDialog1")
                                         : QStringLiteral("TSelectZonaDialog1"));
        if (queue.isEmpty())
            return -1;
        const ChooserAnswer a = queue.takeFirst();
        if (a.effect)
            a.effect();
        return a.result;
    }
};

} // namespace testing_support

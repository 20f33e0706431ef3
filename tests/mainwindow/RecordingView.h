/*
 * Replaces the main window with plain containers keyed by control name. Setters write into them
 * and getters read them, so a test can prepare the state before a command and inspect it
 * afterwards. Dialog calls first log what they were given, then answer from a callback or from a
 * queue of scripted answers. A scripted answer may also change the program's state, as the real
 * dialog would. The containers are public, and some are filled or read only by the test itself.
 */
#pragma once
// A main-window view for tests: it records what the commands ask of the
// window and answers from values the test sets.

#include "mainwindow/TForm1View.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

#include <functional>

class RecordingView : public TForm1View {
public:
    struct Grid {
        int width = 0;
        QStringList titles;
        QList<int> widths; // -1: hidden
        QStringList currentRow;
        int rows = 5;
    };

    QString caption() const override { return m_caption; }
    void setCaption(const QString& text) override { m_caption = text; }
    void setStatusText(int panel, const QString& text) override { status[panel] = text; }
    void setEnabled(const QString& control, bool on) override { enabled[control] = on; }
    void setVisible(const QString& control, bool on) override { visible[control] = on; }
    // No method here writes this map, so a test presses a button by setting the entry directly. An
    // unknown name reads as false, and value() does not add it to the map.
    bool isDown(const QString& button) const override { return down.value(button); }

    int width(const QString& control) const override { return size.value(control).first; }
    int height(const QString& control) const override { return size.value(control).second; }
    int left(const QString& control) const override { return lefts.value(control); }
    // The first write creates a pair of zeros, so setting only the width to 300 gives 300 by 0.
    void setWidth(const QString& control, int value) override { size[control].first = value; }
    void setHeight(const QString& control, int value) override { size[control].second = value; }
    void setTop(const QString& control, int value) override { tops[control] = value; }

    // The widths decide the count, not the titles: a grid given three titles and no widths reports
    // zero columns.
    int columnCount(const QString& grid) const override { return int(grids.value(grid).widths.size()); }
    QString columnTitle(const QString& grid, int column) const override
    {
        return grids.value(grid).titles.value(column);
    }
    int columnWidth(const QString& grid, int column) const override { return grids.value(grid).widths.value(column); }
    // Only a negative width hides a column. Width 0 counts as visible, and so does a column beyond
    // the list, because its width reads as 0.
    bool columnVisible(const QString& grid, int column) const override { return columnWidth(grid, column) >= 0; }
    void setColumnWidth(const QString& grid, int column, int width) override
    {
        Grid& g = grids[grid];
        // The list grows with zeros until the column exists: setting column 2 of an empty grid to
        // 40 leaves 0, 0, 40.
        while (g.widths.size() <= column)
            g.widths.append(0);
        g.widths[column] = width;
    }
    void cutRows(const QString& grid, int rowCount) override { grids[grid].rows = rowCount; }
    QString currentRowText(const QString& grid, int column) const override
    {
        return grids.value(grid).currentRow.value(column);
    }

    int activePage(const QString& pageControl) const override { return pages.value(pageControl); }
    QString text(const QString& control) const override { return texts.value(control); }
    void setActivePage(const QString& pageControl, int index) override { pages[pageControl] = index; }
    void setText(const QString& control, const QString& text) override { texts[control] = text; }
    void setChecked(const QString& control, bool on) override { checked[control] = on; }
    bool isChecked(const QString& control) const override { return checked.value(control); }

    bool runUserNameDialog(QString& name, QString& email) override
    {
        // Logged before the answer runs, so the entry holds the values passed in and not those the
        // answer writes through the references.
        userDialogShown.append({name, email});
        // Without a scripted answer the dialog counts as cancelled. The test is needed because
        // calling an empty std::function throws.
        if (!userDialogAnswer)
            return false;
        return userDialogAnswer(name, email);
    }
    void runAboutDialog(const QString& version) override { aboutShown.append(version); }
    // The choosers answer from their queues (-1 when empty) and log "rayon" / "zona".
    int runSelectRayonDialog() override { return answer(rayonAnswers, QStringLiteral("rayon")); }
    int runSelectZonaDialog() override { return answer(zonaAnswers, QStringLiteral("zona")); }
    void installExceptionHook() override { hookInstalled = true; }
    void refresh() override { ++refreshed; }

    // Chooser answers: a script per chooser, run in turn; a chooser run with
    // no script left answers -1 and is counted in unexpected.
    using Chooser = std::function<int()>;
    // The script leaves the queue before it is called, so it may append further answers to the
    // same queue. The name is logged even when no script is left.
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
    void runNBInformationDialog(const QString& tipText, const QString& path, const QString& rayon,
                                const QString& zona) override
    {
        infoShown.append({tipText, path, rayon, zona});
    }
    void runRedaktInfoDialog(const QString& baseFolder, const QByteArray& red, bool readOnly,
                             const QString& rayon) override
    {
        // The bytes are logged as hex and the flag as "1" or "0" so that the whole call fits in
        // one string list; bytes 0A FF become "0aff".
        redaktShown.append({baseFolder, QString::fromLatin1(red.toHex()), readOnly ? "1" : "0", rayon});
    }
    bool runBackupDialog(bool& useBackupMode, QString& path, int& maxCopies) override
    {
        backupShown.append({useBackupMode ? "1" : "0", path, QString::number(maxCopies)});
        // With no answer set, the result is false and the three arguments stay untouched.
        return backupAnswer && backupAnswer(useBackupMode, path, maxCopies);
    }
    void closeSplash() override { ++splashClosed; }

    QString m_caption;
    QMap<int, QString> status;
    QHash<QString, bool> enabled, visible, down, checked;
    QHash<QString, QPair<int, int>> size;
    QHash<QString, int> lefts, tops, pages;
    QHash<QString, QString> texts;
    QHash<QString, Grid> grids;
    QList<QPair<QString, QString>> userDialogShown;
    std::function<bool(QString&, QString&)> userDialogAnswer;
    QStringList aboutShown;
    // An answer of a chooser: its result, after a step that may set the state
    // the dialog would set (CurRayon, ZonaState).
    struct ChooserAnswer {
        // The default equals the result of an empty queue, so an answer given only an effect still
        // reports -1.
        int result = -1;
        std::function<void()> effect;
    };
    QList<ChooserAnswer> rayonAnswers, zonaAnswers;
    QStringList choosersShown;
    bool hookInstalled = false;
    int refreshed = 0;
    // The first list keeps the order of all four choosers across both ways of answering;
    // choosersShown holds just the region and zone ones.
    QStringList choosers, unexpected;
    QList<Chooser> normBaseAnswers, sbornikAnswers;
    QList<QStringList> infoShown, redaktShown, backupShown;
    std::function<bool(bool&, QString&, int&)> backupAnswer;

    // Logs each run twice, under the short name and under the dialog's class name. Unlike
    // runChooser, an empty queue here gives -1 without an entry in unexpected, so a test that
    // cares must check choosersShown.
    int answer(QList<ChooserAnswer>& queue, const QString& name)
    {
        choosersShown.append(name);
        choosers.append(name == u"rayon" ? QStringLiteral("TSelectRayonDialog1") : QStringLiteral("TSelectZonaDialog1"));
        if (queue.isEmpty())
            return -1;
        // The answer is taken out before its effect runs, so an effect that queues another answer
        // cannot disturb the one in use.
        const ChooserAnswer a = queue.takeFirst();
        if (a.effect)
            a.effect();
        return a.result;
    }

    int splashClosed = 0;
};

#pragma once
// The work compositions of an unloaded collection grouped for the outside
// release program, in its exchange folder (RAB/SBOR_PRN): s.dbf gets NORM
// widened to 90 and POZ (the packed position of NORM's code) added and
// filled; s2.dbf is made from it in TABL+POZ+ROST order and keeps, for every
// table code, the lines of one norm per distinct composition (the text of
// its lines joined, a line that fills its field joined without a blank),
// the first line of each holding in NORM the positions sharing it
// ("1-4,6,7,9"; blank when the table has one composition), NORM emptied on
// every other line by "update s2 set NORM = null where ROST <> 'А'", POZ
// removed. The job stops at the first failure with EBaseLocExcept (or the
// table layer's error); what was written stays, as the release command starts
// the outside program only after a whole run.

#include "contentsjobs/TDmBase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TSostavB8 : public TDmBase {
public:
    static constexpr int kNormWidth = 90;

    TSostavB8(const TCommonDLL& dll, ui::Feedback& feedback);

    // The exchange folder and the base kind letter.
    void Open(const QString& folder, char baseKind);
    void Run();
    void Close() {}

    void PrepareWorkTable();
    void GroupByComposition();
    void FinishGroupTable();

    // Whether position b (readable: "12", "12а") is next after a.
    static bool IsNextPosition(const QString& a, const QString& b);
    // The positions (readable) with runs of three or more as "first-last".
    static QString MakePositionList(const QStringList& positions);

private:
    QString path(const char* name) const;

    QString m_folder;
    QByteArray m_first; // "А" in OEM
};
